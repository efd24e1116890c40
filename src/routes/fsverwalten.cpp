/*
 * Works out the route manager's grid rows, cell texts and dialog answers. FS_Zeilen reads the
 * global FS table. The other functions read or change the single FSSatz passed to them.
 * FSVerwaltung is the connection object that the header declares.
 */
#include "routes/fsverwalten.h"

namespace {
constexpr int BahnhoefeMax = 20;
constexpr int GleiseMax = 13;
} // namespace

// Rows come in order of station, then track, then slot number. A slot whose station is unnamed, or
// lies outside stations 1..20 or tracks 1..13, never appears. Slot 7 (station 2, track 1) and slot
// 3 (station 2, track 4) give [7, 3].
std::vector<int> FS_Zeilen(const std::function<bool(int)>& bhfBenannt) {
    std::vector<int> zeilen;
    for (int b = 1; b <= BahnhoefeMax; ++b) {
        if (!bhfBenannt(b)) continue;
        for (int g = 1; g <= GleiseMax; ++g)
            for (int s = 1; s <= FS_MAX; ++s)
                if (FS[s].BhfNr == b && FS[s].GleisNr == g) zeilen.push_back(s);
    }
    return zeilen;
}

QString FS_NrText(const FSSatz& fs) {
    // Without a number, a VL-Switch route shows "-" and every other kind shows nothing.
    if (fs.VLFSNr != 0) return QString::number(fs.VLFSNr);
    return fs.Quelle == FSQuelleVLSwitch ? QStringLiteral("-") : QString();
}

QString FS_AusloesenText(const FSSatz& fs) {
    if (fs.Ausloesen == 0) return fs.Quelle == FSQuelleVL1 ? QStringLiteral("-") : QString();
    static const char* const suffix[] = {" r", " g", " f", " b"};
    const int code = Ausloesen_Code(fs.Ausloesen);
    QString t = QString::number(Ausloesen_Adresse(fs.Ausloesen));
    // A code outside the suffix range, such as the negative code of a negative trigger, shows only
    // the address.
    if (code >= AusloesenRot && code <= AusloesenBelegt) t += QLatin1String(suffix[code]);
    return t;
}

QString FS_DatenText(const FSSatz& fs) {
    QString t;
    for (const QString& z : fs.MagBfl)
        if (!z.isEmpty()) t += z + QStringLiteral(", ");
    return t;
}

int FS_NrMax(int16_t quelle) {
    if (quelle == FSQuelleVL1) return FSNrMaxVL1;
    if (quelle == FSQuelleVL2) return FSNrMaxVL2;
    return 0;
}

namespace {
// Kept by a switch to VL2 or VL-Switch: a trigger whose code is 2 or more
// (a negative trigger has a negative code).
bool bleibtBeiWechsel(int16_t ausloesen) {
    return Ausloesen_Code(ausloesen) >= AusloesenFrei;
}
} // namespace

FSArtWechsel FS_ArtWechseln(FSSatz& fs, int16_t quelle) {
    if (quelle != FSQuelleVL1 && quelle != FSQuelleVL2 && quelle != FSQuelleVLSwitch)
        return FSArtWechsel::Keiner;
    if (fs.Quelle == FSQuelleUniversal) return FSArtWechsel::Keiner;
    const bool warOV = fs.Quelle == FSQuelleOV;
    fs.Quelle = quelle;
    // A VL1 target keeps its number and trigger only if neither came from the panel product and
    // the trigger is still the fixed one of that number.
    const bool behalten = quelle == FSQuelleVL1 ? !warOV && fs.VLFSNr >= 1 && fs.VLFSNr <= FSNrMaxVL1 &&
                                                      fs.Ausloesen == VL1_Ausloesen(fs.VLFSNr)
                                                : bleibtBeiWechsel(fs.Ausloesen);
    if (!behalten) {
        fs.VLFSNr = 0;
        fs.Ausloesen = 0;
        return FSArtWechsel::Geleert;
    }
    // The panel product's index × 10 + side is no command-station number.
    if (warOV && fs.VLFSNr != 0) {
        fs.VLFSNr = 0;
        return FSArtWechsel::NummerGeleert;
    }
    return FSArtWechsel::Behalten;
}

QString FS_AusloesenTextNachFrage(const FSSatz& fs) {
    QString t = QString::number(Ausloesen_Adresse(fs.Ausloesen));
    const int code = Ausloesen_Code(fs.Ausloesen);
    if (code == AusloesenFrei) t += QStringLiteral(" f");
    if (code == AusloesenBelegt) t += QStringLiteral(" b");
    return t;
}

bool FS_NrSetzen(FSSatz& fs, int nr) {
    const int max = FS_NrMax(fs.Quelle);
    // Number 0 is accepted and clears the number. A kind whose maximum is 0 accepts none.
    if (max == 0 || nr < 0 || nr > max) return false;
    fs.VLFSNr = int16_t(nr);
    if (fs.Quelle == FSQuelleVL1) fs.Ausloesen = VL1_Ausloesen(nr);
    return true;
}

bool FS_RmSetzen(FSSatz& fs, int adresse, int status) {
    if (fs.Quelle != FSQuelleVL2 && fs.Quelle != FSQuelleVLSwitch) return false;
    if (adresse < 0 || adresse > FSRmAdresseMax || status < -1 || status > 1) return false;
    int code = AusloesenRot;
    if (status == 0) code = AusloesenFrei;
    if (status == 1) code = AusloesenBelegt;
    // With FSRmAdresseMax the value stays within 16 bits: 3276 × 10 + 3 = 32763.
    fs.Ausloesen = int16_t(adresse * 10 + code);
    return true;
}

bool FS_AusloeseBefehl(int16_t ausloesen, FSAusloeseBefehl& befehl) {
    if (ausloesen == 0) return false;
    const int code = Ausloesen_Code(ausloesen);
    befehl.adresse = Ausloesen_Adresse(ausloesen);
    // Bit 0 of the code is the state and bit 1 picks a feedback report. Code 3 gives feedback,
    // occupied; code 1 gives a switch command, green.
    befehl.zustand = code & 1;
    befehl.rueckmeldung = (code & 2) != 0;
    return true;
}

void FS_BefehleLoeschen(FSSatz& fs) {
    for (QString& z : fs.MagBfl)
        z.clear();
    // The panel product's mark goes with the lines.
    fs.OVMarke = 0;
}

FSVerwaltungAnschluss FSVerwaltung;
