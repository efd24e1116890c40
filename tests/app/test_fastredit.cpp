// The route manager through the main window's menu: its rows, the kind
// switch, the number and trigger questions one at a time, clearing the
// lines, the trigger's command and OK's station update.

#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/routenfenster.h"

#include "base/globals.h"
#include "plan/gridstate.h"
#include "routes/forms/fastrchg.h"
#include "routes/forms/fastredit.h"
#include "routes/forms/fsload.h"
#include "routes/fsverwalten.h"
#include "stations/bhf.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestFaStrEdit : public QObject, MitHauptfenster {
    Q_OBJECT

    FaStrEditForm* m = nullptr;

    static void route(int s, int b, int g, int16_t quelle, int16_t nr, int16_t ausl, const QString& name) {
        fsRoute(s, b, g, quelle, nr, ausl, name);
    }
    QString zelle(int r, int c) const { return m->tab().textAt(r, c); }
    // The picture a kind cell shows: "FSHaken.bmp" or "FSLeer.bmp".
    QString bild(int r, int c) const { return QFileInfo(m->tab().cell(r, c).picture).fileName(); }
    // A grid click whose question the steps answer.
    void klickMitFrage(int r, int c, QList<Ablauf::Schritt> schritte) {
        Ablauf ablauf(std::move(schritte));
        bool fertig = false;
        spaeter([this, r, c, &fertig] {
            m->FSTab_MouseDown(r, c);
            fertig = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(fertig, 5000);
        QVERIFY(ablauf.fertig());
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        Bhf[1].Name = QStringLiteral("Nord");
        Bhf[2].Name = QStringLiteral("Süd");
        route(6, 2, 1, FSQuelleOV, 121, 3503, QStringLiteral("OV"));
        route(4, 1, 2, FSQuelleVL1, 48, 20241, QStringLiteral("VL1"));
        route(9, 1, 1, FSQuelleVL2, 0, 3502, QStringLiteral("VL2"));
        route(2, 3, 1, FSQuelleVL2, 0, 0, QStringLiteral("ohne Bahnhof"));
        FS[9].MagBfl[0] = QStringLiteral("M12 grün");
        FS[9].MagBfl[2] = QStringLiteral("P5");
        Geaendert = 0;
        m = routenVerwaltungOeffnen(w);
        QVERIFY(m);
    }
    void cleanup() {
        if (m) m->hide();
        fensterZu();
    }

    void rowsByStationTrackSlot() {
        QCOMPARE(zelle(1, 0), QStringLiteral("9"));
        QCOMPARE(zelle(2, 0), QStringLiteral("4"));
        QCOMPARE(zelle(3, 0), QStringLiteral("6"));
        QCOMPARE(zelle(4, 0), QString());
        QCOMPARE(zelle(0, 8), QStringLiteral("Auslösen"));
        QCOMPARE(zelle(2, 7), QStringLiteral("48"));
        QCOMPARE(zelle(2, 8), QStringLiteral("2024 g"));
        QCOMPARE(zelle(1, 8), QStringLiteral("350 f"));
        QCOMPARE(zelle(1, 9), QStringLiteral("M12 grün, P5, "));
        QCOMPARE(bild(3, 5), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(bild(3, 2), QStringLiteral("FSLeer.bmp"));
        QCOMPARE(zelle(3, 5), QString());
        QVERIFY(!QPixmap(m->tab().cell(3, 5).picture)
                     .isNull()); // the build lays the pictures beside the catalogue
        QVERIFY(!QPixmap(m->tab().cell(3, 2).picture).isNull());
    }

    void vl2OnAnOvRouteMovesTheTick() {
        m->FSTab_MouseDown(3, 3);
        QCOMPARE(bild(3, 5), QStringLiteral("FSLeer.bmp"));
        QCOMPARE(bild(3, 3), QStringLiteral("FSHaken.bmp"));
        QCOMPARE(int(FS[6].Quelle), int(FSQuelleVL2));
        QCOMPARE(int(FS[6].VLFSNr), 0); // the panel product's index is no number
        QCOMPARE(zelle(3, 8), QStringLiteral("350 b"));
        QCOMPARE(Geaendert, int16_t(1));
    }

    void numberQuestion() {
        m->FSTab_MouseDown(1, 2); // VL2 route to VL1: its feedback trigger goes
        QCOMPARE(int(FS[9].Ausloesen), 0);
        bool ruhig = false, okBei0 = true, okBei49 = true;
        klickMitFrage(1, 7, {wennSichtbar("FaStrNrForm", [&] {
                          ruhig = !m->FSTab->isEnabled() && !m->OK_But->isEnabled();
                          m->nrForm()->FSTNrTxt->setText(QStringLiteral("0"));
                          okBei0 = m->nrForm()->OK_But->isEnabled();
                          m->nrForm()->FSTNrTxt->setText(QStringLiteral("49"));
                          okBei49 = m->nrForm()->OK_But->isEnabled();
                          m->nrForm()->FSTNrTxt->setText(QStringLiteral("47"));
                          m->nrForm()->OK_But->click();
                      })});
        QVERIFY(ruhig); // one question at a time
        QVERIFY(!okBei0);
        QVERIFY(!okBei49);
        QCOMPARE(zelle(1, 7), QStringLiteral("47"));
        QCOMPARE(zelle(1, 8), QStringLiteral("2024 r"));
        QCOMPARE(int(FS[9].Ausloesen), 20240);
        QVERIFY(m->FSTab->isEnabled());
    }

    void triggerQuestion() {
        QString adresse;
        bool frei = false, okBei3277 = true;
        klickMitFrage(1, 8, {wennSichtbar("FaStrRmForm", [&] {
                          adresse = m->rmForm()->FSTRMAdrTxt->text();
                          frei = m->rmForm()->RMStatOpt[0]->isChecked();
                          m->rmForm()->FSTRMAdrTxt->setText(QStringLiteral("3277"));
                          okBei3277 = m->rmForm()->OK_But->isEnabled();
                          m->rmForm()->FSTRMAdrTxt->setText(QStringLiteral("350"));
                          m->rmForm()->RMStatOpt[1]->setChecked(true);
                          m->rmForm()->OK_But->click();
                      })});
        QCOMPARE(adresse, QStringLiteral("350"));
        QVERIFY(frei);
        QVERIFY(!okBei3277);
        QCOMPARE(int(FS[9].Ausloesen), 3503);
        QCOMPARE(zelle(1, 8), QStringLiteral("350 b"));
    }

    void closingAQuestionChangesNothing() {
        klickMitFrage(1, 8, {wennSichtbar("FaStrRmForm", [this] {
                          m->rmForm()->FSTRMAdrTxt->setText(QStringLiteral("17"));
                          m->rmForm()->close();
                      })});
        QCOMPARE(int(FS[9].Ausloesen), 3502);
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(m->FSTab->isEnabled());
    }

    void clearEmptiesOnlyTheLines() {
        m->FSTab_MouseDown(1, 1);
        m->FSClearBut->click();
        QCOMPARE(zelle(1, 9), QString());
        QCOMPARE(zelle(1, 8), QStringLiteral("350 f"));
        QCOMPARE(FS[9].Name, QStringLiteral("VL2"));
        QCOMPARE(FS_DatenText(FS[9]), QString());
        QCOMPARE(Geaendert, int16_t(1));
    }

    // "Fahrstraße ändern" opens the command editor on the selected row's
    // route without a message and without blocking the manager.
    void changeOpensTheEditor() {
        m->FSChgBut->click(); // no row chosen yet
        QVERIFY(!m->chgForm());
        m->FSTab_MouseDown(2, 1);
        ScriptedMsgBox keine;
        m->FSChgBut->click();
        QVERIFY(m->chgForm() && m->chgForm()->isVisible());
        QCOMPARE(m->chgForm()->aktFS(), 4);
        QVERIFY(m->FSTab->isEnabled());
        m->chgForm()->hide();
        QCOMPARE(Geaendert, int16_t(0));
    }

    // The three source buttons open the import list for their source, and
    // the list's caption says which one; nothing in the table changes.
    void importButtonsOpenTheImportList_data() {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<int>("quelle");
        QTest::addColumn<QString>("titel");
        QTest::newRow("VL1") << 0 << int(FSQuelleVL1) << "Velunor 1 - Fahrstraßen";
        QTest::newRow("VL2") << 1 << int(FSQuelleVL2) << "Velunor 2 - Fahrstraßen";
        QTest::newRow("OV") << 2 << int(FSQuelleOV) << "Orta Velo - Fahrstraßen";
    }
    void importButtonsOpenTheImportList() {
        QFETCH(int, knopf);
        QFETCH(int, quelle);
        QFETCH(QString, titel);
        const QString vorher = FS_DatenText(FS[9]);
        ScriptedMsgBox keine;
        m->FS_But[knopf]->click();
        FSLoadForm* l = FSLoadForm::instanz();
        QVERIFY(l->isVisible());
        QCOMPARE(int(FSImportQuelle), quelle);
        QCOMPARE(l->windowTitle(), titel);
        l->hide();
        QCOMPARE(FS_DatenText(FS[9]), vorher);
        QCOMPARE(Geaendert, int16_t(0));
    }

    void triggerSendsItsCommand() {
        std::vector<FSAusloeseBefehl> gesendet;
        const auto vorher = FSVerwaltung.senden;
        FSVerwaltung.senden = [&gesendet](const FSAusloeseBefehl& b) { gesendet.push_back(b); };
        m->FSSetBut->click(); // no row chosen yet
        m->FSTab_MouseDown(1, 1);
        m->FSSetBut->click();
        m->FSTab_MouseDown(2, 1);
        m->FSSetBut->click();
        FSVerwaltung.senden = vorher;
        QCOMPARE(gesendet.size(), size_t(2));
        QVERIFY(gesendet[0].rueckmeldung);
        QCOMPARE(gesendet[0].adresse, 350);
        QCOMPARE(gesendet[0].zustand, 0);
        QVERIFY(!gesendet[1].rueckmeldung);
        QCOMPARE(gesendet[1].adresse, 2024);
        QCOMPARE(gesendet[1].zustand, 1);
    }

    void okRewritesEveryNamedStation() {
        std::vector<int> gesetzt;
        const auto vorher = FSVerwaltung.setBhf;
        FSVerwaltung.setBhf = [&gesetzt](int b) { gesetzt.push_back(b); };
        m->OK_But->click();
        FSVerwaltung.setBhf = vorher;
        QCOMPARE(gesetzt, (std::vector<int>{1, 2}));
        QVERIFY(!m->isVisible());
    }
};

QTEST_MAIN(TestFaStrEdit)
#include "test_fastredit.moc"
