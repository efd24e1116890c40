/*
 * Handles the input events of the two extension dialogs, told apart by the model's Tag as single
 * or double, on the model that erwDialog() returns. Each handler first mirrors the click or key
 * into the model's controls. It then checks a typed number against its field's range and passes
 * the control index to the writer for that dialog kind, or stores into cvWork directly. A refused
 * or emptied entry makes the box show again what cvWork holds for it, so that what a box shows is
 * what the module gets.
 */
#include "extfunc/erwbedienung.h"

#include "base/dialoge.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"

namespace {
const QString sCheck1 = QStringLiteral("Check1");
const QString sCheck2 = QStringLiteral("Check2");
const QString sFrame16 = QStringLiteral("Frame16");
const QString sOption1 = QStringLiteral("Option1");
const QString sOption3 = QStringLiteral("Option3");
const QString sOption4 = QStringLiteral("Option4");
const QString sOption5 = QStringLiteral("Option5");
const QString sOption6 = QStringLiteral("Option6");
const QString sText1 = QStringLiteral("Text1");
const QString sText2 = QStringLiteral("Text2");
const QString sText3 = QStringLiteral("Text3");
const QString sText4 = QStringLiteral("Text4");
const QString sTxtGruppe = QStringLiteral("txtGruppe");
const QString sTxtStr = QStringLiteral("txtStr");
const QString sWarteadr = QStringLiteral("txtWarteadr");
const QString sWartezeit = QStringLiteral("txtWartezeit");
const QString sOptWarte = QStringLiteral("optWartezeit");
const QString sOpSchalt1 = QStringLiteral("opSchalt1");
const QString sOpRG1 = QStringLiteral("opRG1");
const QString sOpBelfr1 = QStringLiteral("opBelfr1");
const QString sCmbKat = QStringLiteral("cmbKat");
const QString sCmbPosition = QStringLiteral("cmbPosition");

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
// A typed locomotive address: 1 up to the largest long address.
constexpr int LokadresseMax = 16382;
// The largest wait address the dialog shows as an address under "Lok:".
constexpr int WarteadresseMax = 19999;
// The largest duration for each dialog kind; gespeicherteDauer also uses it as a bit mask, 31 for
// five bits and 255 for eight.
constexpr int ZeitdauerDoppelMax = 31;
constexpr int ZeitdauerEinzelMax = 255;
// Upper bounds of an accessory address, a feedback address, a route group and a route number,
// checked both as they are typed and when a box loses the focus.
constexpr int MagnetartikelMax = 2000;
constexpr int RueckmeldungMax = 2048;
constexpr int FSGruppeMax = 3;
constexpr int FSStrasseMax = 16;

bool einzel(const ErwDlgModell& d) {
    return d.Tag == ErwDlgTagEinzel;
}

// The box's number as ErwRunden rounds ErwZahl's value; callers treat 0 and below as nothing
// stored.
int64_t zahl(const ErwSteuer& box) {
    return ErwRunden(ErwZahl(box.Text));
}

// A lone "-" is how a box shows that nothing is stored, so it counts as empty.
bool leer(const ErwSteuer& box) {
    return box.Text.isEmpty() || box.Text == QStringLiteral("-");
}

void alles(ErwSteuer& box) {
    box.SelStart = 0;
    box.SelLength = int(box.Text.size());
}

// A refused entry: the box shows again what the working copy holds for it
// (empty for nothing), selected so that the next key replaces it.
void zurueck(ErwSteuer& box, int64_t gespeichert) {
    box.Text = gespeichert > 0 ? QString::number(gespeichert) : QString();
    alles(box);
}

// The address CV of action page p.
int adrCV(int p) {
    // Ten pages for each block of 30 CVs: pages 0-9 use CVs 20-29, pages 10-19 use 50-59 and pages
    // 20-29 use 80-89; page 13 gives 20 + 30 + 3 = 53.
    return 20 + 30 * (p / 10) + p % 10;
}

int zeitdauerMax(const ErwDlgModell& d) {
    return einzel(d) ? ZeitdauerEinzelMax : ZeitdauerDoppelMax;
}

// The duration slot t stores (0 when it is not timed).
int64_t gespeicherteDauer(const ErwDlgModell& d, int t) {
    // Bit 32 of CV 40 + t marks the slot as timed, and the duration sits from bit 8 up: w = 0x0A20
    // gives 10, masked to five bits in the double dialog and eight in the single one.
    const int32_t w = cvWork[size_t(40 + t)];
    if (!(w & 32)) return 0;
    return (w >> 8) & zeitdauerMax(d);
}

// The selected unit of speed slot t (0 when none is).
int einheit(const ErwDlgModell& d, int t) {
    // The first selected of the slot's buttons 3 * t to 3 * t + 2; with none selected it gives 0,
    // the same as the first unit.
    for (int k = 0; k < 3; ++k)
        if (d.gewaehlt(sOption6, 3 * t + k)) return k;
    return 0;
}

// sonderOption, adresse and geschw each pass index i to the schreibeSensor… writer in the single
// dialog and to the schreibeBlockstrecke… writer in the double one.
void sonderOption(int i) {
    if (einzel(erwDialog()))
        schreibeSensorCV40_49(i);
    else
        schreibeBlockstreckeCV40_49(i);
}

void adresse(int i) {
    if (einzel(erwDialog()))
        schreibeSensorADR(i);
    else
        schreibeBlockstreckeADR(i);
}

void geschw(int i) {
    if (einzel(erwDialog()))
        schreibeSensor60_79(i);
    else
        schreibeBlockstrecke60_79(i);
}

// With abwaehlen, a control that is being disabled also loses its selection, so a disabled state
// button never stays chosen.
void setze(ErwDlgModell& d, const QString& name, int i, bool enabled, bool abwaehlen = false) {
    ErwSteuer& s = d.c(name, i);
    s.Enabled = enabled;
    if (abwaehlen) s.Value = 0;
}

// A state of an accessory command chosen, or an address typed under a state:
// the address must fit the state's kind; out of range it is told, nothing is
// stored, and the box shows again what the slot stores for that kind.
void zustandSpeichern(ErwDlgModell& d, int b, int i, int mode) {
    ErwSteuer& box = d.c(sText2, b);
    const double v = ErwZahl(box.Text);
    // mode picks the bound: up to 2000 for MaRueMagnetartikel and up to 2048 for any other mode; v
    // is compared unrounded, so 2000.4 is refused.
    const int max = mode == MaRueMagnetartikel ? MagnetartikelMax : RueckmeldungMax;
    if (v < 1 || v > max) {
        ErwMeldung(QStringLiteral("Maximalwert überschritten!"));
        box.Text = ErwMaRueGespeichert(sText2, b, mode);
        alles(box);
        d.SetFocus(sText2, b);
        return;
    }
    if (einzel(d))
        schreibeCV90_99(i, mode);
    else
        schreibeBlockstreckeMaRue90_99(i, mode);
}

void zustandKlick(const QString& name, int i, int mode) {
    ErwDlgModell& d = erwDialog();
    // b is the first index of the group of ten, and the group's address box sits at b; for example
    // i = 23 gives b = 20.
    const int b = i - i % 10;
    d.waehlen(name, i);
    ErwSteuer& box = d.c(sText2, b);
    // When no address has been typed yet, the other kind's two state buttons are cleared and the
    // box is emptied for typing; nothing is stored until an address follows.
    if (zahl(box) == 0) {
        const QString& andere = name == sOpRG1 ? sOpBelfr1 : sOpRG1;
        d.abwaehlen(andere, b);
        d.abwaehlen(andere, b + 1);
        box.Text.clear();
        d.SetFocus(sText2, b);
        return;
    }
    zustandSpeichern(d, b, i, mode);
}

void text2KeyUp(ErwDlgModell& d, int b, int keyCode) {
    ErwSteuer& box = d.c(sText2, b);
    if (keyCode == KeyEnter || leer(box)) return;
    if (box.Text.size() > 4) box.Text = box.Text.left(4);
    // The four state buttons are checked in a fixed order, and the first selected one decides the
    // mode: opRG1 before opBelfr1.
    static const std::pair<const QString*, int> zustaende[] = {
        {&sOpRG1, 0}, {&sOpRG1, 1}, {&sOpBelfr1, 0}, {&sOpBelfr1, 1}};
    for (const auto& [name, k] : zustaende)
        if (d.gewaehlt(*name, b + k)) {
            zustandSpeichern(d, b, b + k, *name == sOpRG1 ? MaRueMagnetartikel : MaRueRueckmeldung);
            return;
        }
    // No state is chosen, so the box gets a selected "-" that the next key replaces.
    ErwMeldung(QStringLiteral("Bitte Optionsauswahl ROT/GRÜN bzw. BELEGT/FREI überprüfen!"));
    box.Text = QStringLiteral("-");
    alles(box);
}
} // namespace

