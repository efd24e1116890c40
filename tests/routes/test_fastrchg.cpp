// The route command editor as the user reaches it from the route manager's
// "Fahrstraße ändern": the selected route's lines, the boxes that take
// digits only, the value check, a working copy that survives visits to
// other windows, OK into the route's own row, cancel, a route freed
// meanwhile, and the 101-line limit.

#include "support/hauptfenster.h"
#include "support/routenfenster.h"

#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/gridstate.h"
#include "routes/forms/fastrchg.h"
#include "stations/bhf.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// The editor's normal title; addressAboveTheCheck expects a warning in its place while the address
// box holds too large a value, and this title again once the value fits.
const QString Titel = QStringLiteral("Fahrstraße ändern");
}

// Each test reaches the editor only through the route manager m, so e is fetched from m after
// every opening.
class TestFaStrChg : public QObject, MitHauptfenster {
    Q_OBJECT

    FaStrEditForm* m = nullptr;
    FaStrChgForm* e = nullptr;

    static void route(int s, int b, int g, const QStringList& zeilen) {
        // Lines go into the record by index, so an empty string in zeilen leaves a gap between two
        // commands; init uses this to check that the editor skips such gaps.
        FSSatz& f = fsRoute(s, b, g, FSQuelleVL2, 0, 0, QStringLiteral("Route %1").arg(s));
        for (int i = 0; i < zeilen.size(); ++i)
            f.MagBfl[size_t(i)] = zeilen[i];
    }
    // The manager's row r chosen, then "Fahrstraße ändern".
    void aendern(int r) {
        // Row 1 shows route 9 and row 2 shows route 4, as the aktFS checks in the tests confirm.
        m->FSTab_MouseDown(r, 1);
        m->FSChgBut->click();
        // Taken from the manager after each click, so e refers to the window the latest opening
        // showed.
        e = m->chgForm();
        QVERIFY(e);
        QVERIFY(e->isVisible());
    }
    QStringList liste() const {
        QStringList l;
        for (int i = 0; i < e->FSListe->count(); ++i)
            l << e->FSListe->item(i)->text();
        return l;
    }
    void waehle(int i) {
        QListWidgetItem* it = e->FSListe->item(i);
        // A click at the item's centre inside the viewport selects it the way a user would, so the
        // editor's own selection handling runs before the check below.
        QTest::mouseClick(e->FSListe->viewport(), Qt::LeftButton, Qt::NoModifier,
                          e->FSListe->visualItemRect(it).center());
        QVERIFY(it->isSelected());
    }
    // MagStatOpt[1] gives "grün" and MagStatOpt[0] gives "rot", so ("3", 0) inserts "M3 rot"; with
    // no line selected, the line goes to the end.
    void schaltbefehl(const QString& adresse, int zustand) {
        e->MagAdrTxt->setText(adresse);
        e->MagStatOpt[zustand]->setChecked(true);
        e->BehfehlEinfBut->click();
    }
    void aktivieren(QWidget* fenster) {
        // Sent synchronously to one window at a time, so each window handles its activation before
        // the next call, without relying on a window manager to move focus.
        QEvent ev(QEvent::WindowActivate);
        QApplication::sendEvent(fenster, &ev);
    }
    static QStringList tabelle(int s) {
        QStringList l;
        for (const QString& z : FS[s].MagBfl)
            l << z;
        // Only trailing empty entries are dropped and inner gaps stay, so route 9 from init reads
        // {"M12 grün", "", "P5"} and a freed route reads as an empty list.
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        Bhf[1].Name = QStringLiteral("Nord");
        route(9, 1, 1, {"M12 grün", "", "P5"});
        route(4, 1, 2, {"W7 rot"});
        // Cleared after the routes are built, so each test can check whether OK marked the data as
        // changed.
        Geaendert = 0;
        m = routenVerwaltungOeffnen(w);
        QVERIFY(m);
        e = nullptr;
    }
    void cleanup() {
        // Both windows are hidden before fensterZu, so no editor or manager from one test is still
        // visible in the next.
        if (e) e->hide();
        if (m) m->hide();
        fensterZu();
    }

