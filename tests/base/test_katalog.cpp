// The element catalogue: the reader on small catalogues, and the catalogue
// and pictures that ship with the program.

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "support/testsupport.h"

#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One catalogue line; names are quoted as in the shipped file.
QString satz(const QString& bild, const QString& name, int art, int palette, int gruppe, int textPos = 4) {
    return QStringLiteral("\"%1\", \"%2\", %3, %4, %5, %6, \"m_%1\"\r\n")
        .arg(bild, name)
        .arg(art)
        .arg(palette)
        .arg(gruppe)
        .arg(textPos);
}

// A catalogue of the delete tool, "Leer" and `anzahl` further entries of
// kinds 1, 2, ...; the first `palette` of them in the palette, and the
// `varianten` entries after those turned variants of kind 1.
QString katalog(int anzahl, int palette, int varianten, bool mitEnde = true) {
    QString t = satz(QStringLiteral("del.bmp"), QStringLiteral("Löschen"), -99, 0, 0);
    t += satz(QStringLiteral("leer.bmp"), QStringLiteral("Leer"), 0, 0, 0);
    for (int i = 0; i < anzahl; ++i) {
        const bool inPalette = i < palette;
        const bool variante = !inPalette && i < palette + varianten;
        t += satz(QStringLiteral("e%1.bmp").arg(i + 1), QStringLiteral("Element %1").arg(i + 1), i + 1,
                  inPalette ? 1 : 0, variante ? 1 : 0);
    }
    if (mitEnde) t += QStringLiteral("###\r\n");
    return t;
}

void ladeFixture() {
    ConfPfad = testDataFolder() + QStringLiteral("katalog_klein/");
    KatalogLadenDatei();
}

void ladeAusgeliefert() {
    ConfPfad = builtProgramFolder() + QStringLiteral("OV_Conf/");
    KatalogLadenDatei();
}

QList<int> bereich(int von, int bis) {
    QList<int> l;
    for (int a = von; a <= bis; ++a)
        l << a;
    return l;
}

QString praefix(const QString& monBild) {
    const qsizetype u = monBild.indexOf(u'_');
    return u < 0 ? QString() : monBild.left(u + 1);
}

// Elements that turning may change into one another without losing what
// the cell holds: the same kind of thing with the same links.
int drehKlasse(int art) {
    if (art <= 0) return art;
    if (art < 101) return 1;
    if (art < 600) return art / 100 * 100;
    if (art >= 800 && art <= 825) return 800;
    if (art == 830 || art == 832) return 830;
    if (art == 831 || art == 833) return 831;
    if (art == 840 || art == 841) return 840;
    return art;
}

} // namespace

class TestKatalog : public QObject {
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void fixtureRecords();
    void fixturePaletteAndRotationLists();
    void turning_data();
    void turning();
    void turningWithoutResolvableGroupIsRefused_data();
    void turningWithoutResolvableGroupIsRefused();
    void palettePlaces_data();
    void palettePlaces();
    void limits_data();
    void limits();
    void missingFile();
    void readAsNothingOrCut_data();
    void readAsNothingOrCut();

    void shippedEncoding();
    void shippedBasics();
    void shippedImportKinds();
    void shippedPictures();
    void shippedStatePictures_data();
    void shippedStatePictures();
    void shippedStatePicturePrefixesAreOwn();
    void shippedReceiverPairs();
    void shippedRotationGroups();
};

void TestKatalog::items_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("commas") << "a,b,c" << QStringList{"a", "b", "c"};
    QTest::newRow("blanks around items") << "  a ,\t b  " << QStringList{"a", "b"};
    QTest::newRow("quoted comma") << "\"Gerade, waagerecht\",1" << QStringList{"Gerade, waagerecht", "1"};
    QTest::newRow("quoted keeps blanks") << "\"  x \" , y" << QStringList{"  x ", "y"};
    QTest::newRow("line end ends an item") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("empty between commas") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("empty quoted at line end") << "a,\"\"\r\nb" << QStringList{"a", "", "b"};
    // A file from another system: CR alone and LF alone end an item as CR LF does.
    QTest::newRow("CR alone ends an item") << "a\rb, \"c d\"\re" << QStringList{"a", "b", "c d", "e"};
    QTest::newRow("LF alone ends an item") << "a\nb, \"c d\"\n" << QStringList{"a", "b", "c d"};
}

