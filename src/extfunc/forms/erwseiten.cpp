// The pages of the two extended-function windows: one page per action or
// wait slot, laid out as designed, every control taken from the model.
#include "extfunc/forms/erwfenster.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The introduction of each top-level group in hauptstreifen, by group g: special functions, speed,
// accessories, waits; each is shown word-wrapped above that group's slot tabs.
const QString sGruppenText[4] = {
    QStringLiteral(
        "Hier können die Schaltaktionen von Lok-Sonderfunktionen eingestellt werden. Welcher Zug, welche "
        "Sonderfunktionen, wann und wie auslöst, kann hier eingestellt werden. Es stehen 10 "
        "Aktionsspeicher zur Verfügung."),
    QStringLiteral(
        "Hier können die Geschwindigkeitsänderungen eingestellt werden. Welcher Zug, wie und wann seine "
        "Geschwindigkeit ändern soll, kann hier eingestellt werden. Es stehen 10 Aktionsspeicher zur "
        "Verfügung."),
    QStringLiteral(
        "Hier können die Aktionen eingestellt werden, die Magnetartikel, Fahrstraßen und Rückmeldungen "
        "betreffen. Welcher Zug welche Aktion, wie und wann auslöst, kann hier eingestellt werden. Es "
        "stehen 10 Aktionsspeicher zur Verfügung."),
    QStringLiteral(
        "Hier können die Wartezeiten eingestellt werden. Welcher Zug welche Wartezeit benutzt, kann hier "
        "eingestellt werden. Es stehen 8 Aktionsspeicher zur Verfügung.")};

// A plain titled box that is not a model control: it is never registered, so spiegeln does not
// touch it and steuer cannot find it.
QGroupBox* rahmen(const QString& titel, QWidget* eltern) {
    auto* g = new QGroupBox(titel, eltern);
    return g;
}
} // namespace

