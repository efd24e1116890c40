#include "unictl/uniadr.h"

#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "base/zahlen.h"
#include "plan/adressen.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "unictl/unilncv.h"

#include <cmath>
#include <list>

std::optional<int16_t> Uni_Moduladresse(QStringView text) {
    const double r = std::nearbyint(Zahlwert(text)); // halves to even, as every whole-number field
    if (!(r >= 0 && r <= UniModuladresseMax)) return std::nullopt;
    return int16_t(r);
}

UniAdrErgebnis Uni_Adr_Speichern(int x, int y, const QString& adrText, int artikelOpt, int gleisOpt) {
    FEHLER_ORT("Uni_Adr : OK_But_Click");
    if (artikelOpt < 0 || artikelOpt > 1) return UniAdrErgebnis::OhneArtikel;
    if (gleisOpt < 0 || gleisOpt > 3) return UniAdrErgebnis::OhneEingang;
    // The box takes four digits at most, so its text always gives an address.
    const int16_t adr = Uni_Moduladresse(adrText).value_or(0);
    if (adr == 0) return UniAdrErgebnis::OhneAdresse;
    const int32_t art = UniArtikel[artikelOpt];
    const int16_t gleis = int16_t(gleisOpt + 1);

    // The first cell in scan order that would be the same block is named.
    auto doppelt = [](int i, int j) {
        MsgBox(QStringLiteral("Universalsteuerung mit gleicher Moduladresse und Gleiseingang schon "
                              "vorhanden  \ran Position: %1, %2 !!")
                   .arg(i)
                   .arg(j),
               vbCritical, QStringLiteral("Fehler"));
        return UniAdrErgebnis::Doppelt;
    };
    int hauptX = 0, hauptY = 0;
    int eigenX = 0, eigenY = 0;
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            if (i == x && j == y) continue;
            const XYZelle& z = Zelle(i, j);
            const XYZelle& h = Zelle(z.SenX, z.SenY);
            if (h.LNCV[UniLNCV_Moduladresse] == adr && z.ArtNr == art && z.GleisIDX == gleis)
                return doppelt(i, j);
            if (z.LNCV[UniLNCV_Moduladresse] == adr && z.ArtNr == art && z.SenStat == UniHauptzelle) {
                hauptX = i;
                hauptY = j;
            }
            // A block that holds its values without the main cell's link (a
            // project written elsewhere) writes the module file of this
            // address and article too.
            if (eigenX == 0 && z.LNCV[UniLNCV_Moduladresse] == adr && z.ArtNr == art &&
                z.SenStat != UniHauptzelle && z.SenStat != UniWeitererBlock) {
                eigenX = i;
                eigenY = j;
            }
        }
    // A new main cell would write the same module file as such a block: the
    // next save would keep the values of one of them only.
    if (hauptX == 0 && eigenX != 0) return doppelt(eigenX, eigenY);

    XYZelle& c = Zelle(x, y);
    const bool warHaupt = c.SenStat == UniHauptzelle && c.SenX == x && c.SenY == y;
    // A main cell that stays the main cell of its controller takes its
    // further blocks along to the new address: none of them may have the
    // input it takes, or two cells would be one block of the controller.
    if (warHaupt && hauptX == 0 && c.ArtNr == art)
        for (int i = 1; i <= DimensionenX; ++i)
            for (int j = 1; j <= DimensionenY; ++j) {
                const XYZelle& z = Zelle(i, j);
                if (!(i == x && j == y) && z.SenStat == UniWeitererBlock && z.SenX == x && z.SenY == y &&
                    z.ArtNr == art && z.GleisIDX == gleis)
                    return doppelt(i, j);
            }
    // The block, and the further blocks whose controller address is the one
    // this main cell holds: each that ends as another module ends the
    // windows opened for it.
    std::list<Modulwechsel> module;
    module.emplace_back(x, y);
    if (warHaupt)
        for (int i = 1; i <= DimensionenX; ++i)
            for (int j = 1; j <= DimensionenY; ++j) {
                const XYZelle& z = Zelle(i, j);
                if (!(i == x && j == y) && z.SenStat == UniWeitererBlock && z.SenX == x && z.SenY == y)
                    module.emplace_back(i, j);
            }
    // A block that comes to another controller, or to another input or
    // article, is another block: it leaves the stations it served as a track,
    // with their mark, as a removed track does.
    const bool andererBlock = hauptX != 0 ? (warHaupt || c.SenX != hauptX || c.SenY != hauptY) : !warHaupt;
    const bool wechsel = c.ArtNr != 0 && (andererBlock || c.GleisIDX != gleis || c.ArtNr != art);
    if (wechsel) Uni_Gleis_austragen(x, y);
    // The same block keeps the mark of the station that lists it as a track;
    // only a manager mode of its own controller goes back to a plain block.
    const bool marke = !wechsel && c.BETR == FktUniEinfBhf && c.BhfIDX != 0 &&
                       Bhf_fuehrt_Zelle(c.BhfIDX, x, y) && Bhf_von_Manager(x, y) != c.BhfIDX;
    // A main cell that leaves its controller (for another controller, or for
    // another article, which its blocks keep) hands the controller to its
    // first further block, as deleting it would.
    const bool abgegeben = warHaupt && (hauptX != 0 || c.ArtNr != art) && Uni_Hauptrolle_abgeben(x, y);
    // A main cell without further blocks that joins another controller takes
    // its controller with it: the station that controller managed goes.
    if (warHaupt && hauptX != 0 && !abgegeben)
        if (const int eigen = Bhf_von_Manager(x, y); eigen != 0) Clr_Bhf(eigen);
    if (hauptX != 0) {
        c.SenStat = UniWeitererBlock;
        c.SenX = int16_t(hauptX);
        c.SenY = int16_t(hauptY);
    } else {
        // A new controller starts empty; the values the cell held belong to
        // the controller it came from (a block pasted without its main cell
        // holds a copy of them).
        if (!warHaupt || abgegeben)
            for (int n = UniLNCV_Moduladresse + 1; n <= LNCV_MAX; ++n)
                c.LNCV[size_t(n)] = 0;
        c.SenStat = UniHauptzelle;
        c.SenX = int16_t(x);
        c.SenY = int16_t(y);
    }
    Zelle(c.SenX, c.SenY).LNCV[UniLNCV_Moduladresse] = adr;
    c.ArtNr = art;
    c.GleisIDX = gleis;
    c.BETR = marke ? FktUniEinfBhf : FktUniBlock;
    module.clear();
    // What the stations read of the controller follows.
    Bhf_Modul_geaendert(x, y);
    Geaendert = 1;
    emit notifier().projektGeaendert();
    set_PultAdr(x, y);
    SetzeText(x, y);
    return UniAdrErgebnis::Gespeichert;
}
