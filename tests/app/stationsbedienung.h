#pragma once
// What the station tests share: a project with stations in the main window
// over the simulated bus, the hands that work its windows, and the
// comparison of every word with a whole writing of every station.
// OhneEingang2: the comparison leaves out a single sensor's input 2, whose
// LNCVs no module file holds (its module's are in the cell of input 1).

#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/pfade.h"
#include "plan/adressen.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/managerallg.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/simfenster.h"
#include "support/simport.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"
#include "wieneu.h"
#include "wieneu_anlage.h"
#include "wieneu_bedienung.h"
#include "wieneu_haende.h"
#include "wieneu_laden.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>

inline XYZelle& zelle(P p) {
    return XY[size_t(p.x)][size_t(p.y)];
}

// The words a row looks at: cell, LNCV, the value a fresh build gives.
struct Wort {
    P p;
    int n;
    int16_t soll;
};

// A general exit manager in cell Frei1, linked to the general entry manager
// AllgE, whose track 1 takes loco 5: its words copy the entry manager's
// address and loco lists.
inline void verknuepfterAusfahrmanager() {
    Zelle(AllgE.x, AllgE.y).LNCV[22] = 5;
    XYZelle& a = Zelle(Frei1.x, Frei1.y);
    a.BETR = FktAusfahrAllg;
    ManagerAllgEingabe e = AusfAllg_laden(Frei1.x, Frei1.y);
    e.ausfmod = 0;
    e.verkEinf = true;
    e.verkX = int16_t(AllgE.x);
    e.verkY = int16_t(AllgE.y);
    AusfAllg_schreiben(Frei1.x, Frei1.y, e);
}

// The watched module AllgG[0] a stop point of its own: the station that
// watches it writes its signal commands into it all the same.
inline void beobachteterHaltepunkt() {
    Zelle(AllgG[0].x, AllgG[0].y).BETR = 2;
    Bhf_alle_schreiben();
}