void TestKatalog::items() {
    QFETCH(QString, text);
    QFETCH(QStringList, erwartet);
    QCOMPARE(KatalogItems(text), erwartet);
}

void TestKatalog::fixtureRecords() {
    ladeFixture();
    QCOMPARE(ElementMax, 16); // the record after "###" is not read
    // A record spread over two lines, with a comma inside its quoted name.
    const ElementSatz& g = ElementKatalog[3];
    QCOMPARE(g.Bild, QStringLiteral("g_w.bmp"));
    QCOMPARE(g.Bezeichnung, QStringLiteral("Gerade, waagerecht"));
    QCOMPARE(g.ElementNr, int16_t(1));
    QCOMPARE(g.TextPos, int16_t(3));
    QCOMPARE(g.MonBild, QStringLiteral("m_g.bmp"));
    // One item a line.
    const ElementSatz& b = ElementKatalog[4];
    QCOMPARE(b.Bezeichnung, QStringLiteral("Bogen"));
    QCOMPARE(b.ElementNr, int16_t(5));
    QCOMPARE(b.TextPos, int16_t(8));
    QCOMPARE(b.MonBild, QStringLiteral("m_b.bmp"));
    // Windows-1252 text and an empty live-view picture.
    QCOMPARE(ElementKatalog[1].Bezeichnung, QStringLiteral("Löschen"));
    QCOMPARE(ElementKatalog[1].MonBild, QString());
    QCOMPARE(ElementKatalog[9].Bezeichnung, QStringLiteral("Empfänger"));

    QCOMPARE(LeerIDX, 2);
    QCOMPARE(LeerZelle.ElementIDX, int16_t(2));
    QCOMPARE(LeerZelle.BETR, int16_t(-1));
    QCOMPARE(LeerZelle.ArtNr, 0);

    QCOMPARE(ElementKatalog[9].LNCVAnz, int16_t(128));
    QCOMPARE(ElementKatalog[10].LNCVAnz, int16_t(128));
    QCOMPARE(ElementKatalog[11].LNCVAnz, int16_t(460));
    QCOMPARE(ElementKatalog[7].LNCVAnz, int16_t(0));
    // Entries beyond the last one read are empty.
    QCOMPARE(ElementKatalog[17].Bild, QString());
}

void TestKatalog::fixturePaletteAndRotationLists() {
    ladeFixture();
    // Nine palette entries: the ninth starts a second row.
    QCOMPARE(PalettenAnz, 9);
    const QList<int> reihe0{0, 1, 3, 4, 6, 7, 9, 11};
    for (int s = 0; s < 8; ++s)
        QCOMPARE(int(PalettenMap[s][0]), reihe0[s]);
    QCOMPARE(int(PalettenMap[0][1]), 13);
    QCOMPARE(int(PalettenMap[1][1]), 0);

    auto liste = [](int i) {
        QList<int> l;
        for (int16_t v : ElementKatalog[i].DrehListe)
            l << v;
        return l.mid(0, l.indexOf(-99));
    };
    QCOMPARE(liste(3), QList<int>({3, 5, 12})); // variants in file order, wherever they stand
    QCOMPARE(liste(4), QList<int>({4, 8}));
    QCOMPARE(liste(6), QList<int>({6})); // nobody turns into the crossing
    QCOMPARE(ElementKatalog[6].DrehListe[20], int16_t(-99));
}

void TestKatalog::turning_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("folge");
    QTest::newRow("head through its variants") << 3 << QList<int>{5, 12, 3};
    QTest::newRow("from a variant") << 12 << QList<int>{3, 5};
    QTest::newRow("group of two") << 9 << QList<int>{10, 9};
    QTest::newRow("empty group turns into itself") << 6 << QList<int>{6, 6};
}

