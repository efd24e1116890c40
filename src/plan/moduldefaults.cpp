#include "plan/moduldefaults.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "base/warten.h"
#include "base/zahlen.h"
#include "plan/adressen.h"
#include "plan/plancells.h"

#include <cmath>

int GrundeinstStatus = 1;
std::function<void()> GrundeinstellungenZeigen;

namespace {
constexpr int Spurfaktoren[5] = {2880, 2160, 1566, 810, 576};
} // namespace

int Modulgruppe(int32_t artNr, int16_t version) {
    switch (artNr) {
    case Artikel45260:
    case Artikel4499:
        return 1;
    case Artikel45270:
        return version == 1 ? 1 : version == 2 ? 2 : 0;
    case Artikel45160:
    case Artikel45170:
    case Artikel45250:
        return 3;
    case Artikel45280:
        return 4;
    default:
        return 0;
    }
}

void set_modul_optionen(int x, int y) {
    FEHLER_ORT("Funktionen : set_modul_optionen");
    // A single sensor's article links its input.
    Modulwechsel wechsel(x, y);
    XYZelle& z = Zelle(x, y);
    const GrundeinstSatz& g = Grundeinst;
    z.BlkZustMeld = g.BlkZustMeld;
    const int b = g.LocoNetStatMessage + 8 * g.BetriebszustSpeichern;
    switch (Modulgruppe(z.ArtNr, z.Version)) {
    case 1:
        z.LNCV[14] = g.LNCV14;
        z.LNCV[15] = int16_t(b);
        break;
    case 2:
        z.LNCV[15] = int16_t(b + 32 * g.ZugKatVL2_45271);
        z.LNCV[14] = g.LNCV14;
        z.LNCV[19] = g.LNCV19;
        break;
    case 3:
        z.LNCV[15] = int16_t(b);
        z.LNCV[17] = g.LNCV17;
        z.LNCV[18] = g.LNCV18;
        z.LNCV[19] = g.LNCV19;
        break;
    case 4:
        z.LNCV[15] = int16_t(b);
        z.SenStat = 1;
        break;
    default:
        break;
    }
    if (z.SenStat > 0) {
        z.LNCV[2] = 3;
        z.BETR = 9;
    }
}

void Modul_frisch(int x, int y) {
    XYZelle& z = Zelle(x, y);
    z.BETR = LeerZelle.BETR;
    z.BhfIDX = 0;
    z.GleisIDX = 0;
    z.BlkZustMeld = 0;
    for (int k = 2; k <= 127; ++k)
        z.LNCV[size_t(k)] = 0;
    set_modul_optionen(x, y);
    SetzeText(x, y);
}

int Spurfaktor(int g) {
    return (g >= 0 && g <= 4) ? Spurfaktoren[g] : 0;
}

int16_t Geschw_Code(int g, long long d) {
    const long long f = Spurfaktor(g);
    if (f == 0) return 0;
    // The modules take the lowest 16 bits of the product; the gauge rides in
    // the low bits, which the even factors leave free.
    const long long muster = (f * d) & 0xFFFF;
    return int16_t(Unsig_to_Int(int32_t((muster + g) & 0xFFFF)));
}

bool Geschw_Decode(int16_t wert, int& g, long long& d) {
    g = -1;
    d = 0;
    const int32_t v = Int_to_Unsig(wert);
    if (v == 0) return false;
    for (int i = 0; i <= 4; ++i)
        if (v % Spurfaktoren[i] == i) g = i;
    if (g < 0) return false;
    d = (v - g) / Spurfaktoren[g];
    return true;
}

bool PlanmassGueltig(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= XY_MAX;
}

bool GeschwGueltig(int spur, const QString& geschw) {
    const double f = Spurfaktor(spur);
    if (f == 0) return true; // no gauge: nothing is measured, the distance is not used
    // The distance is stored rounded, so the rounded value must fit too; a
    // negative one (pasted text) would store a pattern of no gauge.
    const double v = Zahlwert(geschw);
    const double d = std::nearbyint(v);
    return d >= 0 && f * v <= double(GeschwMax) && f * d <= double(GeschwMax);
}

namespace {
// A time field rounded to a whole number, doubled when `faktor` is 2; false
// when the result is negative (a pasted sign) or leaves the 16-bit range.
bool zeitWert(const QString& text, int faktor, int16_t& wert) {
    const double v = double(faktor) * std::nearbyint(Zahlwert(text));
    if (!std::isfinite(v) || v < 0.0 || v > 32767.0) return false;
    wert = int16_t(v);
    return true;
}
} // namespace

