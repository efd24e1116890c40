#pragma once
// The help window and the help router: every window passes its released key
// here after setting HilfeKapitel; F1 (112) opens the help page at that anchor.

#include <QWidget>

class QCheckBox;
class QTextBrowser;

// The help window has navigated for the current request.
extern bool HilfeInit;

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);
    static frmHelp* instanz(); // created on first use

    QTextBrowser* WebBrowser1;
    QCheckBox* HelpChk;

    // The page address: program folder, "Hilfe/index.html" and the anchor.
    static QString seitenAdresse();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Activate();
};

// Opens the help window for key code 112; any other key does nothing.
void HelpF1(int keyCode);
// Sets HilfeKapitel from the main window's view.
void HelpMainWin();
// Shows the help window without blocking and without changing the anchor.
void HilfeZeigen();