void TestKatalog::turning() {
    ladeFixture();
    QFETCH(int, start);
    QFETCH(QList<int>, folge);
    int k = start;
    for (int erwartet : folge) {
        k = naechsteDrehung(k);
        QCOMPARE(k, erwartet);
    }
}

void TestKatalog::turningWithoutResolvableGroupIsRefused_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("group kind without entry") << 14;
    QTest::newRow("head outside the palette has no list") << 15;
    QTest::newRow("variant of a head outside the palette") << 16;
    QTest::newRow("index beyond the catalogue") << 17;
}

void TestKatalog::turningWithoutResolvableGroupIsRefused() {
    ladeFixture();
    QFETCH(int, index);
    QVERIFY_THROWS_EXCEPTION(Laufzeitfehler, naechsteDrehung(index));
}

void TestKatalog::palettePlaces_data() {
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("zeile");
    QTest::newRow("8 fill one row") << 8 << 7 << 0;
    QTest::newRow("9 start a second row") << 9 << 0 << 1;
    QTest::newRow("48 fill six rows") << 48 << 7 << 5;
}

void TestKatalog::palettePlaces() {
    QFETCH(int, palette);
    QFETCH(int, spalte);
    QFETCH(int, zeile);
    KatalogLesen(katalog(palette, palette, 0));
    QCOMPARE(PalettenAnz, palette);
    // The last palette entry is the last catalogue entry.
    QCOMPARE(int(PalettenMap[spalte][zeile]), ElementMax);
    if (zeile == 0) QCOMPARE(int(PalettenMap[0][1]), 0);
}

void TestKatalog::limits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fehler");
    // Two fixed entries plus the generated ones.
    QTest::newRow("101 records") << katalog(99, 0, 0) << false;
    QTest::newRow("102 records") << katalog(100, 0, 0) << true;
    QTest::newRow("48 palette entries") << katalog(60, 48, 0) << false;
    QTest::newRow("49 palette entries") << katalog(60, 49, 0) << true;
    QTest::newRow("20 variants") << katalog(30, 1, 20) << false;
    QTest::newRow("21 variants") << katalog(30, 1, 21) << true;
    QTest::newRow("no end mark") << katalog(3, 1, 0, false) << true;
}

void TestKatalog::limits() {
    QFETCH(QString, text);
    QFETCH(bool, fehler);
    if (fehler) {
        QVERIFY_THROWS_EXCEPTION(Laufzeitfehler, KatalogLesen(text));
        return;
    }
    KatalogLesen(text);
    QCOMPARE(ElementKatalog[ElementMax].Bild, QStringLiteral("e%1.bmp").arg(ElementMax - 1));
    // A full rotation list ends on its last variant and turns back to the head.
    const ElementSatz& kopf = ElementKatalog[2];
    if (kopf.InPalette == 1 && kopf.DrehListe[20] != -99) QCOMPARE(naechsteDrehung(kopf.DrehListe[20]), 2);
}

void TestKatalog::missingFile() {
    QTemporaryDir leer;
    ConfPfad = leer.path() + QLatin1Char('/');
    try {
        KatalogLadenDatei();
        QFAIL("a missing catalogue must fail");
    } catch (const Laufzeitfehler& f) {
        QCOMPARE(f.Nummer, Fehlernummer::DateiNichtGefunden);
    }
}