void check_KeyPress(int& KeyAscii) {
    if (KeyAscii == KeyBackspace) return;
    // Only digits and "-" pass; the range test keeps QChar to ASCII codes, and every other key
    // becomes 0.
    if (KeyAscii > 0 && KeyAscii < 128 && QStringLiteral("0123456789-").contains(QChar(KeyAscii))) return;
    KeyAscii = 0;
}

void Gruppe_KeyPress(int& KeyAscii) {
    if (KeyAscii == KeyBackspace || (KeyAscii >= '0' && KeyAscii <= '3')) return;
    KeyAscii = 0;
}

void Textfeld_LostFocus(ErwSteuer& box) {
    if (ErwZahl(box.Text) == 0) box.Text = QStringLiteral("-");
}

void Check1_MouseUp(int p, bool an) {
    ErwDlgModell& d = erwDialog();
    d.c(sCheck1, p).Value = an ? 1 : 0;
    // Turning a page on selects its first Option1 button and, depending on the dialog kind and the
    // open tabs, default buttons of its other groups; only then are the address written and
    // fill_zido run.
    if (an) {
        d.c(sFrame16, p).Visible = true;
        d.waehlen(sOption1, 6 * p);
        if (einzel(d)) {
            const int s = d.c(QStringLiteral("sstSensor")).Tab;
            const int g = d.c(QStringLiteral("sstSoGeMa"), s).Tab;
            if (g == 0) d.waehlen(sOption3, 3 * p + 1);
            if (g == 1) d.waehlen(sOption6, 3 * (p - 10));
        } else {
            if (d.c(QStringLiteral("sstMain")).Tab == 0) d.waehlen(sOption3, 3 * p + 1);
            d.waehlen(sOption4, 3 * p);
            d.waehlen(sOption5, 2 * p);
            d.waehlen(sOption6, 3 * d.c(QStringLiteral("sstGesch")).Tab);
        }
        adresse(6 * p);
        fill_zido();
        return;
    }
    d.c(sFrame16, p).Visible = false;
    if (p < 10 && !einzel(d)) {
        d.c(sCmbPosition, p).Visible = false;
        d.c(QStringLiteral("cmdErklaerung"), p).Visible = false;
    }
    // Only the address: the slot's options reappear when it is used again.
    cvWork[size_t(adrCV(p))] = 0;
}

