#pragma once
// MagArtStatus ("Magnetartikel Status"): which address of a picked element
// and which state a route command line takes; and Magadr_Maus_Ausw, the
// picker that asks it.

#include <QDialog>
#include <optional>

class DialogProtokoll;
class QLineEdit;

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
struct MagArtWahl;

class MagArtStatus : public QDialog {
    Q_OBJECT
public:
    explicit MagArtStatus(QWidget* parent = nullptr);
    static MagArtStatus* instanz();

    QGroupBox* Frame1;
    QRadioButton* AdrOpt[4] = {}; // 1..3
    QGroupBox* Frame2;
    QRadioButton* StatOpt[2] = {};
    QPushButton* OK_But;

    // Shows the choice for a picked element (once per opening) and waits for
    // OK: the chosen address (1..3) and state, or nothing when the window was
    // closed or Escape pressed.
    struct Antwort {
        int adresse;
        bool gruen;
    };
    std::optional<Antwort> fragen(const MagArtWahl& w);

    void OK_But_Click();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QButtonGroup* m_adr;
    QButtonGroup* m_stat;
};

// Picks a switchable element on the plan and returns the route command line
// the user chose ("W12 rot"); empty when the user gave up, the element has
// no address, or another pick is running.
QString Magadr_Maus_Ausw();

// The pick button of a dialog: fills `feld` with the address `picker`
// returns (empty text when the user gave up); nothing while another pick
// runs, or when the dialog was closed meanwhile. `laeuft` is true while the
// pick runs.
void Adresse_picken(QWidget* dialog, QLineEdit* feld, bool& laeuft, std::optional<int> (*picker)());
// Escape in the dialog gives up a pick of it (laeuft) and leaves the dialog open.
void Pick_Escape_binden(DialogProtokoll* prot, const bool& laeuft);
