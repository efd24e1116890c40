#pragma once
// The project the save tests save and change: every kind of module, as the
// windows leave it.

#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/moduldefaults.h"
#include "support/hauptfenster.h"
#include "unictl/unilncv.h"

#include <QMap>
#include <QtTest>

#include <utility>

// The files `ist` of the save tests' folders are exactly `soll`, nothing
// beside them; `wie` names what `soll` is ("old", "new") in a failure.
inline void gleicherStand(const QMap<QString, QByteArray>& ist, const QMap<QString, QByteArray>& soll,
                          const char* wie) {
    QCOMPARE(ist.keys(), soll.keys());
    for (auto it = soll.cbegin(); it != soll.cend(); ++it)
        QVERIFY2(ist.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(" is not the ") + QString::fromUtf8(wie) +
                            QStringLiteral(" one")));
}

struct MitSpeicheranlage : MitHauptfenster {
    // Two receivers, a linked single sensor and a controller with a further
    // block, as their windows leave them.
    void anlage() {
        empfaengerSetzen(3, 3, Artikel45260, 61);
        empfaengerSetzen(4, 4, Artikel45260, 62);
        XYZelle& e1 = setze(2, 6, ElementEingang1Waagerecht, Artikel45280);
        e1.LNCV[0] = 20;
        set_modul_optionen(2, 6);
        XYZelle& e2 = setze(3, 6, ElementEingang2Waagerecht, Artikel45280);
        e2.LNCV[1] = 21;
        set_modul_optionen(3, 6);
        e1.SenX = 3;
        e1.SenY = 6;
        e1.LNCV[1] = 21;
        e2.SenX = 2;
        e2.SenY = 6;
        e2.LNCV[0] = 20;
        XYZelle& h = setze(5, 8, ElementUniBlockWaagerecht, Artikel45380, UniHauptzelle);
        h.SenX = 5;
        h.SenY = 8;
        h.GleisIDX = 1;
        h.LNCV[0] = 30;
        XYZelle& b = setze(6, 8, ElementUniBlockWaagerecht, Artikel45380, UniWeitererBlock);
        b.SenX = 5;
        b.SenY = 8;
        b.GleisIDX = 2;
    }
    // Every module changes, and a new one comes whose file is new.
    void aendern() {
        for (const auto& [x, y] : {std::pair{2, 6}, {3, 3}, {4, 4}, {5, 8}})
            XY[size_t(x)][size_t(y)].LNCV[7] = int16_t(700 + x);
        setze(8, 8, 101, 0);
        empfaengerSetzen(9, 9, Artikel45260, 63);
        Geaendert = 1;
    }
};