void chkWartezeit_Click(int i, bool an) {
    ErwDlgModell& d = erwDialog();
    d.c(QStringLiteral("chkWartezeit"), i).Value = an ? 1 : 0;
    d.c(sFrame16, i).Visible = an;
    if (an) return;
    // Slot i keeps its address in CV i and its time in CV i + 10. Turning the slot off zeroes both
    // and clears its six buttons i + 1000 * j, for example 113, 1113 up to 5113 for i = 113.
    cvWork[size_t(i)] = 0;
    cvWork[size_t(i + 10)] = 0;
    d.c(sWarteadr, i).Text = QStringLiteral("-");
    d.c(sWartezeit, i + 10).Text = QStringLiteral("-");
    for (int j = 0; j <= 5; ++j)
        d.abwaehlen(sOptWarte, i + 1000 * j);
}

void Check2_MouseUp(int t, bool an) {
    ErwDlgModell& d = erwDialog();
    d.c(sCheck2, t).Value = an ? 1 : 0;
    ErwSteuer& box = d.c(sText4, t);
    if (an) {
        box.Enabled = true;
        // A duration below 1 is not kept: the box opens empty, with no selection, for a new entry.
        if (zahl(box) < 1) {
            box.Text.clear();
            box.SelStart = 0;
            box.SelLength = 0;
        }
        d.SetFocus(sText4, t);
    } else {
        box.Text = QStringLiteral("-");
        box.Enabled = false;
    }
    sonderOption(t);
}

void Check3_MouseUp(int i, bool an) {
    ErwDlgModell& d = erwDialog();
    d.c(QStringLiteral("Check3"), i).Value = an ? 1 : 0;
    if (einzel(d))
        schreibeSensorCV30_39(i);
    else
        schreibeBlockstreckeCV30_39(i);
}

void Option3_MouseUp(int i) {
    erwDialog().waehlen(sOption3, i);
    sonderOption(i);
}