void TestKatalog::readAsNothingOrCut_data() {
    // The catalogue file of the delete tool, "Leer" and three elements, as
    // its bytes (Windows-1252, CR LF), whole, emptied, cut or damaged.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("fehler"); // the failure, after the file's full name; "": read whole
    const QByteArray ganz = toCp1252(katalog(3, 1, 0));
    const QString nichts = QStringLiteral(" enthält keine Elemente.");
    const QString offen = QStringLiteral(" ist unvollständig, ihre Endmarke \"###\" fehlt.");
    QTest::newRow("whole") << ganz << QString();
    QTest::newRow("whole, LF") << QByteArray(ganz).replace("\r\n", "\n") << QString();
    QTest::newRow("whole, CR") << QByteArray(ganz).replace("\r\n", "\r") << QString();
    QTest::newRow("whole, UTF-8 with its byte order mark")
        << QByteArray("\xEF\xBB\xBF") + katalog(3, 1, 0).toUtf8() << QString();
    QTest::newRow("empty") << QByteArray() << nichts;
    QTest::newRow("blank lines") << QByteArray("\r\n \r\n\r\n") << nichts;
    QTest::newRow("only the end mark") << QByteArray("###\r\n") << nichts;
    QTest::newRow("blank lines and the end mark") << QByteArray("\r\n\r\n###") << nichts;
    QTest::newRow("cut at a line end") << ganz.left(ganz.indexOf("###")) << offen;
    QTest::newRow("cut at a line end, LF")
        << QByteArray(ganz.left(ganz.indexOf("###"))).replace("\r\n", "\n") << offen;
    QTest::newRow("cut after the first record") << ganz.left(ganz.indexOf("\r\n") + 2) << offen;
    QTest::newRow("cut inside a record") << ganz.left(ganz.indexOf("e2.bmp") + 3) << offen;
    QTest::newRow("cut inside the end mark") << ganz.left(ganz.indexOf("###") + 2) << offen;
    QTest::newRow("no text") << QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04\0\0", 12) << offen;
}