template <bool OhneEingang2> struct StationsBedienung : MitSimHauptfenster {
    std::unique_ptr<Haende> h;

    void klick(int x, int y) const {
        QTest::mouseClick(w->Pult->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->Pult->zellRechteck(y, x).center());
    }
    void adressKlick(P p) const {
        QTest::mouseClick(w->PultAdr->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->PultAdr->zellRechteck(3 * p.y - 2, p.x).center());
    }
    void ansicht(int i) const {
        if (EditModus != i) w->EditMode[size_t(i)]->trigger();
    }
    // Window `name`, opened by a plan click on p, edited by `tun`, which
    // ends it.
    void fenster(P p, const char* name, const std::function<void()>& tun) {
        ansicht(1);
        Ablauf ablauf({wennSichtbar(name, tun)});
        spaeter([this, p] { klick(p.x, p.y); });
        QVERIFY(QTest::qWaitFor([&] { return ablauf.fertig(); }));
        QVERIFY(QTest::qWaitFor([name] { return !::fenster(name); }));
    }
    // A report of receiver `adr` heard and taken ("Ja"), then a click on
    // cell p in the address view; the module search finds a 45170.
    void erfassen(P p, int adr) {
        ansicht(2);
        adresseErfassen(adr, Artikel45170, [this, p] { adressKlick(p); });
        ansicht(1);
    }
    // What a whole writing of every station, in the table's order, leaves
    // in LNCVs `n` of cell p; the cell itself is left as it was.
    static QList<int> ganzGeschrieben(P p, const QList<int>& n) {
        const XYZelle vorher = zelle(p);
        {
            Antworten antworten;
            for (int nr = 1; nr <= BHF_MAX; ++nr)
                if (!Bhf[size_t(nr)].Name.isEmpty()) Set_bhf(nr);
        }
        QList<int> l;
        for (int i : n)
            l << zelle(p).LNCV[size_t(i)];
        zelle(p).LNCV = vorher.LNCV;
        return l;
    }
    // The words of every cell of the plan that differ from what a whole
    // writing of every station in the table's order gives; the cells are
    // left as they were.
    static QStringList ganzAbweichungen() {
        const Abbild vorher = abbilden();
        for (int nr = 1; nr <= BHF_MAX; ++nr)
            if (!Bhf[size_t(nr)].Name.isEmpty()) Set_bhf(nr);
        const Abbild ganz = abbilden();
        einsetzen(vorher);
        return zellenUnterschiede(vorher, ganz);
    }
    static QStringList zellenUnterschiede(const Abbild& a, const Abbild& b) {
        QStringList d;
        for (int x = 1; x <= a.dimX; ++x)
            for (int y = 1; y <= a.dimY; ++y)
                if (!(OhneEingang2 && istEingang2Zelle(a.zelle(x, y))))
                    for (int n = 0; n <= LNCV_MAX; ++n)
                        if (a.zelle(x, y).LNCV[size_t(n)] != b.zelle(x, y).LNCV[size_t(n)])
                            d << QStringLiteral("cell %1/%2 LNCV %3: %4, then %5")
                                     .arg(x)
                                     .arg(y)
                                     .arg(n)
                                     .arg(a.zelle(x, y).LNCV[size_t(n)])
                                     .arg(b.zelle(x, y).LNCV[size_t(n)]);
        for (int nr = 1; nr <= BHF_MAX; ++nr)
            if (a.bhf[size_t(nr)].Name != b.bhf[size_t(nr)].Name)
                d << QStringLiteral("station %1: %2, then %3")
                         .arg(nr)
                         .arg(a.bhf[size_t(nr)].Name, b.bhf[size_t(nr)].Name);
        return d;
    }
    static QList<int> werteVon(P p, const QList<int>& n) {
        QList<int> l;
        for (int i : n)
            l << zelle(p).LNCV[size_t(i)];
        return l;
    }

    // "Auslesen" → "Modul einzeln" of cell p from the simulated bus.
    void auslesen(P p, int weitereBoxen = 0) {
        ansicht(1);
        QList<int> antworten{vbOK};
        for (int i = 0; i < weitereBoxen; ++i)
            antworten << vbOK;
        ScriptedMsgBox boxen(antworten);
        Ablauf ablauf({wenn([] { return Pult().mousePointer() == 14; }, [this, p] { klick(p.x, p.y); })});
        w->findChild<QAction*>(QStringLiteral("AuslMenu(2)"))->trigger();
        QVERIFY(ablauf.fertig());
        QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Auslesen beendet !!!"));
        QCOMPARE(boxen.shown().size(), antworten.size());
        m_gelesenBoxen = boxen.shown();
    }
    QList<ShownBox> m_gelesenBoxen;
    void speichernUndLaden() {
        h->geladen = true;
        Pfad = ordner->path();
        File = QStringLiteral("Worte.zqv");
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
        neues_pult_setzen();
        ScriptedFileDialog dialog({ordner->path() + QStringLiteral("Worte.zqv")});
        w->PultLadenMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
    }

    // The project of the file samples (tests/files/data/golden), loaded
    // through "Anlage laden" from a copy. Its station Nordbahnhof has the
    // entry manager 3/1, whose words for track 1 (LNCV 20 and 21) its file
    // holds as 0 where the station computes 13 and 125.
    void goldenLaden() {
        const QString ziel = ordner->path() + QStringLiteral("gold/");
        QVERIFY(QDir().mkpath(ziel));
        const QString gold = QStringLiteral(VESTRUM_DATEIPROBEN "golden/");
        for (const QString& n : QDir(gold).entryList(QDir::Files))
            QVERIFY(QFile::copy(gold + n, ziel + n));
        Geaendert = 0;
        ScriptedFileDialog dialog({ziel + QStringLiteral("anlage.zqv")});
        w->PultLadenMenu->trigger();
        QCOMPARE(File, QStringLiteral("anlage.zqv"));
        h->modell = Modell::aus(abbilden());
        h->nachSchritt(abbilden());
    }
    static QList<int> nordbahnhofWorte() { return {XY[3][1].LNCV[20], XY[3][1].LNCV[21]}; }
};