// g chooses the group (0 special functions, 1 speed, any other value accessories). t indexes the
// controls kept per slot, and p indexes those kept per page, which are unique across groups.
// Example, double dialog, group 1 slot 2: p=12, so Check1(12), Option1(72..77), Option4(36..38),
// Option5(24..25).
QWidget* ErwFenster::aktionsseite(int g, int t, int p, bool doppel) {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(neu(QStringLiteral("Check1"), p, seite));
    kopf->addStretch();
    // The position combo and the explanation button exist only on the special-function pages of
    // the double-sensor dialog.
    if (doppel && g == 0) {
        kopf->addWidget(neu(QStringLiteral("cmbPosition"), t, seite));
        kopf->addWidget(neu(QStringLiteral("cmdErklaerung"), t, seite));
    }
    l->addLayout(kopf);
    // The flat frame is a registered control, so hiding or disabling it in the model takes every
    // control on it along.
    auto* frame = neu(QStringLiteral("Frame16"), p, seite);
    l->addWidget(frame, 1);
    auto* fl = new QVBoxLayout(frame);
    // No margins, so the frame adds no border of its own around the boxes.
    fl->setContentsMargins(0, 0, 0, 0);

    auto* adr = rahmen(QStringLiteral("Lokadresse"), frame);
    auto* al = new QHBoxLayout(adr);
    // Six address buttons Option1(6p..6p+5), with the category combo after the second; p=3 gives
    // Option1(19), cmbKat(3), Option1(20).
    for (int k = 0; k <= 5; ++k) {
        al->addWidget(neu(QStringLiteral("Option1"), 6 * p + k, adr));
        if (k == 1) al->addWidget(neu(QStringLiteral("cmbKat"), p, adr));
    }
    al->addWidget(neu(QStringLiteral("Text1"), p, adr));
    al->addStretch();
    fl->addWidget(adr);

    if (g == 0) {
        auto* sf =
            rahmen(doppel ? QStringLiteral("Sonderfunktion") : QStringLiteral("Sonderfunktionen"), frame);
        auto* sl = new QGridLayout(sf);
        // Thirteen boxes Check3(13t..13t+12) in rows of seven: k/7 is the row and k%7 the column,
        // so k=0..6 fill the first row and 7..12 the second.
        for (int k = 0; k <= 12; ++k)
            sl->addWidget(neu(QStringLiteral("Check3"), 13 * t + k, sf), k / 7, k % 7);
        fl->addWidget(sf);
        auto* zeile = new QHBoxLayout;
        auto* so = rahmen(QStringLiteral("Schaltoption"), frame);
        auto* sol = new QVBoxLayout(so);
        for (int k = 0; k < 3; ++k)
            sol->addWidget(neu(QStringLiteral("Option3"), 3 * t + k, so));
        zeile->addWidget(so);
        auto* zv = rahmen(QStringLiteral("Zeitverhalten"), frame);
        auto* zl = new QGridLayout(zv);
        // The timing box spans the three columns of the duration row below it.
        zl->addWidget(neu(QStringLiteral("Check2"), t, zv), 0, 0, 1, 3);
        zl->addWidget(new QLabel(QStringLiteral("Zeitdauer des Schaltvorgangs:"), zv), 1, 0);
        zl->addWidget(neu(QStringLiteral("Text4"), t, zv), 1, 1);
        zl->addWidget(new QLabel(QStringLiteral("Sekunden"), zv), 1, 2);
        zeile->addWidget(zv);
        fl->addLayout(zeile);
    } else if (g == 1) {
        auto* ge = rahmen(QStringLiteral("Geschwindigkeitsänderung"), frame);
        auto* gl = new QGridLayout(ge);
        // Three buttons per slot, Option6(3t..3t+2). The speed field Text3 takes the index of the
        // third one; t=1 gives Option6(3..5) and Text3(5).
        for (int k = 0; k < 3; ++k)
            gl->addWidget(neu(QStringLiteral("Option6"), 3 * t + k, ge), k, 0, 1, 2);
        gl->addWidget(new QLabel(QStringLiteral("Geschwindigkeitsangabe:"), ge), 3, 0);
        gl->addWidget(neu(QStringLiteral("Text3"), 3 * t + 2, ge), 3, 1);
        gl->setColumnStretch(2, 1);
        fl->addWidget(ge);
    } else {
        // Accessory controls count from 900+10t; slot 4 gives opSchalt1(940..942), opRG1 and
        // opBelfr1 at 940 and 941, and the labels and fields at 940.
        const int b = 900 + 10 * t;
        auto* ma = rahmen(QStringLiteral("Magnetartikel oder Rückmeldung"), frame);
        auto* ml = new QGridLayout(ma);
        for (int k = 0; k < 3; ++k)
            ml->addWidget(neu(QStringLiteral("opSchalt1"), b + k, ma), k, 0);
        ml->addWidget(neu(QStringLiteral("opRG1"), b, ma), 0, 1);
        ml->addWidget(neu(QStringLiteral("opRG1"), b + 1, ma), 0, 2);
        ml->addWidget(neu(QStringLiteral("opBelfr1"), b, ma), 1, 1);
        ml->addWidget(neu(QStringLiteral("opBelfr1"), b + 1, ma), 1, 2);
        ml->addWidget(neu(QStringLiteral("Label6"), b, ma), 0, 3);
        ml->addWidget(neu(QStringLiteral("Text2"), b, ma), 0, 4);
        ml->addWidget(neu(QStringLiteral("Label7"), b, ma), 1, 3);
        ml->addWidget(neu(QStringLiteral("txtGruppe"), b, ma), 1, 4);
        ml->addWidget(neu(QStringLiteral("Label8"), b, ma), 2, 3);
        ml->addWidget(neu(QStringLiteral("txtStr"), b, ma), 2, 4);
        ml->setColumnStretch(5, 1);
        fl->addWidget(ma);
    }
    // Direction and timing options exist only in the double-sensor dialog and are indexed by page:
    // Option4(3p..3p+2), Option5(2p, 2p+1).
    if (doppel) {
        auto* zeile = new QHBoxLayout;
        auto* ri = rahmen(QStringLiteral("Fahrtrichtungsoption"), frame);
        auto* rl = new QVBoxLayout(ri);
        for (int k = 0; k < 3; ++k)
            rl->addWidget(neu(QStringLiteral("Option4"), 3 * p + k, ri));
        zeile->addWidget(ri);
        auto* wa = rahmen(QStringLiteral("Wann soll die Aktion ausgeführt werden?"), frame);
        auto* wl = new QVBoxLayout(wa);
        for (int k = 0; k < 2; ++k)
            wl->addWidget(neu(QStringLiteral("Option5"), 2 * p + k, wa));
        zeile->addWidget(wa);
        fl->addLayout(zeile);
    }
    // Pushes the boxes to the top of the frame.
    fl->addStretch();
    return seite;
}