    void opensOnTheSelectedRoute() {
        m->FSChgBut->click(); // no row chosen yet
        // The editor may not exist yet, or may exist hidden; both count as not opened.
        QVERIFY(!m->chgForm() || !m->chgForm()->isVisible());
        aendern(1);
        QCOMPARE(e->aktFS(), 9);
        QCOMPARE(liste(), (QStringList{"M12 grün", "P5"})); // the empty entry is skipped
        QCOMPARE(e->windowTitle(), Titel);
        // "-" is the initial address, and checkedId -1 means no state button is chosen yet.
        QCOMPARE(e->MagAdrTxt->text(), QStringLiteral("-"));
        QCOMPARE(e->MagStat->checkedId(), -1);
        QCOMPARE(e->Fst_Versch[0]->text(), QStringLiteral("↓"));
        QCOMPARE(e->Fst_Versch[1]->text(), QStringLiteral("↑"));
        QVERIFY(e->Fst_Versch[1]->geometry().bottom() < e->Fst_Versch[0]->geometry().top());
        QVERIFY(m->FSTab->isEnabled()); // the manager stays usable
        // With the initial "-" no line goes in.
        e->MagStatOpt[1]->setChecked(true);
        // FS_Schaltzeile returns "" for "-", so the list keeps its two loaded lines.
        e->BehfehlEinfBut->click();
        QCOMPARE(e->FSListe->count(), 2);
    }

    // Typed text reaches the line as it stands: the boxes take digits only.
    void boxesTakeDigitsOnly() {
        aendern(1);
        e->MagAdrTxt->clear();
        // Typed non-digits do not reach the box, so "12 rot" leaves "12".
        QTest::keyClicks(e->MagAdrTxt, QStringLiteral("12 rot"));
        QCOMPARE(e->MagAdrTxt->text(), QStringLiteral("12"));
        e->MagAdrTxt->clear();
        // Leading zeros are kept and go into the line unchanged, giving "M007 grün".
        QTest::keyClicks(e->MagAdrTxt, QStringLiteral("007"));
        e->MagStatOpt[1]->setChecked(true);
        e->BehfehlEinfBut->click();
        e->PauseTxt->clear();
        QTest::keyClicks(e->PauseTxt, QStringLiteral("5x"));
        QCOMPARE(e->PauseTxt->text(), QStringLiteral("5"));
        // No line is selected, so both new lines are appended after the two loaded ones.
        e->BehfehlPauseEinfBut->click();
        QCOMPARE(liste(), (QStringList{"M12 grün", "P5", "M007 grün", "P5"}));
    }

    void addressAboveTheCheck() {
        aendern(1);
        // 2048 is the first value the check flags, yet FS_Schaltzeile still accepts it; 2049 is
        // refused by both, so the count stays at three: two loaded lines plus "M2048 rot".
        e->MagAdrTxt->setText(QStringLiteral("2048"));
        QCOMPARE(e->windowTitle(), QStringLiteral(" --- Wert zu groß !! ---"));
        QVERIFY(!e->OK_But->isEnabled());
        QCOMPARE(e->MagAdrTxt->palette().color(QPalette::Text), QColor(255, 0, 0));
        e->MagStatOpt[0]->setChecked(true);
        e->BehfehlEinfBut->click(); // "einfügen" still takes 2048
        QCOMPARE(liste().last(), QStringLiteral("M2048 rot"));
        e->MagAdrTxt->setText(QStringLiteral("2049"));
        e->BehfehlEinfBut->click();
        QCOMPARE(e->FSListe->count(), 3);
        e->MagAdrTxt->setText(QStringLiteral("2047"));
        QVERIFY(e->OK_But->isEnabled());
        QCOMPARE(e->windowTitle(), Titel);
    }

