// The registry's side of the module binding: a window bound to the module
// of a cell ends through its own cancel when that module goes, the one shown
// last first, also when a cancel shows another bound window again; a window
// making an edit of its own module is left open and keeps its module; and a
// window whose module went without a notice refuses its OK.
#include "base/dlgprotokoll.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/projektfenster.h"
#include "base/modulbindung.h"
#include "base/notifier.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QtTest>

#include <memory>

namespace {
// A window bound to cell (x, y) whose cancel is counted and hides it.
struct Probe {
    std::unique_ptr<QDialog> fenster = std::make_unique<QDialog>();
    QStringList* abgebrochen;
    Probe(const char* name, int x, int y, QStringList& liste) : abgebrochen(&liste) {
        fenster->setObjectName(QLatin1String(name));
        Projektfenster_anmelden(fenster.get(), [this] {
            *abgebrochen << fenster->objectName();
            fenster->hide();
        });
        Modulfenster_binden(fenster.get(), x, y);
    }
};
} // namespace

class TestProjektfenster : public QObject {
    Q_OBJECT

private slots:
    // Only the open windows of the cell whose module went end, newest
    // first; a hidden one and one of another cell stay as they are.
    void theOpenWindowsOfThatCellEnd() {
        QStringList abgebrochen;
        Probe alt("alt", 3, 4, abgebrochen), neu("neu", 3, 4, abgebrochen),
            anders("anders", 5, 4, abgebrochen), versteckt("versteckt", 3, 4, abgebrochen);
        alt.fenster->show();
        neu.fenster->show();
        anders.fenster->show();
        Modul_abgeloest(3, 4);
        QCOMPARE(abgebrochen, (QStringList{"neu", "alt"}));
        QVERIFY(anders.fenster->isVisible());
        QVERIFY(Modulfenster_gilt(anders.fenster.get()));
        QVERIFY(!Modulfenster_gilt(alt.fenster.get()));
        QVERIFY(!Modulfenster_gilt(versteckt.fenster.get()));
        // Bound anew, a window holds the module the cell has now.
        Modulfenster_binden(alt.fenster.get(), 3, 4);
        QVERIFY(Modulfenster_gilt(alt.fenster.get()));
    }

    // A cancel that shows the window waiting behind it (a block dialog
    // coming back from its manager window): that one ends as well.
    void aWindowShownAgainByACancelEndsToo() {
        QStringList abgebrochen;
        Probe dahinter("dahinter", 7, 7, abgebrochen);
        auto vorne = std::make_unique<QDialog>();
        vorne->setObjectName(QStringLiteral("vorne"));
        Projektfenster_anmelden(vorne.get(), [&] {
            abgebrochen << QStringLiteral("vorne");
            vorne->hide();
            dahinter.fenster->show();
        });
        Modulfenster_binden(vorne.get(), 7, 7);
        vorne->show();
        Modul_abgeloest(7, 7);
        QCOMPARE(abgebrochen, (QStringList{"vorne", "dahinter"}));
        QVERIFY(!dahinter.fenster->isVisible());
    }

    // The window whose own OK resets or re-addresses its module stays and
    // keeps its module; the other windows of the module end.
    void theWindowMakingTheEditStays() {
        QStringList abgebrochen;
        Probe selbst("selbst", 2, 9, abgebrochen), anderes("anderes", 2, 9, abgebrochen);
        selbst.fenster->show();
        anderes.fenster->show();
        {
            Modulfenster_eigeneAenderung eigene(selbst.fenster.get());
            Modul_abgeloest(2, 9);
            QVERIFY(selbst.fenster->isVisible());
        }
        QCOMPARE(abgebrochen, QStringList{"anderes"});
        QVERIFY(Modulfenster_gilt(selbst.fenster.get()));
        Modul_abgeloest(2, 9);
        QCOMPARE(abgebrochen, (QStringList{"anderes", "selbst"}));
    }

    // A module that went without the notice (a path that told nobody): the
    // dialog stays, but its check fails and OK is disabled, so it writes
    // nothing for the module.
    void aDialogRefusesOKForAModuleThatWentUntold() {
        QDialog d;
        d.setObjectName(QStringLiteral("Dialog"));
        auto* ok = new QPushButton(&d);
        ok->setObjectName(QStringLiteral("OK_But"));
        auto* feld = new QLineEdit(&d);
        auto* prot = new DialogProtokoll(&d, QString());
        prot->feld(feld, 10);
        feld->setText(QStringLiteral("5"));
        Modulfenster_binden(&d, 6, 6);
        d.show();
        QVERIFY(prot->pruefen());
        QVERIFY(ok->isEnabled());
        {
            const QSignalBlocker stumm(&notifier());
            Modul_abgeloest(6, 6);
        }
        QVERIFY(d.isVisible());
        QVERIFY(!prot->pruefen());
        QVERIFY(!ok->isEnabled());
        Modulfenster_binden(&d, 6, 6);
        QVERIFY(prot->pruefen());
        Module_alle_abgeloest();
        QVERIFY(!prot->pruefen());
    }

    // A window bound to no module, and a cell outside the table.
    void unboundWindowsAndCellsOutsideStay() {
        QDialog d;
        Projektfenster_anmelden(&d, [&] { d.hide(); });
        d.show();
        Modul_abgeloest(1, 1);
        Modul_abgeloest(-1, 200);
        QVERIFY(d.isVisible());
        QVERIFY(Modulfenster_gilt(&d));
        QCOMPARE(Zellgeneration(-1, 0), 0u);
        QVERIFY(Modul_binden(100, 1).gilt());
    }
};

QTEST_MAIN(TestProjektfenster)
#include "test_projektfenster.moc"