// A wait slot t keeps its controls at i=110+t, and its address buttons are set apart by thousands.
// For t=2: optWartezeit(5112), (1112), cmbKat(32), (2112), (3112), (4112), (112), then
// txtWarteadr(112).
QWidget* ErwFenster::warteseite(int t) {
    const int i = 110 + t;
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->addWidget(neu(QStringLiteral("chkWartezeit"), i, seite));
    auto* frame = neu(QStringLiteral("Frame16"), i, seite);
    l->addWidget(frame, 1);
    auto* fl = new QVBoxLayout(frame);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* adr = rahmen(QStringLiteral("Lokadresse"), frame);
    auto* al = new QHBoxLayout(adr);
    al->addWidget(neu(QStringLiteral("optWartezeit"), i + 5000, adr));
    al->addWidget(neu(QStringLiteral("optWartezeit"), i + 1000, adr));
    // Wait combos start at 30, above the indices 10g+t of the action pages' cmbKat(p) as long as
    // each group has at most ten slots.
    al->addWidget(neu(QStringLiteral("cmbKat"), 30 + t, adr));
    for (int j = 2; j <= 4; ++j)
        al->addWidget(neu(QStringLiteral("optWartezeit"), i + 1000 * j, adr));
    al->addWidget(neu(QStringLiteral("optWartezeit"), i, adr));
    al->addWidget(neu(QStringLiteral("txtWarteadr"), i, adr));
    al->addStretch();
    fl->addWidget(adr);
    auto* wz = rahmen(QStringLiteral("Wartezeit"), frame);
    auto* wl = new QHBoxLayout(wz);
    // The wait time field and its label share index 120+t.
    wl->addWidget(neu(QStringLiteral("txtWartezeit"), 120 + t, wz));
    wl->addWidget(neu(QStringLiteral("Label9"), 120 + t, wz));
    wl->addStretch();
    fl->addWidget(wz);
    fl->addStretch();
    return seite;
}

QWidget* ErwFenster::hauptstreifen(bool doppel) {
    // One tab per group, titled from sstMain's List, which needs at least four entries. Each group
    // has as many slot pages as its own strip's List has entries: action pages with p=10g+t for
    // groups 0 to 2, wait pages for group 3.
    auto* haupt = static_cast<QTabWidget*>(neu(QStringLiteral("sstMain"), KeinIndex, this));
    static const char* const streifen[4] = {"sstSonder", "sstGesch", "sstMagnet", "sstWarte"};
    const ErwSteuer& m = modell.c(QStringLiteral("sstMain"));
    for (int g = 0; g < 4; ++g) {
        auto* seite = new QWidget;
        auto* l = new QVBoxLayout(seite);
        auto* text = new QLabel(sGruppenText[g], seite);
        // Named like a control but never registered, so the model never mirrors this text.
        text->setObjectName(QStringLiteral("Label1(%1)").arg(g));
        text->setWordWrap(true);
        l->addWidget(text);
        const QString name = QString::fromLatin1(streifen[g]);
        auto* plaetze = static_cast<QTabWidget*>(neu(name, KeinIndex, seite));
        const ErwSteuer& s = modell.c(name);
        // The first addTab makes page 0 current and emits currentChanged; reg's handler ignores it
        // because Abbrechen is still nullptr while the constructor builds.
        for (int t = 0; t < s.List.size(); ++t)
            plaetze->addTab(g < 3 ? aktionsseite(g, t, 10 * g + t, doppel) : warteseite(t), s.List[t]);
        l->addWidget(plaetze, 1);
        haupt->addTab(seite, m.List[g]);
    }
    return haupt;
}

// Two inputs s, each with three groups of five slot pages titled 1 to 5. Slot t=5s+j and page
// p=10g+5s+j; input 1, group 2, page 3 gives t=7 and p=27, so Check1(27) and Option1(162..167).
QWidget* ErwFenster::sensorstreifen() {
    auto* aussen = rahmen(QStringLiteral("Schaltfunktion mit 2 Sensoren"), this);
    auto* al = new QVBoxLayout(aussen);
    sstSensor = static_cast<QTabWidget*>(neu(QStringLiteral("sstSensor"), KeinIndex, aussen));
    const ErwSteuer& sen = modell.c(QStringLiteral("sstSensor"));
    for (int s = 0; s < 2; ++s) {
        // Created without a parent; addTab below takes it into the input's tab.
        auto* gruppen = static_cast<QTabWidget*>(neu(QStringLiteral("sstSoGeMa"), s));
        const ErwSteuer& gs = modell.c(QStringLiteral("sstSoGeMa"), s);
        for (int g = 0; g < 3; ++g) {
            auto* plaetze = static_cast<QTabWidget*>(neu(QStringLiteral("sstFunktion"), 3 * s + g));
            for (int j = 0; j < 5; ++j)
                plaetze->addTab(aktionsseite(g, 5 * s + j, 10 * g + 5 * s + j, false),
                                QString::number(j + 1));
            // Group titles come from sstSoGeMa(s)'s List and input titles from sstSensor's List.
            gruppen->addTab(plaetze, gs.List[g]);
        }
        sstSensor->addTab(gruppen, sen.List[s]);
    }
    // The input the constructor chose and the lock on the other one reach this widget when the
    // constructor mirrors the model after the build.
    al->addWidget(sstSensor);
    return aussen;
}
