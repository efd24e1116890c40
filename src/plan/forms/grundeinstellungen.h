#pragma once
// The basic settings of the project: plan size and the defaults every
// receiver and single-sensor module takes. Shown without blocking; the
// caller waits on GrundeinstStatus.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct GrundeinstEingabe;

class Grundeinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit Grundeinstellungen(QWidget* parent = nullptr);
    static Grundeinstellungen* instanz(QWidget* parent = nullptr);
    // Shows the dialog without blocking, filled from the present settings.
    static void zeigen(QWidget* parent = nullptr);

    QLineEdit* FeldAnzX;
    QLineEdit* FeldAnzY;
    QCheckBox* BlkStatChk;
    QCheckBox* AllgOptChk[3];
    QGroupBox* SpurweitenFrame;
    QRadioButton* opSpur[5];
    QLineEdit* Geschw_Txt;
    QLineEdit* AutomZeitTxt;
    QLineEdit* StartupZeitTxt;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();
    GrundeinstEingabe eingabe() const;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void pruefen(QLineEdit* geaendert);
    bool m_fuellt = false;
};

// Installs the hook through which the settings are shown.
void Grundeinstellungen_einrichten(QWidget* hauptfenster);
