#pragma once
// The address dialog: the addresses of one plan cell, opened without blocking
// from the address view for the cell AktZelleX, AktZelleY.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AdrEingabe : public QDialog {
    Q_OBJECT
public:
    explicit AdrEingabe(QWidget* parent = nullptr);

    // The one dialog of the run, made at its first use.
    static AdrEingabe* instanz(QWidget* parent = nullptr);
    // Shows the dialog without blocking, laid out for AktZelleX, AktZelleY.
    static void zeigen(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Adr_Txt1;
    QLineEdit* Adr_Txt2;
    QLineEdit* Adr_Txt3;
    QComboBox* ArtNrCb;
    QPushButton* OK_But;

    int16_t AdrMax = 2047;

    void Form_Activate();
    void OK_But_Click();
    void ArtNrCb_set(int32_t artNr);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Form_Load();
    void feldSchwarz(QLineEdit* feld, bool rot);
    void felderPruefen(QLineEdit* geaendert);

    // The cell the dialog was opened for: a click on a cell without
    // addresses moves AktZelleX/Y but leaves the dialog open, and its OK
    // must still write the cell whose values it shows.
    int m_x = 0;
    int m_y = 0;
};

// Installs the hooks through which the address view shows its windows
// (address dialog, address 1/2 question, controller address).
void AdressFormulare_einrichten(QWidget* hauptfenster);
