#pragma once
// The help window and the help router: every window passes its released key
// here after setting HilfeKapitel; F1 (112) opens the help page at that anchor.

#include <QWidget>

class QCheckBox;
class QKeyEvent;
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

// The key code a window's key handler passes on: F1 to F24 are 112 to 135,
// letters and digits their character code, other keys 0.
int HilfeTastenCode(const QKeyEvent* e);
// The F1 line of a window's key-release handler, for a window with a
// chapter of its own (e.g. "#Kapitel_3_5"): sets HilfeKapitel, then HelpF1.
void HilfeTaste(const QKeyEvent* e, const QString& kapitel);
// The same for a window that shows the chapter of the main window's view.
void HilfeTasteAnsicht(const QKeyEvent* e);
// Text fields keep their key releases to themselves; this passes the key
// releases of every text and number field of `fenster` on to the window's
// own key-release handler as well, so that F1 in a field opens the help.
// Call it once, after the window's fields exist.
void HilfeTastenDerFelder(QWidget* fenster);
