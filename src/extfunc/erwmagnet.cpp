// Accessories, feedbacks and command-station routes: the command MaRueCV
// 90+t and the option word OptCV 100+t of the ten accessory slots.
#include "base/dialoge.h"
#include "base/fehler.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"

#include <utility>

namespace {
const QString sOpSchalt1 = QStringLiteral("opSchalt1");
const QString sOpRG1 = QStringLiteral("opRG1");
const QString sOpBelfr1 = QStringLiteral("opBelfr1");
const QString sText2 = QStringLiteral("Text2");
const QString sTxtGruppe = QStringLiteral("txtGruppe");
const QString sTxtStr = QStringLiteral("txtStr");
const QString sLabel6 = QStringLiteral("Label6");
const QString sLabel7 = QStringLiteral("Label7");
const QString sLabel8 = QStringLiteral("Label8");
const QString sOption4 = QStringLiteral("Option4");
const QString sOption5 = QStringLiteral("Option5");

// Route codes run from 20010 to 20241 and end in 0 or 1; fahrstrasse takes group and route from
// them.
constexpr int32_t FSCodeErster = 20010;  // group 1, route 1
constexpr int32_t FSCodeLetzter = 20241; // group 3, route 16
constexpr int FSGruppeMax = 3;
constexpr int FSStrasseMax = 16;
constexpr int KeyEnter = 13;

enum class Befehl { Leer, Fahrstrasse, Rot, Gruen, Frei, Belegt, Ungueltig };

// The last digit gives the command kind and the rest the address: 1230 is red at address 123,
// 20482 is free at 2048 and 20101 is a route. 20484 and 20250 fit no rule and are invalid, and
// values below 1 are an empty slot.
Befehl befehlsart(int32_t v) {
    const int m = v % 10;
    if (v < 1) return Befehl::Leer;
    if (v >= FSCodeErster && v <= FSCodeLetzter && (m == 0 || m == 1)) return Befehl::Fahrstrasse;
    if (m == 0 && v <= 20000) return Befehl::Rot;
    if (m == 1 && v <= 20001) return Befehl::Gruen;
    if (m == 2 && v <= 20482) return Befehl::Frei;
    if (m == 3 && v <= 20483) return Befehl::Belegt;
    return Befehl::Ungueltig;
}

void setze(ErwDlgModell& d, const QString& name, int i, bool enabled, const QString* text = nullptr) {
    ErwSteuer& s = d.c(name, i);
    s.Enabled = enabled;
    if (text) s.Text = *text;
}

// Group and number of a route command.
std::pair<int, int> fahrstrasse(int32_t v) {
    // Each value of v/10 holds two routes, digit 0 the odd one and digit 1 the even one, and every
    // 16 routes make a group. 20010 gives group 1, route 1; 20101 gives a = 2010, group 2, route
    // 20-16 = 4; 20241 gives group 3, route 16.
    const int a = v / 10;
    const int r = a - 2000;
    const int g = a <= 2008 ? 1 : a <= 2016 ? 2 : 3;
    return {g, (v % 10 == 0 ? 2 * r - 1 : 2 * r) - 16 * (g - 1)};
}

// Slot CV i uses the controls from index 10i, so CV 93 fills index 930 onward. An invalid command
// leaves every control as it stands. An empty one clears and disables all state buttons, clears
// the kind buttons and shows dashes in the boxes.
void slotDekodieren(ErwDlgModell& d, int i) {
    const int32_t v = cvWork[size_t(i)];
    const Befehl art = befehlsart(v);
    if (art == Befehl::Ungueltig) return;
    const int n = 10 * i;
    const QString strich = QStringLiteral("-");
    const bool zustand = art != Befehl::Leer && art != Befehl::Fahrstrasse;
    const bool rg = art == Befehl::Rot || art == Befehl::Gruen;
    const bool bf = art == Befehl::Frei || art == Befehl::Belegt;
    // Kind option.
    for (int k = 0; k < 3; ++k)
        d.abwaehlen(sOpSchalt1, n + k);
    if (art == Befehl::Fahrstrasse) d.waehlen(sOpSchalt1, n + 2);
    if (rg) d.waehlen(sOpSchalt1, n);
    if (bf) d.waehlen(sOpSchalt1, n + 1);
    // State options: one group, so one selection clears the other three.
    for (int k = 0; k < 2; ++k) {
        d.abwaehlen(sOpRG1, n + k);
        d.abwaehlen(sOpBelfr1, n + k);
        d.c(sOpRG1, n + k).Enabled = rg;
        d.c(sOpBelfr1, n + k).Enabled = bf;
    }
    if (art == Befehl::Rot) d.waehlen(sOpRG1, n);
    if (art == Befehl::Gruen) d.waehlen(sOpRG1, n + 1);
    if (art == Befehl::Belegt) d.waehlen(sOpBelfr1, n);
    if (art == Befehl::Frei) d.waehlen(sOpBelfr1, n + 1);
    // Address box.
    const QString adresse = v / 10 >= 1 ? QString::number(v / 10) : QString();
    setze(d, sText2, n, zustand, zustand ? &adresse : &strich);
    d.c(sLabel6, n).Enabled = zustand;
    // Route boxes.
    if (art == Befehl::Fahrstrasse) {
        const auto [g, s] = fahrstrasse(v);
        const QString gt = QString::number(g), st = QString::number(s);
        setze(d, sTxtGruppe, n, true, &gt);
        setze(d, sTxtStr, n, true, &st);
    } else {
        setze(d, sTxtGruppe, n, false, &strich);
        setze(d, sTxtStr, n, false, &strich);
    }
    d.c(sLabel7, n).Enabled = art == Befehl::Fahrstrasse;
    d.c(sLabel8, n).Enabled = art == Befehl::Fahrstrasse;
}

// A whole number within 1..max, or 0 when the text holds none of these.
int ganzeZahl(const QString& text, int max) {
    const double v = ErwZahl(text);
    // "2.5", "0", and "17" with max 16 all give 0, while "16" gives 16.
    if (v != double(int64_t(v)) || v < 1 || v > max) return 0;
    return int(v);
}

// Enter, an empty box, a dash or a value of 0 leave both the box and the CV alone; a valid value
// goes straight to schreibeCV90_99 with the box's index.
void routenboxPruefen(const QString& name, int Index, int KeyCode, int max) {
    if (KeyCode == KeyEnter) return;
    ErwDlgModell& d = erwDialog();
    ErwSteuer& box = d.c(name, Index);
    if (box.Text.isEmpty() || box.Text == QStringLiteral("-")) return;
    const double v = ErwZahl(box.Text);
    if (v == 0) return; // a group or route 0 stores nothing
    // Only whole numbers 1..max: a negative or broken number would store a
    // wrong command or wipe the slot's command.
    if (ganzeZahl(box.Text, max) == 0) {
        MsgBox(QStringLiteral("Maximalwert überschritten!"), vbCritical | vbOKOnly, QStringLiteral("Kalvor"));
        // The box shows again what the slot stores.
        box.Text = ErwMaRueGespeichert(name, Index, MaRueFahrstrasse);
        box.SelStart = 0;
        box.SelLength = int(box.Text.size());
        return;
    }
    schreibeCV90_99(Index, MaRueFahrstrasse);
}
} // namespace

