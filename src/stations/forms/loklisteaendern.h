#pragma once
// "Lokliste bearbeiten": adds locomotives and train categories to the loco
// list box of the dialog that opened it (LokListeZiel) and takes them out
// again. The caller sets LokListeZiel, LokListeKatAnz, LokListeOhneSender
// and LokListeMax (stations/lokliste.h), shows it without waiting and stores
// its list box in its own OK.

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

extern QPointer<QListWidget> LokListeZiel;

class LokListeAendern : public QDialog {
    Q_OBJECT
public:
    explicit LokListeAendern(QWidget* parent = nullptr);
    // The one window, created on first use and then only hidden.
    static LokListeAendern* instanz();
    // Shows it without blocking, in front.
    static void zeigen();

    QCheckBox* ZugKatChk[17] = {}; // 0 all trains, 1..15 categories, 16 without transponder
    QLabel* Label1 = nullptr;
    QLineEdit* LokAdrTxt = nullptr;
    QPushButton* Uebernehmen = nullptr;
    QPushButton* OK_But = nullptr;

    void Uebernehmen_Click();
    void ZugKatChk_Click(int i);
    void OK_But_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Form_Activate();
    void hinzufuegen(const QString& text);
    void schliessen();
};
