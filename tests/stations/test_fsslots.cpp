// A station's route slots and loco lists: handed out, named, filled exactly,
// read back, freed; and kept so through saving and loading the project.
#include "bhffixture.h"

#include "app/zustand.h"
#include "files/projekt.h"
#include "routes/fs.h"
#include "stations/lokliste.h"

#include <QtTest>

namespace {
// Text of the box a route store shows when no route slot is free. ohneSlotBleibtSlotNullLeer
// compares the box text against it.
const QString KeinPlatz = QStringLiteral("Kein Speicherplatz für eine Fahrstraße vorhanden!");

// Copies a slot's MagBfl lines in order and drops only the trailing empty ones, so unused capacity
// at the end is not compared while a gap in the middle stays. For example, {"W1 rot", "", "W3
// grün", "", ""} gives {"W1 rot", "", "W3 grün"}.
QStringList zeilen(const FSSatz& f) {
    QStringList l;
    for (const QString& z : f.MagBfl)
        l << z;
    // The isEmpty test comes first so that removeLast is never called on an empty list when every
    // line of the slot is empty.
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Record 0 counts as untouched when it has no name, station 0 and no lines. The tests check this
// after every refused or failed store, so a failure can never leave its data in slot 0.
bool slotNullLeer() {
    const FSSatz& f = FS[0];
    return f.Name.isEmpty() && f.BhfNr == 0 && zeilen(f).isEmpty();
}
} // namespace

class TestFSSlots : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a fresh plan: station 3 "Nord", a receiver at (2,2) with address 50 as
    // its entry manager, and a receiver at (4,4) with address 61 standing for track 4. Track 4 is
    // the only numbered track of the station with a module behind it.
    void init() {
        loadTestCatalogueAndNewPlan();
        bahnhof(3, "Nord");
        empfaenger(2, 2, 50);
        einfahrmanager(3, 2, 2);
        empfaenger(4, 4, 61);
        gleis(3, 4, 4, 4);
    }

    void slotNamen_data() {
        QTest::addColumn<int>("gleis");
        QTest::addColumn<int>("seite");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // The expected name is the station name, " - ", then "Gleis n" and the text for a real
        // track, or the text alone for track 11. The second row shows that an empty text leaves
        // just "Nord - Gleis 4".
        QTest::newRow("track") << 4 << 1 << "Einfahrt"
                               << "Nord - Gleis 4 Einfahrt";
        QTest::newRow("track, manager text") << 4 << 2 << ""
                                             << "Nord - Gleis 4";
        QTest::newRow("bypass") << 11 << 1 << "Umfahrgleis"
                                << "Nord - Umfahrgleis";
        QTest::newRow("HALT") << 11 << 2 << "Ausfahr-Sig. auf Halt"
                              << "Nord - Ausfahr-Sig. auf Halt";
    }
    void slotNamen() {
        QFETCH(int, gleis);
        QFETCH(int, seite);
        QFETCH(QString, text);
        QFETCH(QString, name);
        // Slot 1 is owned by station 9, so the first slot station 3 can get is 2; the test expects
        // exactly that number back.
        FS[1].BhfNr = 9; // another station's slot comes first
        const int16_t nr = route(3, gleis, seite, {QStringLiteral("W12 rot")}, text);
        QCOMPARE(nr, int16_t(2));
        QCOMPARE(FS[2].Name, name);
        QCOMPARE(FS[2].BhfNr, int16_t(3));
        QCOMPARE(FS[2].GleisNr, int16_t(gleis));
        QCOMPARE(FS[2].Seite, int16_t(seite));
        QCOMPARE(zeilen(FS[2]), QStringList{QStringLiteral("W12 rot")});
        // Stored again under another station name, the route keeps its name.
        Bhf[3].Name = QStringLiteral("Süd");
        // A second store into the same track and side reuses slot 2, and the expected name is
        // still the one built from "Nord".
        route(3, gleis, seite, {QStringLiteral("W13 grün")}, text);
        QCOMPARE(FS[2].Name, name);
    }