// The CV is n/10 of a control index n. The address box gives the address only when the stored
// command is of the mode's kind. The route boxes give the group and number of a stored route, and
// everything else shows a dash.
QString ErwMaRueGespeichert(const QString& name, int n, int mode) {
    const int32_t v = cvWork[size_t(n / 10)];
    const Befehl art = befehlsart(v);
    if (name == sText2) {
        const bool rg = art == Befehl::Rot || art == Befehl::Gruen;
        const bool bf = art == Befehl::Frei || art == Befehl::Belegt;
        if ((mode == MaRueMagnetartikel && rg) || (mode == MaRueRueckmeldung && bf))
            return QString::number(v / 10);
    } else if (art == Befehl::Fahrstrasse) {
        const auto [g, s] = fahrstrasse(v);
        if (name == sTxtGruppe) return QString::number(g);
        if (name == sTxtStr) return QString::number(s);
    }
    return QStringLiteral("-");
}

void berechneBlo2_90_99() {
    ErwDlgModell& d = erwDialog();
    for (int i = 90; i <= 99; ++i)
        slotDekodieren(d, i);
}

void berechneCV100_109(int t) {
    ErwDlgModell& d = erwDialog();
    if (d.Tag != ErwDlgTagDoppel) return;
    const int32_t v = cvWork[size_t(100 + t)];
    // Valid option words are 0, 2, 3, 4, 6 and 7; any other value is reported and leaves the
    // buttons as they are.
    if (v < 0 || v > 7 || v == 1 || v == 5) {
        ErwMeldung(QStringLiteral("Ungültiger Wert in CV %1.").arg(100 + t));
        return;
    }
    ErwRichtungMomentWaehlen(d, 20 + t, v);
}