void Option4_MouseUp(int i) {
    ErwDlgModell& d = erwDialog();
    d.waehlen(sOption4, i);
    switch (d.c(QStringLiteral("sstMain")).Tab) {
    case 0:
        schreibeBlockstreckeCV40_49(i);
        break;
    case 1:
        schreibeBlockstrecke60_79(i);
        break;
    case 2:
        schreibeBlockstrecke100_109(i);
        break;
    default:
        break;
    }
}

void Option5_MouseUp(int i) {
    erwDialog().waehlen(sOption5, i);
    // Each page has two buttons (Check1 selects 2 * p), so i below 20 covers pages 0-9 and i below
    // 40 covers pages 10-19.
    if (i < 20)
        schreibeBlockstreckeCV40_49(i);
    else if (i < 40)
        schreibeBlockstrecke60_79(i);
    else
        schreibeBlockstrecke100_109(i);
}

void Option6_MouseUp(int i) {
    ErwDlgModell& d = erwDialog();
    d.waehlen(sOption6, i);
    // Each slot t has three unit buttons and its speed box at 3 * t + 2: i = 7 is unit 1 of slot
    // 2, with box 8.
    const int t = i / 3;
    ErwSteuer& box = d.c(sText3, 3 * t + 2);
    const int64_t v = zahl(box);
    // A speed the new unit cannot take is given up like an empty one: the
    // user types the first one that fits.
    if (v <= 0 || v > ErwGeschwMax[i % 3]) {
        box.Enabled = true;
        box.Text.clear();
        d.SetFocus(sText3, 3 * t + 2);
    }
    geschw(i);
}

void Option1_MouseUp(int i) {
    ErwDlgModell& d = erwDialog();
    d.waehlen(sOption1, i);
    const int p = i / 6;
    ErwSteuer& box = d.c(sText1, p);
    // Button 5 of a page is the typed address, so its box is emptied and focused; any other button
    // shows "-" in it.
    if (i == 6 * p + 5) {
        box.Text.clear();
        d.SetFocus(sText1, p);
    } else {
        box.Text = QStringLiteral("-");
    }
    adresse(i);
}

void cmbKat_Click(int i, int listIndex) {
    ErwDlgModell& d = erwDialog();
    if (!d.AktivierungFertig) return;
    d.c(sCmbKat, i).ListIndex = listIndex;
    // Lists 0-29 belong to the pages and select category button 6 * i + 1. Lists 30-37 belong to
    // the wait slots and select optWartezeit i + 1080; list 31 gives 1111, which is button j = 1
    // of slot 111.
    if (i < 30) {
        d.waehlen(sOption1, 6 * i + 1);
        adresse(6 * i + 1);
    } else {
        d.waehlen(sOptWarte, i + 1080);
        schreibeBlockstreckeADR(i);
    }
}

void optWartezeit_MouseUp(int i) {
    ErwDlgModell& d = erwDialog();
    d.waehlen(sOptWarte, i);
    // Buttons with j of 1 or more (index 1110 and up) store the number in their Tag into CV i %
    // 1000; for example 2113 writes into CV 113.
    if (i >= 1110) {
        cvWork[size_t(i % 1000)] = int32_t(ErwRunden(ErwZahl(d.c(sOptWarte, i).Tag)));
        return;
    }
    // "Lok:" takes the address in the box; anything but a locomotive
    // address counts as none. An address beyond the typed range that the
    // slot held when it was read in (shown as it is) stays as it is.
    const int64_t v = zahl(d.c(sWarteadr, i));
    const int32_t alt = cvWork[size_t(i)];
    // gelesen means the box still shows the CV's own value: 18000 left untouched stays 18000,
    // while a typed 17000 gives 0.
    const bool gelesen = v == alt && alt >= 1 && alt <= WarteadresseMax;
    cvWork[size_t(i)] = (v >= 1 && v <= LokadresseMax) || gelesen ? int32_t(v) : 0;
    d.SetFocus(sWarteadr, i);
}

void cmbPosition_Click(int t, int listIndex) {
    erwDialog().c(sCmbPosition, t).ListIndex = listIndex;
    schreibeBlockstreckeCV40_49(t);
}