void TestKatalog::readAsNothingOrCut() {
    // The program's own catalogue read as nothing, or cut short, is a
    // failure of the start-up step that names the file; a whole one reads
    // alike whatever its line ends.
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, fehler);
    QTemporaryDir ordner;
    ConfPfad = ordner.path() + QLatin1Char('/');
    QFile f(ConfPfad + QStringLiteral("Elemente.cfg"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
    f.close();
    if (fehler.isEmpty()) {
        KatalogLadenDatei();
        QCOMPARE(ElementMax, 4);
        QCOMPARE(ElementKatalog[0].Bild, QStringLiteral("del.bmp"));
        QCOMPARE(ElementKatalog[0].Bezeichnung, QStringLiteral("Löschen"));
        QCOMPARE(LeerIDX, 1);
        QCOMPARE(ElementKatalog[4].MonBild, QStringLiteral("m_e3.bmp"));
        return;
    }
    try {
        KatalogLadenDatei();
        QFAIL("a catalogue read as nothing or cut short must fail");
    } catch (const Laufzeitfehler& e) {
        QCOMPARE(e.Nummer, Fehlernummer::DateiEnde);
        QVERIFY2(e.Text.contains(ConfPfad + QStringLiteral("Elemente.cfg") + fehler), qPrintable(e.Text));
    }
}

void TestKatalog::shippedEncoding() {
    QFile f(builtProgramFolder() + QStringLiteral("OV_Conf/Elemente.cfg"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    QVERIFY(!roh.isEmpty());
    QCOMPARE(roh.count('\n'), roh.count("\r\n"));
    QVERIFY(roh.contains("L\xF6schen")); // Windows-1252, not UTF-8
    QVERIFY(!roh.contains("\xC3"));
    QVERIFY(fromCp1252(roh).contains(QStringLiteral("Empfänger")));
}

void TestKatalog::shippedBasics() {
    ladeAusgeliefert();
    QCOMPARE(ElementKatalog[1].ElementNr, int16_t(-99));
    // After a new plan a click acts with entry 0: it must place nothing.
    QCOMPARE(ElementKatalog[0].ElementNr, int16_t(-1));
    QVERIFY(LeerIDX >= 0 && LeerIDX <= ElementMax);
    QCOMPARE(ElementKatalog[LeerIDX].Bezeichnung, QStringLiteral("Leer"));
    QCOMPARE(ElementKatalog[LeerIDX].InPalette, int16_t(0));

    QSet<int> arten;
    for (int i = 0; i <= ElementMax; ++i) {
        const ElementSatz& e = ElementKatalog[i];
        // The project file stores a cell's kind: each kind names one entry.
        QVERIFY2(!arten.contains(e.ElementNr), qPrintable(QStringLiteral("kind %1 twice").arg(e.ElementNr)));
        arten.insert(e.ElementNr);
        const int erwartet = e.ElementNr >= 800 && e.ElementNr <= 839   ? 128
                             : e.ElementNr == 840 || e.ElementNr == 841 ? 460
                                                                        : 0;
        QCOMPARE(e.LNCVAnz, int16_t(erwartet));
        QVERIFY(e.TextPos >= 0 && e.TextPos <= 9);
        QVERIFY(!e.Bezeichnung.isEmpty());
    }
}

void TestKatalog::shippedImportKinds() {
    ladeAusgeliefert();
    QList<int> arten{-99, 9};
    for (int a = 1; a <= 20; ++a)
        if (a != 13) arten << a;
    for (int a = 101; a <= 110; ++a)
        arten << a;
    arten << 201 << 202 << 203 << 301 << 302;
    for (int a : {501, 511, 521, 531, 541, 551})
        arten << a << a + 1;
    for (int a = 800; a <= 825; ++a)
        arten << a;
    arten << 830 << 831 << 832 << 833 << 840 << 841;
    for (int a : arten)
        QVERIFY2(katalogIndex(a) >= 0, qPrintable(QStringLiteral("kind %1 missing").arg(a)));
}

void TestKatalog::shippedPictures() {
    ladeAusgeliefert();
    auto pruefe = [](const QString& name, QSize groesse) {
        QImageReader r(ConfPfad + name);
        QVERIFY2(r.canRead(), qPrintable(name + QStringLiteral(" is missing or unreadable")));
        QCOMPARE(r.size(), groesse);
    };
    const QSize plan(84, 54), monitor(40, 25);
    for (int i = 0; i <= ElementMax; ++i) {
        const ElementSatz& e = ElementKatalog[i];
        pruefe(e.Bild, plan);
        // The blink of a module under work cuts the name at its first ".".
        if (e.ElementNr >= 800) pruefe(e.Bild.section(u'.', 0, 0) + QStringLiteral("_ausw.bmp"), plan);
        if (e.ElementNr > 0) QVERIFY2(!e.MonBild.isEmpty(), qPrintable(e.Bezeichnung));
        if (!e.MonBild.isEmpty()) pruefe(e.MonBild, monitor);
    }
}

// What the live view shows for a switchable element, from the states of its
// addresses: one picture for each state combination, named by the prefix of
// the live-view picture and the letters of the states ("r" red, "g" green);
// "" stands for the live-view picture itself. Each must be there in the live
// view's size, and pictures of different aspects must not look alike.
// Pictures grouped together show one aspect.
void TestKatalog::shippedStatePictures_data() {
    QTest::addColumn<QList<int>>("arten");
    QTest::addColumn<QList<QStringList>>("aspekte");
    const QList<QStringList> einAntrieb{{""}, {"g"}};
    const QList<QStringList> zweiAntriebe{{"rr"}, {"rg"}, {"gr"}, {"gg"}};
    QTest::newRow("turnouts 101-199") << bereich(101, 199) << einAntrieb;
    QTest::newRow("double slips 201-299") << bereich(201, 299) << zweiAntriebe;
    QTest::newRow("two addresses 301-399") << bereich(301, 399) << zweiAntriebe;
    QTest::newRow("one address 501, 502, 541-552")
        << (QList<int>{501, 502, 541, 542, 551, 552}) << einAntrieb;
    // Without the first address's "go" both states show stop.
    QTest::newRow("511, 512") << (QList<int>{511, 512}) << QList<QStringList>{{"", "rr"}, {"gr"}, {"gg"}};
    QTest::newRow("521, 522") << (QList<int>{521, 522}) << QList<QStringList>{{""}, {"gr"}, {"rg"}};
    QTest::newRow("531, 532") << (QList<int>{531, 532})
                              << QList<QStringList>{{""}, {"rrg"}, {"grr"}, {"ggr"}};
}

void TestKatalog::shippedStatePictures() {
    QFETCH(QList<int>, arten);
    QFETCH(QList<QStringList>, aspekte);
    ladeAusgeliefert();
    int elemente = 0;
    for (int i = 0; i <= ElementMax; ++i) {
        const ElementSatz& e = ElementKatalog[i];
        if (!arten.contains(e.ElementNr)) continue;
        ++elemente;
        struct Gesehen {
            QString name;
            QImage bild;
            qsizetype aspekt;
        };
        QList<Gesehen> gesehen;
        for (qsizetype a = 0; a < aspekte.size(); ++a)
            for (const QString& z : aspekte[a]) {
                const QString name =
                    z.isEmpty() ? e.MonBild : praefix(e.MonBild) + z + QStringLiteral(".bmp");
                const QImage bild(ConfPfad + name);
                QVERIFY2(!bild.isNull(), qPrintable(name + QStringLiteral(" is missing or unreadable")));
                QCOMPARE(bild.size(), QSize(40, 25));
                for (const Gesehen& g : gesehen)
                    QVERIFY2(g.aspekt == a || g.bild != bild,
                             qPrintable(name + QStringLiteral(" looks like ") + g.name));
                gesehen.append({name, bild, a});
            }
    }
    QVERIFY(elemente > 0); // the catalogue has elements of these kinds
}

// Two switchable elements with one prefix would show each other's state
// pictures.
void TestKatalog::shippedStatePicturePrefixesAreOwn() {
    ladeAusgeliefert();
    QSet<QString> praefixe;
    for (int i = 0; i <= ElementMax; ++i) {
        const ElementSatz& e = ElementKatalog[i];
        if (e.ElementNr < 101 || e.ElementNr > 599 || e.MonBild.isEmpty()) continue;
        const QString p = praefix(e.MonBild);
        QVERIFY2(!p.isEmpty() && !praefixe.contains(p), qPrintable(e.MonBild));
        praefixe.insert(p);
    }
}

void TestKatalog::shippedReceiverPairs() {
    ladeAusgeliefert();
    for (int k = 800; k <= 824; k += 2) {
        const int gerade = katalogIndex(k), ungerade = katalogIndex(k + 1);
        QVERIFY(gerade >= 0 && ungerade >= 0);
        QCOMPARE(ElementKatalog[gerade].InPalette, int16_t(1));
        QCOMPARE(ElementKatalog[ungerade].DrehGruppe, int16_t(k));
        QCOMPARE(naechsteDrehung(gerade), ungerade);
        QCOMPARE(naechsteDrehung(ungerade), gerade);
        // The twin shows the sensors the other way round: another picture.
        QImage a(ConfPfad + ElementKatalog[gerade].Bild), b(ConfPfad + ElementKatalog[ungerade].Bild);
        QVERIFY(!a.isNull() && !b.isNull());
        QVERIFY2(a != b, qPrintable(QStringLiteral("twins %1/%2 look alike").arg(k).arg(k + 1)));
    }
}

void TestKatalog::shippedRotationGroups() {
    ladeAusgeliefert();
    for (int i = 0; i <= ElementMax; ++i) {
        const ElementSatz& e = ElementKatalog[i];
        if (i == LeerIDX) continue;
        // Every element can be turned, and turning goes round to where it
        // started, passing only elements of its own sort.
        QSet<int> besucht;
        int k = i;
        do {
            besucht.insert(k);
            k = naechsteDrehung(k);
            QCOMPARE(drehKlasse(ElementKatalog[k].ElementNr), drehKlasse(e.ElementNr));
        } while (k != i && besucht.size() <= DREHLISTE_MAX + 1);
        QVERIFY2(k == i, qPrintable(e.Bezeichnung));
        if (e.InPalette == 1) {
            int mitglieder = 1;
            for (int j = 0; j <= ElementMax; ++j)
                mitglieder += ElementKatalog[j].DrehGruppe == e.ElementNr ? 1 : 0;
            QCOMPARE(besucht.size(), mitglieder);
        }
    }
}

QTEST_MAIN(TestKatalog)
#include "test_katalog.moc"
