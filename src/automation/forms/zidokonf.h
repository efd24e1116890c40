#pragma once
// Assigning an automation function to a module: the user picks the module
// on the plan (prompt window Zid_Frage) or the caller names it in AktModulX,
// AktModulY; the cell's function code is then set, or the module reset.

#include <QDialog>
#include <cstdint>

class Zid_Frage : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Frage(QWidget* parent = nullptr);
    bool abgebrochen = false;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void reject() override;
};

// True when a module of element kind `elementNr` can take function `fkt`.
bool ZellePasstZuFkt(int fkt, int elementNr);

void ZidoKonf(int16_t& Fkt, bool Pick);