void opSchalt1_MouseUp(int i) {
    ErwDlgModell& d = erwDialog();
    // k = i % 10 is the chosen kind and b its group. Only the matching state pair is enabled and
    // the others are deselected, while Text2 and the route group and route number boxes swap
    // enabled state with it.
    const int k = i % 10, b = i - k;
    d.waehlen(sOpSchalt1, i);
    const bool rg = k == MaRueMagnetartikel, bf = k == MaRueRueckmeldung, fs = k == MaRueFahrstrasse;
    for (int n = 0; n < 2; ++n) {
        setze(d, sOpRG1, b + n, rg, !rg);
        setze(d, sOpBelfr1, b + n, bf, !bf);
    }
    setze(d, sText2, b, !fs);
    setze(d, QStringLiteral("Label6"), b, !fs);
    setze(d, QStringLiteral("Label7"), b, fs);
    setze(d, QStringLiteral("Label8"), b, fs);
    setze(d, sTxtGruppe, b, fs);
    setze(d, sTxtStr, b, fs);
    // The boxes being disabled show "-"; a route starts with an empty, focused group box.
    if (fs) {
        d.c(sText2, b).Text = QStringLiteral("-");
        d.c(sTxtGruppe, b).Text.clear();
        d.SetFocus(sTxtGruppe, b);
    } else {
        d.c(sTxtGruppe, b).Text = QStringLiteral("-");
        d.c(sTxtStr, b).Text = QStringLiteral("-");
    }
}

void opRG1_MouseUp(int i) {
    zustandKlick(sOpRG1, i, MaRueMagnetartikel);
}

void opBelfr1_MouseUp(int i) {
    zustandKlick(sOpBelfr1, i, MaRueRueckmeldung);
}

bool istErwZahlenfeld(const QString& name) {
    return name == sText1 || name == sText2 || name == sText3 || name == sText4 || name == sTxtGruppe ||
           name == sTxtStr || name == sWarteadr || name == sWartezeit;
}

void ErwBox_GotFocus(const QString& name, int i) {
    ErwDlgModell& d = erwDialog();
    ErwSteuer& box = d.c(name, i);
    const int64_t v = zahl(box);
    // A duration out of range opens empty, and the single dialog's Text3 is left as it is.
    if (name == sText4) {
        if (v < 1 || v > zeitdauerMax(d)) box.Text.clear();
        return;
    }
    if (name == sText3 && einzel(d)) return;
    // In the double dialog, focusing the address box selects the address button 6 * i + 5.
    if (name == sText1 && !einzel(d)) d.waehlen(sOption1, 6 * i + 5);
    // A box worth 0 opens empty for typing, and a wait-address box also selects its first button.
    // Text2 holding a value is selected whole.
    if (v == 0) {
        box.Text.clear();
        if (name == sWarteadr) d.waehlen(sOptWarte, i);
    } else if (name == sText2) {
        alles(box);
    }
}

void ErwBox_LostFocus(const QString& name, int i) {
    ErwDlgModell& d = erwDialog();
    ErwSteuer& box = d.c(name, i);
    const double v = ErwZahl(box.Text);
    // A box whose text stores nothing (emptied, 0 or out of range where 0 is
    // no value) shows again what its slot stores, "-" for nothing: what a box
    // shows is what the module gets.
    const auto zahlOderStrich = [](int64_t w) { return w > 0 ? QString::number(w) : QStringLiteral("-"); };
    if (name == sText4) {
        // An invalid duration shows the stored one; that is 0 when the slot is not timed, which
        // shows as "-".
        if (v < 1 || v > zeitdauerMax(d)) box.Text = zahlOderStrich(gespeicherteDauer(d, i));
    } else if (name == sText2) {
        if (d.gewaehlt(sOpSchalt1, i) && (v < 1 || v > MagnetartikelMax))
            box.Text = ErwMaRueGespeichert(name, i, MaRueMagnetartikel);
        else if (d.gewaehlt(sOpSchalt1, i + 1) && (v < 1 || v > RueckmeldungMax))
            box.Text = ErwMaRueGespeichert(name, i, MaRueRueckmeldung);
    } else if (name == sTxtGruppe) {
        if (v < 1 || v > FSGruppeMax) box.Text = ErwMaRueGespeichert(name, i, MaRueFahrstrasse);
    } else if (name == sTxtStr) {
        if (v < 1 || v > FSStrasseMax) box.Text = ErwMaRueGespeichert(name, i, MaRueFahrstrasse);
    } else if (name == sText1) {
        const int32_t w = cvWork[size_t(adrCV(i))];
        // The stored address shows only while the address button is chosen and the value fits a
        // locomotive address; otherwise the box shows "-".
        if (ErwZahl(box.Text) == 0)
            box.Text = zahlOderStrich(d.gewaehlt(sOption1, 6 * i + 5) && w <= LokadresseMax ? w : 0);
    } else if (name == sWarteadr) {
        const int32_t w = cvWork[size_t(i)];
        if (ErwZahl(box.Text) == 0) box.Text = zahlOderStrich(w <= WarteadresseMax ? w : 0);
    } else if (name == sWartezeit) {
        if (ErwZahl(box.Text) == 0) box.Text = zahlOderStrich(cvWork[size_t(i)]);
    } else if (name != sText3 || !einzel(d)) {
        // The speed, where an empty box stores 0: "-" shows that 0.
        Textfeld_LostFocus(box);
    }
}