    // FSNeu, called with nr 0, first looks for a slot of this station, track and side. Only if
    // there is none does it take the lowest free slot. In this test, side 1 finds slot 3 even
    // though slot 2 is free, and side 2 finds no match and takes slot 2.
    void fsNeuSuchtErstDenEigenenSlot() {
        FS[1].BhfNr = 5; // taken
        FS[3].BhfNr = 3; // this station slot's own route from before, behind a free slot
        FS[3].GleisNr = 4;
        FS[3].Seite = 1;
        FS[3].Name = QStringLiteral("alt");
        int16_t nr = 0;
        FSNeu(3, 4, nr, 1);
        QCOMPARE(nr, int16_t(3)); // pass 1 before the free slot 2
        nr = 0;
        // A leftover name does not make a slot taken: only BhfNr 0 marks a slot as free.
        FS[2].Name = QStringLiteral("Reste"); // free by BhfNr 0, whatever else it holds
        FSNeu(3, 4, nr, 2);
        QCOMPARE(nr, int16_t(2));
        QCOMPARE(FS[2].Seite, int16_t(2));
        // Trace for the next request: slot 1 belongs to station 5, slot 2 now belongs to station 3
        // on side 2, and slot 3 has just been cleared. So station 7's request gets 3, and the
        // cleared name is gone.
        Clear_FS(3);
        nr = 0;
        FSNeu(7, 1, nr, 1);
        QCOMPARE(nr, int16_t(3)); // a freed slot is handed out again
        QVERIFY(FS[3].Name.isEmpty());
        // A slot number already given changes nothing; side 0 then is a fault.
        ScriptedMsgBox boxen({vbOK});
        // nr is already 3, so FSNeu keeps it. Side 0 is outside the known sides and brings up
        // exactly one OK-only error box.
        FSNeu(7, 1, nr, 0);
        QCOMPARE(nr, int16_t(3));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Fehler in der Bahnhofsverwaltung"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
        QCOMPARE(boxen.shown()[0].stil, int(vbOKOnly));
    }