    void editingTheSelectedLine() {
        aendern(1);
        // Row 1 is "P5"; an insert goes before the selected line, and the selection keeps index 1,
        // which then holds the new line.
        waehle(1);
        schaltbefehl(QStringLiteral("3"), 0);
        QCOMPARE(liste(), (QStringList{"M12 grün", "M3 rot", "P5"}));
        QCOMPARE(e->FSListe->currentRow(), 1);
        e->BefehlAendern->click();
        QCOMPARE(liste()[1], QStringLiteral("M3 grün"));
        e->Fst_Versch[1]->click(); // up
        QCOMPARE(liste(), (QStringList{"M3 grün", "M12 grün", "P5"}));
        // At row 0, up changes nothing; the two downs then carry "M3 grün" from row 0 to row 2,
        // the end.
        e->Fst_Versch[1]->click(); // the first line stays
        e->Fst_Versch[0]->click(); // down
        e->Fst_Versch[0]->click();
        QCOMPARE(liste(), (QStringList{"M12 grün", "P5", "M3 grün"}));
        e->BefehlClrBut->click(); // the last line: nothing selected afterwards
        QCOMPARE(liste(), (QStringList{"M12 grün", "P5"}));
        QVERIFY(e->FSListe->selectedItems().isEmpty());
        // With no selection left, a second delete removes nothing.
        e->BefehlClrBut->click();
        QCOMPARE(e->FSListe->count(), 2);
    }

    // Help, the plan or the manager in between keep what was not stored;
    // another route or a new opening loads from the table.
    void workingCopySurvivesOtherWindows() {
        aendern(1);
        schaltbefehl(QStringLiteral("8"), 1);
        // Activating the manager, the main window and the editor again must not reload the list
        // from the table.
        aktivieren(m);
        aktivieren(w);
        aktivieren(e);
        QCOMPARE(liste(), (QStringList{"M12 grün", "P5", "M8 grün"}));
        aendern(1); // the same route again
        QCOMPARE(liste(), (QStringList{"M12 grün", "P5", "M8 grün"}));
        // Switching route replaces the working copy and resets the address box to "-".
        aendern(2); // another route
        QCOMPARE(e->aktFS(), 4);
        QCOMPARE(liste(), QStringList{"W7 rot"});
        QCOMPARE(e->MagAdrTxt->text(), QStringLiteral("-"));
        QCOMPARE(tabelle(9), (QStringList{"M12 grün", "", "P5"})); // nothing stored before OK
        QCOMPARE(Geaendert, int16_t(0));
    }

    void okStoresIntoTheRoutesOwnRow() {
        AktBhf = 7; // a station dialog's station and track
        AktGleis = 3;
        aendern(1);
        waehle(0);
        // Deleting row 0 leaves "P5" selected at row 0, so the new line goes before it.
        e->BefehlClrBut->click();
        schaltbefehl(QStringLiteral("40"), 0);
        m->FSTab_MouseDown(2, 1); // meanwhile the manager's current row moves on
        // OK writes into route 9, the route the editor opened on, not into route 4 behind the
        // manager's new current row 2.
        e->OK_But->click();
        QVERIFY(!e->isVisible());
        QCOMPARE(tabelle(9), (QStringList{"M40 rot", "P5"}));
        QCOMPARE(Geaendert, int16_t(1));
        // Column 9 of the manager's row shows the stored lines, each followed by ", ".
        QCOMPARE(m->tab().textAt(1, 9), QStringLiteral("M40 rot, P5, "));
        QCOMPARE(m->tab().textAt(2, 9), QStringLiteral("W7 rot, "));
        QCOMPARE(FS[9].Name, QStringLiteral("Route 9"));
        QCOMPARE(AktBhf, int16_t(7));
        QCOMPARE(AktGleis, int16_t(3));
    }

    void deletingEveryLineStoresAnEmptyRoute() {
        aendern(2);
        waehle(0);
        // "W7 rot" is route 4's only line, so the list is empty after the delete, and OK still
        // stores it.
        e->BefehlClrBut->click();
        e->OK_But->click();
        QCOMPARE(tabelle(4), QStringList());
        QCOMPARE(m->tab().textAt(2, 9), QString());
    }