void schreibeCV90_99(int Index, int Mode) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeCV90_99"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeCV90_99");
        ErwDlgModell& d = erwDialog();
        // The CV comes from the control index, so 931 gives 93; an index outside the ten slots
        // raises the index failure.
        const int c = int(ErwRunden(Index / 10.0));
        if (c < 90 || c > 99) wirfIndex();
        if (Mode == MaRueMagnetartikel || Mode == MaRueRueckmeldung) {
            // A state button at offset n+1 reads the address box at n.
            const int box = Index % 10 == 0 ? Index : Index - 1;
            // The state digit is the Tag of the state button at Index, in the group the mode
            // picks.
            const QString& zustand = d.c(Mode == MaRueMagnetartikel ? sOpRG1 : sOpBelfr1, Index).Tag;
            // The address is the whole number the box's check took, the
            // state its last digit: text and state digit read as one number
            // would turn "50-3" into address 5 and "12.5" into 1 "frei".
            ErwSpeichern(c, 10 * ErwRunden(ErwZahl(d.c(sText2, box).Text)) + ErwRunden(ErwZahl(zustand)));
        } else if (Mode == MaRueFahrstrasse) {
            // Only a whole group 1..3 and route 1..16 make a route; anything
            // else leaves the command as it was.
            const int g = ganzeZahl(d.c(sTxtGruppe, Index).Text, FSGruppeMax);
            const int s = ganzeZahl(d.c(sTxtStr, Index).Text, FSStrasseMax);
            if (g == 0 || s == 0) return;
            ErwSpeichern(c, ZentralenFSCode(g, s));
        }
    });
}

void schreibeBlockstreckeMaRue90_99(int Index, int Mode) {
    // The route mode is ignored here; route boxes reach the CV through their key-up check.
    if (Mode == MaRueMagnetartikel || Mode == MaRueRueckmeldung) schreibeCV90_99(Index, Mode);
}

void schreibeBlockstrecke100_109(int /*Index*/) {
    abgesichert(QStringLiteral("mod_erwFkt : schreibeBlockstrecke100_109"), [&] {
        FEHLER_ORT("mod_erwFkt : schreibeBlockstrecke100_109");
        ErwDlgModell& d = erwDialog();
        const int t = d.c(QStringLiteral("sstMagnet")).Tab;
        if (t < 0 || t > 9) return;
        // The shown tab of sstMagnet picks slot t, whose buttons are Option4 60+3t..62+3t and
        // Option5 40+2t..41+2t, so tab 2 sums Option4 66..68 and Option5 44..45.
        ErwSpeichern(100 + t,
                     ErwTagSumme(d, sOption4, 60 + 3 * t, 3) + ErwTagSumme(d, sOption5, 40 + 2 * t, 2));
    });
}

// Group boxes accept whole numbers 1..3.
void EinAusCV90txtGruppe_KeyUp(int Index, int KeyCode, int /*Shift*/) {
    abgesichert(QStringLiteral("mod_erwFkt : EinAusCV90txtGruppe_KeyUp"), [&] {
        FEHLER_ORT("mod_erwFkt : EinAusCV90txtGruppe_KeyUp");
        routenboxPruefen(sTxtGruppe, Index, KeyCode, FSGruppeMax);
    });
}

// Route boxes accept whole numbers 1..16.
void EinAusCV90txtStr_KeyUp(int Index, int KeyCode, int /*Shift*/) {
    abgesichert(QStringLiteral("mod_erwFkt : EinAusCV90txtStr_KeyUp"), [&] {
        FEHLER_ORT("mod_erwFkt : EinAusCV90txtStr_KeyUp");
        routenboxPruefen(sTxtStr, Index, KeyCode, FSStrasseMax);
    });
}