void ErwBox_KeyUp(const QString& name, int i, int keyCode) {
    ErwDlgModell& d = erwDialog();
    ErwSteuer& box = d.c(name, i);
    if (name == sText2) return text2KeyUp(d, i, keyCode);
    if (name == sTxtGruppe) return EinAusCV90txtGruppe_KeyUp(i, keyCode, 0);
    if (name == sTxtStr) return EinAusCV90txtStr_KeyUp(i, keyCode, 0);
    if (name == sText1) {
        d.c(sFrame16, i).Visible = true;
        d.waehlen(sOption1, 6 * i + 5);
    }
    // An emptied box (or a lone "-") stores nothing, it is being cleared for
    // a new entry; it shows what is stored again when it loses the focus.
    // The speed is the exception: empty is its value 0.
    if (leer(box)) {
        if (name == sText3) geschw(i);
        return;
    }
    const double v = ErwZahl(box.Text);
    if (name == sText1) {
        // A refused address shows the stored one if it fits a locomotive address, and otherwise
        // the box is left empty.
        const int32_t alt = cvWork[size_t(adrCV(i))];
        if (v < 1 || v > LokadresseMax) return zurueck(box, alt <= LokadresseMax ? alt : 0);
        adresse(6 * i + 5);
    } else if (name == sText3) {
        // Text3 boxes sit at 3 * t + 2, so i = 8 is slot 2. A negative speed, or one above the
        // selected unit's bound, makes the box show CV 60 + t again, selected.
        const int t = (i - 2) / 3;
        if (v < 0 || ErwRunden(v) > ErwGeschwMax[einheit(d, t)]) {
            zurueck(box, 0);
            box.Text = QString::number(cvWork[size_t(60 + t)]);
            return alles(box);
        }
        geschw(i);
    } else if (name == sText4) {
        if (v < 1 || v > zeitdauerMax(d)) return zurueck(box, gespeicherteDauer(d, i));
        sonderOption(i);
    } else if (name == sWarteadr) {
        const int32_t alt = cvWork[size_t(i)];
        // Only a locomotive address is taken as typed; a refused one shows the stored value up to
        // 19999, and otherwise the box is left empty.
        if (v < 1 || v > LokadresseMax) return zurueck(box, alt <= WarteadresseMax ? alt : 0);
        schreibeCV110_117(i);
        d.waehlen(sOptWarte, i);
    } else if (name == sWartezeit) {
        if (v < 1 || v > LokadresseMax) return zurueck(box, cvWork[size_t(i)]);
        schreibeCV120_127(i);
    }
}

void cmdPrio_Click() {
    MsgBox(QStringLiteral("1. Höchste Priorität:\r\n    Adress-Befehle (Adressen 1-16382)\r\n\r\n"
                          "2. Mittlere Priorität:\r\n    Kategorie-Befehle (Adressen 20001-20004)\r\n\r\n"
                          "3. Unterste Priorität:\r\n    Generelle-Befehle (Adresse 20000)"),
           vbInformation | vbOKOnly, QStringLiteral("ZIDO/QUENDo-Vestrum"));
}

void cmdErklaerung_Click() {
    MsgBox(QStringLiteral("Dieser Schaltablauf wurde umfassend erweitert.\r\n\r\n"
                          "Die Positionen 3 und 4 werden nur dann ausgeführt, wenn\r\n"
                          "das Blockausfahrsignal von rot auf grün gesetzt wird, der Zug also losfährt."),
           vbInformation | vbOKOnly, QStringLiteral("ZIDO/QUENDo-Vestrum"));
}