    void controllerStationRouteBecomesKindUni() {
        // The plan cell at 5,5 is tied to station 1 through BhfIDX, and the station's exit
        // coordinates point at that cell with AusfBenutzen set.
        XYZelle& a = setze(5, 5, ElementEmpfaengerErster, Artikel45390);
        a.BhfIDX = 1;
        Bhf[1].AusfX = Bhf[1].AusfY = 5;
        Bhf[1].AusfBenutzen = 1;
        aendern(1);
        // OK without any edit is enough to change route 9's source to FSQuelleUniversal and to
        // change the pictures in columns 6 and 3 of its manager row.
        e->OK_But->click();
        QCOMPARE(int(FS[9].Quelle), int(FSQuelleUniversal));
        QVERIFY(m->tab().cell(1, 6).picture.endsWith(QStringLiteral("FSHaken.bmp")));
        QVERIFY(m->tab().cell(1, 3).picture.endsWith(QStringLiteral("FSLeer.bmp")));
    }

    void cancelStoresNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("frame") << false;
    }
    void cancelStoresNothing() {
        QFETCH(bool, escape);
        aendern(1);
        schaltbefehl(QStringLiteral("8"), 1);
        // Escape is sent to the list, and close() stands for the window frame; neither path stores
        // anything.
        if (escape)
            QTest::keyClick(e->FSListe, Qt::Key_Escape);
        else
            e->close();
        QVERIFY(!e->isVisible());
        QCOMPARE(tabelle(9), (QStringList{"M12 grün", "", "P5"}));
        QCOMPARE(Geaendert, int16_t(0));
        aendern(1); // opened again: from the table
        // The reloaded list skips the gap again and no longer holds "M8 grün".
        QCOMPARE(liste(), (QStringList{"M12 grün", "P5"}));
    }

    void freedRouteIsRefused_data() {
        QTest::addColumn<bool>("neuVergeben");
        QTest::newRow("freed") << false;
        QTest::newRow("handed to another route") << true;
    }
    void freedRouteIsRefused() {
        QFETCH(bool, neuVergeben);
        aendern(1);
        schaltbefehl(QStringLiteral("8"), 1);
        Clear_FS(9); // the station's track is cleared meanwhile
        // In the second case slot 9 is filled again for track 4, so a slot that is in use again
        // but for another track is refused too.
        if (neuVergeben) route(9, 1, 4, {"W1 grün"});
        // Answers the one expected box with OK; the count below shows that no second box follows.
        ScriptedMsgBox boxen({vbOK});
        e->OK_But->click();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral(
                     "Die Fahrstraße wurde inzwischen gelöscht.\rDie Änderungen werden nicht gespeichert."));
        QVERIFY(!e->isVisible());
        QCOMPARE(tabelle(9), neuVergeben ? QStringList{"W1 grün"} : QStringList());
        // Slot 0 stays empty as well, so the refused changes were written nowhere.
        QCOMPARE(tabelle(0), QStringList());
        QCOMPARE(Geaendert, int16_t(0));
    }

    void atMost101Lines() {
        // Fills entries 0 to FS_BEFEHLE_MAX, 101 lines, with pauses from P1 up; i % 126 + 1 keeps
        // each value within the 1 to 126 that FS_Pausenzeile accepts.
        for (int i = 0; i <= FS_BEFEHLE_MAX; ++i)
            FS[4].MagBfl[size_t(i)] = QStringLiteral("P%1").arg(i % 126 + 1);
        aendern(2);
        QCOMPARE(e->FSListe->count(), 101);
        // Once appended at the end and once inserted before row 0; the list is full, so both are
        // refused.
        schaltbefehl(QStringLiteral("1"), 0);
        waehle(0);
        schaltbefehl(QStringLiteral("1"), 0);
        QCOMPARE(e->FSListe->count(), 101);
        e->OK_But->click();
        QCOMPARE(tabelle(4).size(), 101);
        // The first line is still "P1", so nothing was inserted in front of it.
        QCOMPARE(tabelle(4).first(), QStringLiteral("P1"));
    }
};

QTEST_MAIN(TestFaStrChg)
#include "test_fastrchg.moc"