    void ohneSlotBleibtSlotNullLeer() {
        // A track without module gets no slot: the lines are dropped.
        QCOMPARE(route(3, 5, 1, {QStringLiteral("W1 rot")}, QStringLiteral("Einfahrt")), int16_t(0));
        QVERIFY(slotNullLeer());
        // A full table says so and hands out nothing.
        for (int i = 1; i <= FS_MAX; ++i)
            FS[size_t(i)].BhfNr = 9;
        // Every slot from 1 to FS_MAX belongs to station 9. The store must show one critical
        // OK-only box, return 0, leave record 0 empty, and FS_laden(0) must read nothing.
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(route(3, 4, 1, {QStringLiteral("W1 rot")}, QStringLiteral("Einfahrt")), int16_t(0));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, KeinPlatz);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
        QVERIFY(slotNullLeer());
        QCOMPARE(FS_laden(0), QStringList());
    }

    void gespeicherteListeGiltGenau() {
        // The empty second line stays in MagBfl[1], but FS_laden skips it when reading back. The
        // later stores show that storing fewer lines (one, then none) clears the old ones exactly,
        // while the slot's owner and its kind survive.
        const int16_t nr = route(3, 4, 1, {"W1 rot", "", "W3 grün", "P5"}, QStringLiteral("Einfahrt"));
        QCOMPARE(FS_laden(nr), (QStringList{"W1 rot", "W3 grün", "P5"})); // the gap is skipped
        QCOMPARE(FS[size_t(nr)].MagBfl[1], QString());                    // and stays in place
        // The kind is set by hand so the test can see that a later plain store does not reset it.
        FS[size_t(nr)].Quelle = FSQuelleVL2;
        route(3, 4, 1, {"W7 rot"});
        QCOMPARE(zeilen(FS[size_t(nr)]), QStringList{"W7 rot"});
        route(3, 4, 1, {});
        QCOMPARE(zeilen(FS[size_t(nr)]), QStringList());
        QCOMPARE(FS[size_t(nr)].Quelle, FSQuelleVL2); // the kind stays
        QCOMPARE(FS[size_t(nr)].BhfNr, int16_t(3));   // and so does the slot
    }

    void controllerRouteWirdKind5() {
        // Track 12 of station 3 is placed on the receiver at (4,4), so the store with BhfUniUmfIdx
        // finds a module. An empty store leaves the kind at FSQuelleKeine; the first real line
        // sets FSQuelleUniversal.
        Bhf[3].GleisX[12] = 4;
        Bhf[3].GleisY[12] = 4;
        const int16_t nr = route(3, 12, 2, {}, {}, BhfUniUmfIdx);
        QVERIFY(nr != 0);
        QCOMPARE(FS[size_t(nr)].Quelle, FSQuelleKeine);
        route(3, 12, 2, {"S5 grün"}, {}, BhfUniUmfIdx);
        QCOMPARE(FS[size_t(nr)].Quelle, FSQuelleUniversal);
    }

    // The command editor's store: the station's manager decides the bypass
    // slot (the exit manager before the entry manager), the slot keeps its
    // name, and the current station and track stay those of whoever set them.
    void editorSpeichert_data() {
        QTest::addColumn<int>("einfArt");
        // Read the rows as follows: when an exit manager exists, its article alone decides the
        // kind. Row 3 has entry 45380 and exit 45260, which gives VL2. Without an exit manager,
        // the entry manager's article decides.
        QTest::addColumn<int>("ausfArt"); // 0: no exit manager
        QTest::addColumn<int>("quelle");
        QTest::newRow("receiver entry manager") << int(Artikel45260) << 0 << int(FSQuelleVL2);
        QTest::newRow("controller exit manager")
            << int(Artikel45260) << int(Artikel45390) << int(FSQuelleUniversal);
        QTest::newRow("exit manager decides") << int(Artikel45380) << int(Artikel45260) << int(FSQuelleVL2);
        QTest::newRow("controller entry manager") << int(Artikel45380) << 0 << int(FSQuelleUniversal);
    }
    void editorSpeichert() {
        QFETCH(int, einfArt);
        QFETCH(int, ausfArt);
        QFETCH(int, quelle);
        // The entry manager cell from init takes this row's article, so the same plan serves all
        // four rows.
        XY[2][2].ArtNr = einfArt;
        if (ausfArt != 0) {
            // The optional exit manager sits on its own receiver at (6,6) with address 70 and is
            // attached to station 3.
            empfaenger(6, 6, 70, -1, ausfArt);
            ausfahrmanager(3, 6, 6);
        }
        const int16_t nr = route(3, 4, 2, {"W1 rot", "W2 rot", "W3 rot"}, QStringLiteral("Ausfahrt"));
        // The kind is preset to VL2 so that the universal rows prove the store overwrites it,
        // rather than just keeping the old value.
        FS[size_t(nr)].Quelle = FSQuelleVL2;
        // These values stand for a station dialog open elsewhere. The store may work on station 3
        // and track 4, but it must leave both globals as they were.
        AktBhf = 5; // a station dialog open on another station
        AktGleis = 2;
        QVERIFY(FS_Befehle_speichern(nr, {"M12 grün", "P5"}));
        QCOMPARE(zeilen(FS[size_t(nr)]), (QStringList{"M12 grün", "P5"}));
        QCOMPARE(FS[size_t(nr)].Name, QStringLiteral("Nord - Gleis 4 Ausfahrt"));
        QCOMPARE(int(FS[size_t(nr)].Quelle), quelle);
        QCOMPARE(AktBhf, int16_t(5));
        QCOMPARE(AktGleis, int16_t(2));
    }

    void editorSpeichertNichtInFreienSlot() {
        // The slot is freed right after it is filled. Storing into it, or into slot 0, must return
        // false, write nothing, and keep AktBhf and AktGleis unchanged.
        const int16_t nr = route(3, 4, 1, {"W1 rot"}, QStringLiteral("Einfahrt"));
        Clear_FS(nr);
        AktBhf = 3;
        AktGleis = 4;
        QVERIFY(!FS_Befehle_speichern(nr, {"M12 grün"}));
        QVERIFY(!FS_Befehle_speichern(0, {"M12 grün"}));
        QCOMPARE(FS[size_t(nr)].BhfNr, int16_t(0));
        QCOMPARE(zeilen(FS[size_t(nr)]), QStringList());
        QVERIFY(slotNullLeer());
        QCOMPARE(AktBhf, int16_t(3));
        QCOMPARE(AktGleis, int16_t(4));
    }

    void zuLangeListe() {
        QStringList l;
        // The list holds FS_BEFEHLE_MAX + 2 lines, named W1 upwards by position. That is more than
        // the slot can take, so the store shows one box titled "--- Programmfehler ---".
        for (int i = 0; i <= FS_BEFEHLE_MAX + 1; ++i)
            l << QStringLiteral("W%1 rot").arg(i + 1);
        ScriptedMsgBox boxen({vbOK});
        TempProgramFolder prog;
        const int16_t nr = route(3, 4, 1, l);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        // The test expects index FS_BEFEHLE_MAX to hold "W101 rot", which is the line at that
        // position in the list, so lines are kept by position up to the last index.
        QCOMPARE(FS[size_t(nr)].MagBfl[FS_BEFEHLE_MAX], QStringLiteral("W101 rot"));
    }

    // ---- loco lists
    void decoder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // Decoding rule by row: "Lok n" gives n, "Zugkat. k" gives 20000 + k (15 gives 20015),
        // "alle Züge" gives 20000, the transponder-less entry gives 19999, and any other text
        // gives 0.
        QTest::newRow("loco") << "Lok 3" << 3;
        QTest::newRow("loco 9999") << "Lok 9999" << 9999;
        QTest::newRow("category") << "Zugkat. 2" << 20002;
        QTest::newRow("category 15") << "Zugkat. 15" << 20015;
        QTest::newRow("all") << "alle Züge" << 20000;
        QTest::newRow("without transponder") << "Züge ohne ZIDO/QUENDo" << 19999;
        QTest::newRow("unknown") << "Zug 3" << 0;
    }
    void decoder() {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(int(decoder_lokliste(text)), code);
    }

    void loklisteInDerEinfahrt_data() {
        QTest::addColumn<int>("gleis");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<int>("erste");
        QTest::addColumn<QList<int>>("werte"); // the slot's whole capacity
        // A receiver entry manager keeps track 4's list from LNCV 52 with room for 8 entries, and
        // the bypass's list from LNCV 122 with room for 6. Of the 7 bypass entries only the first
        // 6 are stored and read back.
        QTest::newRow("track 4") << 4 << QStringList{"Lok 3", "Zugkat. 2"} << 52
                                 << QList<int>{3, 20002, 0, 0, 0, 0, 0, 0};
        QTest::newRow("bypass") << 11 << QStringList{"Lok 3", "Zugkat. 2"} << 122
                                << QList<int>{3, 20002, 0, 0, 0, 0};
        QTest::newRow("bypass of 7") << 11 << QStringList{"Lok 1", "Lok 2", "Lok 3", "Lok 4",
                                                          "Lok 5", "Lok 6", "Lok 7"}
                                     << 122 << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("track of 8") << 4 << QStringList{"Lok 1", "Lok 2", "Lok 3", "Lok 4",
                                                        "Lok 5", "Lok 6", "Lok 7", "alle Züge"}
                                    << 52 << QList<int>{1, 2, 3, 4, 5, 6, 7, 20000};
    }
    void loklisteInDerEinfahrt() {
        QFETCH(int, gleis);
        QFETCH(QStringList, liste);
        QFETCH(int, erste);
        QFETCH(QList<int>, werte);
        XYZelle& e = XY[2][2];
        // The words 20..127 are filled with 77 to stand for an older, longer list. The test can
        // then see unused entries zeroed while the neighbouring slot is left alone.
        for (int n = 20; n <= 127; ++n)
            e.LNCV[size_t(n)] = 77; // an older, longer list
        AktBhf = 3;
        AktGleis = int16_t(gleis);
        LokListe_speichern(liste);
        for (int i = 0; i < werte.size(); ++i)
            QCOMPARE(int(e.LNCV[size_t(erste + i)]), werte[i]);
        // For track 4, the next slot starts at 52 + 8 = 60 and must still hold 77. For the bypass,
        // 122 + 6 = 128 lies past the prefilled range, so it stays 0.
        QCOMPARE(int(e.LNCV[size_t(erste + werte.size())]), gleis == 11 ? 0 : 77); // the next slot stays
        QCOMPARE(LokListe_laden(), liste.mid(0, werte.size()));
        QCOMPARE(LokListe_Kapazitaet(3, gleis), int(werte.size()));
    }

    void loklisteLesenJeModul() {
        XY[2][2].LNCV[52] = 19999;
        XY[2][2].LNCV[53] = 0;
        XY[2][2].LNCV[54] = 20003;
        XY[2][2].LNCV[55] = -5;
        AktBhf = 3;
        AktGleis = 4;
        // From track 4's receiver list, 19999, 0 and -5 are not shown; only 20003 comes back, as
        // "Zugkat. 3".
        QCOMPARE(LokListe_laden(), QStringList{"Zugkat. 3"});
        // A controller as entry manager shows trains without transponder.
        XYZelle& u = uniHaupt(6, 6, 70, 21);
        einfahrmanager(3, 6, 6);
        u.LNCV[91] = 19999;
        u.LNCV[92] = 20000;
        QCOMPARE(LokListe_laden(), (QStringList{"Züge ohne ZIDO/QUENDo", "alle Züge"}));
        QCOMPARE(LokListe_Kapazitaet(3, 13), LokListeUniMax);
        LokListe_speichern({"Lok 8"});
        for (int n = 91; n <= 99; ++n)
            QCOMPARE(int(u.LNCV[size_t(n)]), n == 91 ? 8 : 0);
    }

    void ohneEinfahrmanager() {
        // With no entry manager position, storing must show one critical box and leave the old
        // manager's words untouched. Reading then gives an empty list and the capacity is 0.
        Bhf[3].EinfX = Bhf[3].EinfY = 0;
        const auto vorher = XY[2][2].LNCV;
        ScriptedMsgBox boxen({vbOK});
        AktBhf = 3;
        AktGleis = 4;
        LokListe_speichern({"Lok 3"});
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Achtung der Einfahrmanager ist noch nicht definiert!\r"
                                "  Die Lokliste kann noch nicht gespeichert werden! \r"
                                " Bitte legen Sie zuerst den Einfahrmanager an und \r"
                                "           versuchen Sie es dann nochmal. "));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
        QVERIFY(XY[2][2].LNCV == vorher);
        QCOMPARE(LokListe_laden(), QStringList());
        QCOMPARE(LokListe_Kapazitaet(3, 4), 0);
    }

    // Shortened and emptied lists come back as they were stored.
    void gekuerzteListenNachSpeichernUndLaden() {
        TempProgramFolder prog;
        QTemporaryDir ordner;
        Pfad = ordner.path() + QLatin1Char('/');
        File = QStringLiteral("kurz.zqv");
        // Each of the four lists is stored long, then shortened or emptied, before saving. The
        // load must reproduce the short states, with the emptied exit slot still owned by station
        // 3.
        const int16_t ein = route(3, 4, 1, {"W1 rot", "W2 rot", "W3 rot"}, QStringLiteral("Einfahrt"));
        const int16_t aus = route(3, 4, 2, {"W4 rot", "W5 rot"}, QStringLiteral("Ausfahrt"));
        route(3, 4, 1, {"W9 grün"});
        route(3, 4, 2, {});
        AktGleis = 4;
        LokListe_speichern({"Lok 1", "Lok 2", "Lok 3"});
        LokListe_speichern({"Lok 5"});
        AktGleis = 11;
        LokListe_speichern({"Lok 1", "Lok 2"});
        LokListe_speichern({});
        // No answers are scripted, and the test expects no box at all during save and load.
        ScriptedMsgBox boxen;
        QVERIFY(Save_plt());
        Projekt_Zuruecksetzen();
        loadTestCatalogueAndNewPlan();
        // The path and file are set again so that Load_plt reads the same file Save_plt wrote.
        Pfad = ordner.path() + QLatin1Char('/');
        File = QStringLiteral("kurz.zqv");
        QVERIFY(Load_plt());
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(Bhf[3].EinfFS[4], ein);
        QCOMPARE(zeilen(FS[size_t(ein)]), QStringList{"W9 grün"});
        QCOMPARE(FS[size_t(aus)].BhfNr, int16_t(3));
        QCOMPARE(zeilen(FS[size_t(aus)]), QStringList());
        AktBhf = 3;
        AktGleis = 4;
        QCOMPARE(LokListe_laden(), QStringList{"Lok 5"});
        AktGleis = 11;
        QCOMPARE(LokListe_laden(), QStringList());
    }
};

QTEST_MAIN(TestFSSlots)
#include "test_fsslots.moc"
