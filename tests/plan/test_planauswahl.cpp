// The plan-pick service: one request at a time, the pick pointer while it
// waits, and every way out (answer, give-up, a failure) withdraws it.
#include "base/globals.h"
#include "plan/gridstate.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QTimer>
#include <QtTest>
#include <stdexcept>

class TestPlanAuswahl : public QObject {
    Q_OBJECT

    static void frei() {
        QVERIFY(!MausAuswLaeuft);
        QVERIFY(!MausAuswAktiv);
        QVERIFY(!MausAuswFertig);
        QCOMPARE(Pult().mousePointer(), 0);
    }

private slots:
    void init() { loadTestCatalogueAndNewPlan(); }

    void aClickAnswersAndASecondRequestIsRefused() {
        {
            PlanAuswahl pick;
            QVERIFY(pick.angenommen());
            QVERIFY(MausAuswAktiv);
            QCOMPARE(Pult().mousePointer(), 14);
            PlanAuswahl zweite;
            QVERIFY(!zweite.angenommen());
            QVERIFY(!zweite.warten());
            QTimer::singleShot(10, [] {
                MausAuswX = 4;
                MausAuswY = 7;
                MausAuswFertig = true;
            });
            QVERIFY(pick.warten());
            QCOMPARE(QPair(MausAuswX, MausAuswY), QPair(4, 7));
            pick.weiter();
            QVERIFY(!MausAuswFertig);
            QVERIFY(MausAuswLaeuft); // the refused request took nothing away
        }
        frei();
    }

    void givingUpEndsTheWait() {
        {
            PlanAuswahl pick;
            QTimer::singleShot(10, [] { PlanAuswahl_aufgeben(); });
            QVERIFY(!pick.warten());
        }
        frei();
        // A give-up with no pick running leaves the next one alone.
        PlanAuswahl_aufgeben();
        PlanAuswahl naechste;
        QTimer::singleShot(10, [] { MausAuswFertig = true; });
        QVERIFY(naechste.warten());
    }

    void aFailureDuringThePickEndsIt() {
        try {
            PlanAuswahl pick;
            throw std::runtime_error("failure");
        } catch (const std::runtime_error&) {
        }
        frei();
        PlanAuswahl wieder;
        QVERIFY(wieder.angenommen());
    }
};

QTEST_MAIN(TestPlanAuswahl)
#include "test_planauswahl.moc"