bool GrundeinstGueltig(const GrundeinstEingabe& e) {
    int16_t t;
    return PlanmassGueltig(e.FeldAnzX) && PlanmassGueltig(e.FeldAnzY) && GeschwGueltig(e.Spur, e.Geschw) &&
           zeitWert(e.AutomZeit, 1, t) && zeitWert(e.StartupZeit, 2, t);
}

bool GrundeinstSpeichern(const GrundeinstEingabe& e) {
    FEHLER_ORT("Grundeinstellungen : OK_But_Click");
    if (!GrundeinstGueltig(e)) return false;
    GrundeinstSatz neu = Grundeinst;
    neu.BlkZustMeld = e.BlkStat ? 1 : 0;
    neu.BetriebszustSpeichern = e.AllgOpt[0] ? 1 : 0;
    neu.LocoNetStatMessage = e.AllgOpt[1] ? 1 : 0;
    neu.ZugKatVL2_45271 = e.AllgOpt[2] ? 1 : 0;
    const long long d = (long long)std::nearbyint(Zahlwert(e.Geschw));
    neu.LNCV14 = Geschw_Code(e.Spur, d);
    zeitWert(e.AutomZeit, 1, neu.LNCV18);
    zeitWert(e.StartupZeit, 2, neu.LNCV19);
    const int16_t x = int16_t(e.FeldAnzX.trimmed().toInt());
    const int16_t y = int16_t(e.FeldAnzY.trimmed().toInt());

    const GrundeinstSatz& a = Grundeinst;
    const bool anders = x != DimensionenX || y != DimensionenY || neu.BlkZustMeld != a.BlkZustMeld ||
                        neu.BetriebszustSpeichern != a.BetriebszustSpeichern ||
                        neu.LocoNetStatMessage != a.LocoNetStatMessage ||
                        neu.ZugKatVL2_45271 != a.ZugKatVL2_45271 || neu.LNCV14 != a.LNCV14 ||
                        neu.LNCV18 != a.LNCV18 || neu.LNCV19 != a.LNCV19;
    DimensionenX = x;
    DimensionenY = y;
    Grundeinst = neu;
    if (anders) {
        Geaendert = 1;
        emit notifier().projektGeaendert();
    }
    return true;
}

void Grundeinstellungen_abwarten(int startStatus) {
    FEHLER_ORT("Main : Grundeinstellungen_abwarten");
    GrundeinstStatus = startStatus;
    if (!GrundeinstellungenZeigen) {
        GrundeinstStatus = 1; // no window to wait for
        return;
    }
    GrundeinstellungenZeigen();
    wartenBis([] { return GrundeinstStatus == 1; });
}

void Grundeinstellungen_neues_Projekt() {
    FEHLER_ORT("Main : NeuesPultMenu_Click");
    DimensionenX = 30;
    DimensionenY = 30;
    Grundeinst = GrundeinstSatz{};
    Grundeinstellungen_abwarten(0);
}

void Grundeinstellungen_aendern() {
    FEHLER_ORT("Main : OptionMenu_Click");
    const int altX = DimensionenX, altY = DimensionenY;
    const int projekt = ProjektNr;
    Grundeinstellungen_abwarten(-1);
    // Another project came meanwhile: its plan has its own size.
    if (ProjektNr != projekt) return;
    Pultgroesse_anpassen(altX, altY);
}

void Pultgroesse_anpassen(int altX, int altY) {
    FEHLER_ORT("Main : OptionMenu_Click");
    if (altX == DimensionenX && altY == DimensionenY) return;
    // A cell that falls off the plan is removed as on deleting, so that no
    // link of a remaining cell (sensor pair, controller holding cell,
    // station) points at it afterwards.
    auto entfernen = [](int x, int y) {
        if (Zelle(x, y).ElementIDX != LeerIDX) LoeschePultElement(x, y);
        Zelle_setzen(x, y, LeerZelle);
    };
    if (altX > DimensionenX)
        for (int x = DimensionenX + 1; x <= altX; ++x)
            for (int y = 1; y <= altY; ++y)
                entfernen(x, y);
    if (altY > DimensionenY)
        for (int y = DimensionenY + 1; y <= altY; ++y)
            for (int x = 1; x <= altX; ++x)
                entfernen(x, y);
    init_flexgrid();
    if (EditModus == 2) Show_LNCV_in_PultAdr();
    // What the removed cells took with them (a station's manager, a track)
    // is told as every other edit of the project is: an open station dialog
    // shows the station as it stands now.
    emit notifier().projektGeaendert();
}
