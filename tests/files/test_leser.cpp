// Every reader of the program against the files a text editor writes: the
// same file saved as UTF-8 with and without a byte order mark, with line
// ends LF or CR alone, a byte order mark over Windows-1252 bytes, the
// program's own Windows-1252 bytes that happen to form UTF-8, no line end
// after the last line, blanks at a line's end, a number too large for its
// field, a negative one where the field cannot be, text in a number field,
// an unknown key, and references to what the file does not hold. Each row
// says what the reader keeps and what it tells, and in which box.
#include "dateifixture.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/pfade.h"
#include "files/konfig.h"
#include "files/lncvdatei.h"
#include "files/ovedit.h"
#include "files/ovfs.h"
#include "files/projekt.h"
#include "loconet/schnittstelle.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"

#include <QtTest>

namespace {
QString n(int v) {
    return QString::number(v);
}

int art(int x, int y) {
    return ElementKatalog[size_t(XY[size_t(x)][size_t(y)].ElementIDX)].ElementNr;
}

QString befehle(int r, int seite) {
    QStringList b;
    for (const int16_t v : OVFS[size_t(r)].Mag[size_t(seite)])
        if (v != 0) b << n(v);
    return b.join(QLatin1Char(','));
}

const QByteArray Marke("\xEF\xBB\xBF");

// The box a reader tells in: the action that read the file. The element
// list is read by the start-up, which ends at a fault of it.
QString titelVon(const QString& leser) {
    if (leser == QStringLiteral("Anlage") || leser == QStringLiteral("Moduldatei"))
        return QStringLiteral("Anlage laden");
    if (leser == QStringLiteral("Vestrum.CFG")) return QStringLiteral("Einstellungen");
    if (leser.startsWith(QStringLiteral("Stellpult"))) return QStringLiteral("Daten importieren");
    if (leser.startsWith(QStringLiteral("Fahrstraßen"))) return QStringLiteral("Orta Velo - Fahrstraßen");
    return QStringLiteral("--- Programmfehler ---");
}

// Every byte beyond ASCII as "_": the program's file, so that a row can put
// the bytes it wants into a file that is otherwise plain ASCII.
QByteArray nurAscii(QByteArray b) {
    for (char& c : b)
        if (static_cast<unsigned char>(c) >= 0x80) c = '_';
    return b;
}
} // namespace

class TestLeser : public QObject {
    Q_OBJECT
private slots:
    void init();
    void leserUndEingaben_data();
    void leserUndEingaben();
    void eigeneDateiMitUtf8Folgen_data();
    void eigeneDateiMitUtf8Folgen();

private:
    // The reader's file in the fixture folder, and the file it starts from.
    QString datei(const QString& leser) const;
    QByteArray vorlage(const QString& leser);
    // Reads the file as the program does; the boxes it showed.
    QList<ShownBox> lesen(const QString& leser);
    // What the reader kept, as "name=value" pairs.
    QString behalten(const QString& leser) const;
    // The program's own save of what it kept, read again: what the reading
    // tells then ("": nothing).
    void speichernUndWiederLesen(const QString& leser, const QString& meldung = {});

    std::unique_ptr<TempProgramFolder> m_prog;
    std::unique_ptr<QTemporaryDir> m_ordner;
    bool m_konfigGanz = false; // what Load_conf answered
};

void TestLeser::init() {
    m_prog = std::make_unique<TempProgramFolder>();
    m_ordner = std::make_unique<QTemporaryDir>();
    ProgVersion = QStringLiteral("1.0.0");
    loadTestCatalogueAndNewPlan();
    OVFS_Zuruecksetzen();
    for (auto& r : OVFS)
        r.Mag[0][0] = 55; // commands of an earlier import
}

QString TestLeser::datei(const QString& leser) const {
    const QString o = m_ordner->path() + QLatin1Char('/');
    if (leser == QStringLiteral("Anlage")) return o + QStringLiteral("anlage.zqv");
    if (leser == QStringLiteral("Moduldatei")) return o + QStringLiteral("45260_12.lcv");
    if (leser == QStringLiteral("Vestrum.CFG")) return KonfigDatei();
    if (leser == QStringLiteral("Stellpult")) return o + QStringLiteral("anlage.plt");
    if (leser == QStringLiteral("Stellpultmodul")) return o + QStringLiteral("45890_204.LCV");
    if (leser == QStringLiteral("Fahrstraßen")) return o + QStringLiteral("fahrstr.plt");
    if (leser == QStringLiteral("Fahrstraßenmodul")) return o + QStringLiteral("45900_1.lcv");
    return o + QStringLiteral("Elemente.cfg");
}

QByteArray TestLeser::vorlage(const QString& leser) {
    const QString o = m_ordner->path() + QLatin1Char('/');
    if (leser == QStringLiteral("Anlage") || leser == QStringLiteral("Moduldatei")) {
        ordnerKopieren(testDataFolder() + QStringLiteral("golden"), o);
    } else if (leser.startsWith(QStringLiteral("Stellpult")) ||
               leser.startsWith(QStringLiteral("Fahrstraßen"))) {
        ordnerKopieren(testDataFolder() + QStringLiteral("ovimport"), o);
        if (leser.startsWith(QStringLiteral("Fahrstraßen"))) {
            // Without the line the import files leave out for its too few fields.
            const QString plt = datei(QStringLiteral("Fahrstraßen"));
            QByteArray b = dateiInhalt(plt);
            b.replace("FS_R\xfc"
                      "ckmeldeadressen: 4, 9\r\n",
                      "");
            if (leser == QStringLiteral("Fahrstraßen")) return b;
            dateiSchreiben(plt, b);
        }
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        ComPort = 12;
        StartHilfe = 1;
        MainWinState = 0;
        MainWinLeft = 120;
        Pfad = QStringLiteral("/home/bahn/Anlage Süd/");
        File = QStringLiteral("Köln.zqv");
        LocoNetModusBefehl = QStringLiteral("LNMD:1234");
        return konfigText();
    } else {
        return dateiInhalt(builtProgramFolder() + QStringLiteral("OV_Conf/Elemente.cfg"));
    }
    return dateiInhalt(datei(leser));
}

QList<ShownBox> TestLeser::lesen(const QString& leser) {
    ScriptedMsgBox boxen;
    boxen.answerTheRestWithDefaults();
    const QString o = m_ordner->path() + QLatin1Char('/');
    if (leser == QStringLiteral("Anlage") || leser == QStringLiteral("Moduldatei")) {
        Projekt_laden(o, QStringLiteral("anlage.zqv"));
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        ComPort = 0;
        StartHilfe = 0;
        MainWinLeft = 0;
        Pfad.clear();
        File.clear();
        LocoNetModusBefehl = QStringLiteral("LNMD:4C6E");
        m_konfigGanz = Load_conf();
    } else if (leser.startsWith(QStringLiteral("Stellpult"))) {
        OV_Edit_importieren(o, QStringLiteral("anlage.plt"));
    } else if (leser.startsWith(QStringLiteral("Fahrstraßen"))) {
        OVFS_Datei_lesen(datei(QStringLiteral("Fahrstraßen")));
    } else {
        // The start-up reads the list and reports a failure with its place.
        ConfPfad = o;
        abgesichert(QStringLiteral("Start"), [] { KatalogLadenDatei(); });
    }
    return boxen.shown();
}

QString TestLeser::behalten(const QString& leser) const {
    QStringList b;
    if (leser == QStringLiteral("Anlage") || leser == QStringLiteral("Moduldatei")) {
        b << QStringLiteral("bahnhof3=") + Bhf[3].Name << QStringLiteral("befehl=") + FS[1].MagBfl[1]
          << QStringLiteral("adr21=") + n(XY[2][1].ADR1) << QStringLiteral("bhf54=") + n(XY[5][4].BhfIDX)
          << QStringLiteral("label21=") + Pult().cell(1, 2).text
          << QStringLiteral("ausf3=") + n(Bhf[3].AusfFS[2]) << QStringLiteral("fs12=") + FS[12].MagBfl[5]
          << QStringLiteral("lncv5=") + n(XY[3][1].LNCV[5])
          << QStringLiteral("lncv17=") + n(XY[3][1].LNCV[17])
          << QStringLiteral("lncv127=") + n(XY[3][1].LNCV[127])
          << QStringLiteral("modul54=") + n(XY[5][4].LNCV[0]) << QStringLiteral("art31=") + n(XY[3][1].ArtNr);
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        b << QStringLiteral("port=") + n(ComPort) << QStringLiteral("hilfe=") + n(StartHilfe)
          << QStringLiteral("links=") + n(MainWinLeft) << QStringLiteral("pfad=") + Pfad
          << QStringLiteral("file=") + File << QStringLiteral("modus=") + LocoNetModusBefehl;
    } else if (leser.startsWith(QStringLiteral("Stellpult"))) {
        b << QStringLiteral("plan=") + n(DimensionenX) + QLatin1Char('x') + n(DimensionenY);
        for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}})
            b << QStringLiteral("e%1%2=").arg(x).arg(y) + n(art(x, y));
        b << QStringLiteral("adr42=") + n(XY[4][2].ADR1) + QLatin1Char(',') + n(XY[4][2].ADR2) +
                 QLatin1Char(',') + n(XY[4][2].ADR3);
    } else if (leser.startsWith(QStringLiteral("Fahrstraßen"))) {
        b << QStringLiteral("tag=") + n(PultProgTag);
        for (int r = 1; r <= 3; ++r)
            b << QStringLiteral("name%1=").arg(r) + OVFS[size_t(r)].Name
              << QStringLiteral("rm%1=").arg(r) + n(OVFS[size_t(r)].RM[0]) + QLatin1Char(',') +
                     n(OVFS[size_t(r)].RM[1])
              << QStringLiteral("befehle%1=").arg(r) + befehle(r, 0);
    } else {
        b << QStringLiteral("elemente=") + n(ElementMax)
          << QStringLiteral("name1=") + ElementKatalog[1].Bezeichnung
          << QStringLiteral("nr3=") + n(ElementKatalog[3].ElementNr)
          << QStringLiteral("letztes=") + ElementKatalog[size_t(ElementMax)].Bezeichnung
          << QStringLiteral("ganz=") + n(!KatalogDefekt);
    }
    return b.join(QStringLiteral(" | "));
}

void TestLeser::speichernUndWiederLesen(const QString& leser, const QString& meldung) {
    const QString vorher = behalten(leser);
    if (leser == QStringLiteral("Anlage") || leser == QStringLiteral("Moduldatei")) {
        QVERIFY(Save_plt());
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        QVERIFY(Save_conf());
    } else {
        return; // the program writes no such file
    }
    const QList<ShownBox> boxen = lesen(leser);
    QCOMPARE(boxen.size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) QVERIFY2(boxen[0].text.contains(meldung), qPrintable(boxen[0].text));
    QCOMPARE(behalten(leser), vorher);
}

void TestLeser::leserUndEingaben_data() {
    QTest::addColumn<QString>("leser");
    // "": as the program writes it; "utf8", "utf8ohne", "marke", "lf", "cr",
    // "utf8lf" as an editor saves it (line ends LF or CR alone); "ascii"
    // every byte beyond ASCII made "_" (and what the row puts in written as
    // the program writes it); "ohneEnde" without the line end (or the "; ")
    // after its last line.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("ersetzen"); // then this text of the file …
    QTest::addColumn<QByteArray>("durch");    // … replaced by this
    QTest::addColumn<QString>("meldung");     // what the one box says ("%1": the file); "": none
    QTest::addColumn<QStringList>("anders");  // what it keeps otherwise than from the file as written
    QTest::addColumn<QString>("nachher");     // what reading the program's save of it tells

    const QStringList leser{"Anlage",         "Moduldatei",  "Vestrum.CFG",      "Stellpult",
                            "Stellpultmodul", "Fahrstraßen", "Fahrstraßenmodul", "Elementliste"};
    // Saved again by an editor: the same file.
    for (const QString& l : leser)
        for (const auto& [form, name] : {std::pair{"utf8", "UTF-8 mit Byte-Order-Mark"},
                                         {"utf8ohne", "UTF-8 ohne Byte-Order-Mark"},
                                         {"marke", "Byte-Order-Mark vor Windows-1252"},
                                         {"lf", "Zeilenenden LF"},
                                         {"cr", "Zeilenenden CR"},
                                         {"utf8lf", "UTF-8 mit Byte-Order-Mark, Zeilenenden LF"}})
            QTest::addRow("%s, %s", qPrintable(l), name)
                << l << form << QByteArray() << QByteArray() << QString() << QStringList() << QString();

    const auto zeile = [](const char* datei, int nr, const char* text) {
        return QStringLiteral("Datei %1, Zeile ") + n(nr) + QStringLiteral(": ") + QString::fromUtf8(text) +
               QStringLiteral("; ") + QString::fromUtf8(datei);
    };
    const auto hinweis = [](int nr, const char* text) {
        return QStringLiteral("Datei %1, Zeile ") + n(nr) + QStringLiteral(": ") + QString::fromUtf8(text);
    };
    const char* nichtZeile = "die Zeile wird nicht übernommen.";
    const char* nichtWert = "der Wert wird nicht übernommen.";

    // The project file.
    QTest::newRow("Anlage, Überlauf")
        << "Anlage"
        << "" << QByteArray("XY_ADR1: 2, 1, 12") << QByteArray("XY_ADR1: 2, 1, 99999999999")
        << zeile(nichtZeile, 18, "XY_ADR1 99999999999 außerhalb von 0 bis 32767")
        << QStringList{"adr21=0", "label21="} << QString();
    QTest::newRow("Anlage, negativ") << "Anlage"
                                     << "" << QByteArray("XY_ADR1: 2, 1, 12")
                                     << QByteArray("XY_ADR1: 2, 1, -12")
                                     << zeile(nichtZeile, 18, "XY_ADR1 -12 außerhalb von 0 bis 32767")
                                     << QStringList{"adr21=0", "label21="} << QString();
    // A turnout's address of every width: its label in the plan is the
    // address, 0 none.
    for (const int adr : {0, 1, 4095, 4096, 32767}) {
        const QByteArray a = QByteArray::number(adr);
        QTest::addRow("Anlage, Weichenadresse %d", adr)
            << "Anlage"
            << "" << QByteArray("XY_ADR1: 2, 1, 12") << QByteArray("XY_ADR1: 2, 1, ") + a << QString()
            << QStringList{"adr21=" + QString::number(adr),
                           "label21=" + (adr > 0 ? QString::number(adr) : QString())}
            << QString();
    }
    // The format's readers pass over a key they do not list.
    QTest::newRow("Anlage, unbekannter Schlüssel")
        << "Anlage"
        << "" << QByteArray("Bhf_Anz: 2\r\n") << QByteArray("Bhf_Anz: 2\r\nBhf_Neu: 1\r\n") << QString()
        << QStringList() << QString();
    QTest::newRow("Anlage, Zeile ohne Doppelpunkt")
        << "Anlage"
        << "" << QByteArray("Bhf_Anz: 2\r\n") << QByteArray("Bhf_Anz: 2\r\nBhf_Neu 1\r\n")
        << "In der Datei %1 wurden Zeilen ohne \":\" übergangen: Zeile 66." << QStringList() << QString();
    // A number field read as its leading number, and told so; blanks
    // between digits belong to the number.
    QTest::newRow("Anlage, Text hinter der Zahl")
        << "Anlage"
        << "" << QByteArray("XY_ADR1: 2, 1, 12") << QByteArray("XY_ADR1: 2, 1, 12x")
        << hinweis(18, "XY_ADR1 \"12x\" ist keine Zahl; übernommen wird 12.") << QStringList() << QString();
    QTest::newRow("Anlage, Text statt Zahl")
        << "Anlage"
        << "" << QByteArray("XY_ADR1: 2, 1, 12") << QByteArray("XY_ADR1: 2, 1, acht")
        << hinweis(18, "XY_ADR1 \"acht\" ist keine Zahl; übernommen wird 0.")
        << QStringList{"adr21=0", "label21="} << QString();
    QTest::newRow("Anlage, Leerzeichen zwischen den Ziffern")
        << "Anlage"
        << "" << QByteArray("XY_ADR1: 2, 1, 12") << QByteArray("XY_ADR1: 2, 1, 1 2") << QString()
        << QStringList() << QString();
    QTest::newRow("Anlage, Text hinter einer Stationszahl")
        << "Anlage"
        << "" << QByteArray("Bhf_GleisX: 3,  0  ,") << QByteArray("Bhf_GleisX: 3,  0x  ,")
        << hinweis(72, "Planspalte \"0x\" ist keine Zahl; übernommen wird 0.") << QStringList() << QString();
    // An article that no module has names the module file of every save:
    // told at every load until the cell gets a module's article.
    QTest::newRow("Anlage, Artikelnummer mit Text")
        << "Anlage"
        << "" << QByteArray("XY_ArtNr: 3, 1, 45260") << QByteArray("XY_ArtNr: 3, 1, 4526x")
        << hinweis(26, "XY_ArtNr \"4526x\" ist keine Artikelnummer eines Moduls (4499, 45160, 45170, 45250, "
                       "45260, 45270, 45280, 45380, 45390); übernommen wird 4526.")
        << QStringList{"art31=4526"} << "XY_ArtNr \"4526\" ist keine Artikelnummer eines Moduls";
    QTest::newRow("Anlage, Artikelnummer eines Moduls mit Text")
        << "Anlage"
        << "" << QByteArray("XY_ArtNr: 3, 1, 45260") << QByteArray("XY_ArtNr: 3, 1, 45260x")
        << hinweis(26, "XY_ArtNr \"45260x\" ist keine Zahl; übernommen wird 45260.") << QStringList()
        << QString();
    // Blanks an editor left at the end of a line belong to no value.
    QTest::newRow("Anlage, Leerzeichen und Tab am Zeilenende")
        << "Anlage"
        << "" << QByteArray("XY_ADR1: 2, 1, 12\r\n") << QByteArray("XY_ADR1: 2, 1, 12 \t \r\n") << QString()
        << QStringList() << QString();
    QTest::newRow("Anlage, Leerzeichen und Tab hinter dem Namen einer Moduldatei")
        << "Anlage"
        << "" << QByteArray("45260_12.lcv\r\n") << QByteArray("45260_12.lcv \t\r\n") << QString()
        << QStringList() << QString();
    // The last line is read whole; the file may have been cut there.
    QTest::newRow("Anlage, ohne Zeilenende")
        << "Anlage"
        << "ohneEnde" << QByteArray() << QByteArray()
        << "Die Datei %1 ist unvollständig: die letzte Zeile (Zeile 81) endet ohne Zeilenende, sie kann "
           "abgeschnitten sein. Was sie enthält, wurde geladen."
        << QStringList() << QString();
    // The program's own bytes that form UTF-8 ("Ø—" is D8 97): written with
    // the mark in the head line, the file reads back as written.
    QTest::newRow("Anlage, eigene Bytes, die UTF-8 bilden")
        << "Anlage"
        << "ascii" << QByteArray("S_d") << QByteArray("\xd8\x97") << QString()
        << QStringList{"bahnhof3=Ø—", "befehl=M13 gr_n"} << QString();
    QTest::newRow("Anlage, UTF-8 mit Zeichen außerhalb von Windows-1252")
        << "Anlage"
        << "utf8" << QStringLiteral("Bhf_Daten: 3, Süd,").toUtf8()
        << QStringLiteral("Bhf_Daten: 3, Łódź,").toUtf8()
        << "Die Datei %1 ist in UTF-8 gespeichert und enthält Zeichen, die eine Anlagendatei (Windows-1252) "
           "nicht aufnehmen kann; sie wurden durch \"?\" ersetzt: Zeile 71."
        << QStringList{"bahnhof3=?ód?"} << QString();
    // References to what the file does not hold: told once, resolved, and
    // the program's own save of the project loads without a word.
    QTest::newRow("Anlage, Bahnhof nennt eine Fahrstraße, die fehlt")
        << "Anlage"
        << "" << QByteArray("Bhf_AusfFS: 3,  0  , 12  ,") << QByteArray("Bhf_AusfFS: 3,  0  , 7  ,")
        << "Die Datei %1 ist unvollständig: die Fahrstraße 7 des Bahnhofs 3 fehlt, der Bahnhof nennt sie "
           "nicht "
           "mehr. Was sie enthält, wurde geladen."
        << QStringList{"ausf3=0"} << QString();
    QTest::newRow("Anlage, Zelle nennt einen Bahnhof ohne seine Zeilen")
        << "Anlage"
        << "" << QByteArray("XY_ADRTAUSCH: 5, 4, 1\r\n")
        << QByteArray("XY_ADRTAUSCH: 5, 4, 1\r\nXY_BhfIDX: 5, 4, 4\r\n")
        << "Die Datei %1 ist unvollständig: die Zeilen des Bahnhofs 4 fehlen, die Zelle (5, 4) gehört nun zu "
           "keinem Bahnhof. Was sie enthält, wurde geladen."
        << QStringList() << QString();
    QTest::newRow("Anlage, Fahrstraße nennt einen Bahnhof, der fehlt")
        << "Anlage"
        << "" << QByteArray("FS_Daten: 12, Ausfahrt,  3 ,") << QByteArray("FS_Daten: 12, Ausfahrt,  4 ,")
        << "Die Datei %1 ist unvollständig: die Zeilen des Bahnhofs 4 fehlen, die Fahrstraße 12 wurde "
           "gelöscht; "
           "die Fahrstraße 12 des Bahnhofs 3 fehlt, der Bahnhof nennt sie nicht mehr. Was sie enthält, wurde "
           "geladen."
        << QStringList{"ausf3=0", "fs12="} << QString();

    // A module file of the project.
    QTest::newRow("Moduldatei, Überlauf")
        << "Moduldatei"
        << "" << QByteArray("  5=     1 ") << QByteArray("  5= 99999999999 ")
        << zeile(nichtWert, 5, "LNCV 5 = 99999999999 außerhalb von 0 bis 65535") << QStringList{"lncv5=0"}
        << QString();
    QTest::newRow("Moduldatei, negativ") << "Moduldatei"
                                         << "" << QByteArray("  5=     1 ") << QByteArray("  5=    -1 ")
                                         << zeile(nichtWert, 5, "LNCV 5 = -1 außerhalb von 0 bis 65535")
                                         << QStringList{"lncv5=0"} << QString();
    QTest::newRow("Moduldatei, Text im Wert")
        << "Moduldatei"
        << "" << QByteArray("  5=     1 ") << QByteArray("  5=    1x ")
        << hinweis(5, "LNCV 5 = \"1x\" ist keine Zahl; übernommen wird 1.") << QStringList() << QString();
    QTest::newRow("Moduldatei, Text im Index")
        << "Moduldatei"
        << "" << QByteArray("  5=     1 ") << QByteArray(" 5x=     1 ")
        << hinweis(5, "Der Index \"5x\" ist keine Zahl; übernommen wird 5.") << QStringList() << QString();
    QTest::newRow("Moduldatei, Leerzeichen und Tab hinter einem Wert")
        << "Moduldatei"
        << "" << QByteArray("  5=     1 ") << QByteArray("  5=     1 \t ") << QString() << QStringList()
        << QString();
    // 128 values: the file ends after the last one's "; " anyway.
    QTest::newRow("Moduldatei, ohne Trenner hinter dem letzten Wert")
        << "Moduldatei"
        << "ohneEnde" << QByteArray() << QByteArray() << QString() << QStringList() << QString();
    QTest::newRow("Moduldatei, eigene Bytes, die UTF-8 bilden")
        << "Moduldatei"
        << "ascii" << QByteArray("Modul aus anlage.zqv") << QByteArray("Modul aus \xd8\x97.zqv") << QString()
        << QStringList() << QString();

    // The program's settings.
    QTest::newRow("Vestrum.CFG, Überlauf")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 ") << QByteArray("ComPort: 99999999999")
        << zeile(nichtZeile, 2, "ComPort 99999999999 außerhalb von 0 bis 255") << QStringList{"port=0"}
        << QString();
    QTest::newRow("Vestrum.CFG, negativ")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 ") << QByteArray("ComPort: -5")
        << zeile(nichtZeile, 2, "ComPort -5 außerhalb von 0 bis 255") << QStringList{"port=0"} << QString();
    QTest::newRow("Vestrum.CFG, unbekannter Schlüssel")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 \r\n") << QByteArray("ComPort:  12 \r\nNeu: 1\r\n") << QString()
        << QStringList() << QString();
    QTest::newRow("Vestrum.CFG, Text hinter der Zahl")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 ") << QByteArray("ComPort: 12x")
        << hinweis(2, "ComPort \"12x\" ist keine Zahl; übernommen wird 12.") << QStringList() << QString();
    QTest::newRow("Vestrum.CFG, Leerzeichen und Tab am Zeilenende")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 \r\n") << QByteArray("ComPort:  12 \t \r\n") << QString()
        << QStringList() << QString();
    // As some editors save it: the last setting counts, and the file is
    // told, as the program's own file may have been cut there.
    QTest::newRow("Vestrum.CFG, ohne Zeilenende")
        << "Vestrum.CFG"
        << "ohneEnde" << QByteArray() << QByteArray()
        << "Die Datei %1 ist unvollständig: die letzte Zeile (Zeile 13) endet ohne Zeilenende, sie kann "
           "abgeschnitten sein. Was sie enthält, wurde gelesen"
        << QStringList() << QString();
    QTest::newRow("Vestrum.CFG, eigene Bytes, die UTF-8 bilden")
        << "Vestrum.CFG"
        << "ascii" << QByteArray("S_d") << QByteArray("\xd8\x97") << QString()
        << QStringList{"pfad=/home/bahn/Anlage Ø—/", "file=K_ln.zqv"} << QString();

    // The panel import: its keys the import does not take pass without a word.
    QTest::newRow("Stellpult, Überlauf")
        << "Stellpult"
        << "" << QByteArray("XY: 5, 2, 401,") << QByteArray("XY: 5, 2, 99999999999,")
        << hinweis(10, "Elementnummer 99999999999 außerhalb von 0 bis 1000") << QStringList{"e52=0"}
        << QString();
    QTest::newRow("Stellpult, negativ")
        << "Stellpult"
        << "" << QByteArray("XY: 5, 2, 401,") << QByteArray("XY: 5, 2, -401,")
        << hinweis(10, "Elementnummer -401 außerhalb von 0 bis 1000") << QStringList{"e52=0"} << QString();
    QTest::newRow("Stellpult, unbekannter Schlüssel")
        << "Stellpult"
        << "" << QByteArray("Version: 3\r\n") << QByteArray("Version: 3\r\nNeu: 1\r\n") << QString()
        << QStringList() << QString();
    QTest::newRow("Stellpult, Text hinter der Zahl")
        << "Stellpult"
        << "" << QByteArray("XY: 5, 2, 401,") << QByteArray("XY: 5, 2, 401x,")
        << hinweis(10, "Elementnummer \"401x\" ist keine Zahl; übernommen wird 401.") << QStringList()
        << QString();
    QTest::newRow("Stellpultmodul, Text im Wert")
        << "Stellpultmodul"
        << "" << QByteArray(" 31=") << QByteArray(" 3x1=")
        << hinweis(10, "Der Index \"3x1\" ist keine Zahl; übernommen wird 31.") << QStringList() << QString();
    QTest::newRow("Stellpult, Leerzeichen und Tab am Zeilenende")
        << "Stellpult"
        << "" << QByteArray("PultdimensionenX: 6\r\n") << QByteArray("PultdimensionenX: 6 \t \r\n")
        << QString() << QStringList() << QString();
    QTest::newRow("Stellpult, ohne Zeilenende")
        << "Stellpult"
        << "ohneEnde" << QByteArray() << QByteArray() << QString() << QStringList() << QString();

    // The route import and its module files.
    QTest::newRow("Fahrstraßen, Überlauf")
        << "Fahrstraßen"
        << "" << QByteArray("PultProgTag: 45") << QByteArray("PultProgTag: 99999999999")
        << zeile(nichtZeile, 4, "PultProgTag 99999999999 außerhalb von -32768 bis 32767")
        << QStringList{"tag=0"} << QString();
    QTest::newRow("Fahrstraßen, negativ")
        << "Fahrstraßen"
        << "" << QByteArray("FS_Name: 3,") << QByteArray("FS_Name: -3, Neu\r\nFS_Name: 3,")
        << zeile(nichtZeile, 9, "Fahrstraße -3 außerhalb von 0 bis 100") << QStringList() << QString();
    QTest::newRow("Fahrstraßen, unbekannter Schlüssel")
        << "Fahrstraßen"
        << "" << QByteArray("PultProgTag: 45\r\n") << QByteArray("PultProgTag: 45\r\nNeu: 1\r\n") << QString()
        << QStringList() << QString();
    QTest::newRow("Fahrstraßen, Text in der Zahl")
        << "Fahrstraßen"
        << "" << QByteArray("PultProgTag: 45") << QByteArray("PultProgTag: 4x5")
        << hinweis(4, "PultProgTag \"4x5\" ist keine Zahl; übernommen wird 4.") << QStringList{"tag=4"}
        << QString();
    QTest::newRow("Fahrstraßenmodul, Text im Wert")
        << "Fahrstraßenmodul"
        << "" << QByteArray("  1=   120 ") << QByteArray("  1=  12x0 ")
        << hinweis(4, "LNCV 1 = \"12x0\" ist keine Zahl; übernommen wird 120.") << QStringList() << QString();
    QTest::newRow("Fahrstraßenmodul, Überlauf")
        << "Fahrstraßenmodul"
        << "" << QByteArray("  1=   120 ") << QByteArray("  1= 99999 ")
        << hinweis(4, "LNCV 1 = 99999 außerhalb von 0 bis 65535") << QStringList{"befehle1=55"} << QString();
    QTest::newRow("Fahrstraßen, Leerzeichen und Tab am Zeilenende")
        << "Fahrstraßen"
        << "" << QByteArray("PultProgTag: 45\r\n") << QByteArray("PultProgTag: 45 \t \r\n") << QString()
        << QStringList() << QString();
    QTest::newRow("Fahrstraßen, ohne Zeilenende")
        << "Fahrstraßen"
        << "ohneEnde" << QByteArray() << QByteArray() << QString() << QStringList() << QString();

    // UTF-8 cut off in the middle of its last character: the rest is the
    // UTF-8 it was, keys with "ü" included.
    QTest::newRow("Fahrstraßen, UTF-8 mitten im letzten Zeichen abgeschnitten")
        << "Fahrstraßen"
        << "utf8ohne" << QByteArray("Stellwerk: Nord\r\n") << QByteArray("Stellwerk: Nord\r\n; S\xc3")
        << QString() << QStringList() << QString();

    // The element list is the program's own: the start-up names a number
    // no field can hold, or a field holding more than a number, with its
    // line; the rest is read, and the list counts as not whole.
    QTest::newRow("Elementliste, Überlauf")
        << "Elementliste"
        << "" << QByteArray("\"Gerade waagerecht\", 1,") << QByteArray("\"Gerade waagerecht\", 99999999999,")
        << QStringLiteral("Datei %1, Zeile 4: Elementnummer 99999999999 außerhalb von -32768 bis 32767")
        << QStringList{"nr3=0", "ganz=0"} << QString();
    QTest::newRow("Elementliste, Text hinter der Zahl")
        << "Elementliste"
        << "" << QByteArray("\"Gerade waagerecht\", 1,") << QByteArray("\"Gerade waagerecht\", 1x,")
        << QStringLiteral("Datei %1, Zeile 4: Elementnummer \"1x\" ist keine Zahl; übernommen wird 1.")
        << QStringList{"ganz=0"} << QString();
    QTest::newRow("Elementliste, Leerzeichen und Tab hinter einer Zahl")
        << "Elementliste"
        << "" << QByteArray("\"Gerade waagerecht\", 1,") << QByteArray("\"Gerade waagerecht\", 1 \t ,")
        << QString() << QStringList() << QString();
    QTest::newRow("Elementliste, ohne Zeilenende")
        << "Elementliste"
        << "ohneEnde" << QByteArray() << QByteArray() << QString() << QStringList() << QString();
}

void TestLeser::leserUndEingaben() {
    QFETCH(QString, leser);
    QFETCH(QString, form);
    QFETCH(QByteArray, ersetzen);
    QFETCH(QByteArray, durch);
    QFETCH(QString, meldung);
    QFETCH(QStringList, anders);
    QFETCH(QString, nachher);

    // What the reader keeps from the file as the program writes it.
    const QByteArray vorlage = this->vorlage(leser);
    QVERIFY(dateiSchreiben(datei(leser), form == QStringLiteral("ascii") ? nurAscii(vorlage) : vorlage));
    {
        const QList<ShownBox> boxen = lesen(leser);
        QVERIFY2(boxen.isEmpty(), qPrintable(boxen.value(0).text));
    }
    QString soll = behalten(leser);
    for (const QString& a : anders) {
        const QString schluessel = a.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        const qsizetype p = soll.indexOf(schluessel);
        QVERIFY2(p >= 0, qPrintable(a));
        const qsizetype ende = soll.indexOf(QStringLiteral(" | "), p);
        soll.replace(p, (ende < 0 ? soll.size() : ende) - p, a);
    }

    // The same file as the row has it.
    init();
    QByteArray b = this->vorlage(leser); // the fixture folder anew
    QCOMPARE(b, vorlage);
    if (form == QStringLiteral("utf8")) {
        b = utf8MitMarke(b);
    } else if (form == QStringLiteral("utf8ohne")) {
        b = fromCp1252(b).toUtf8();
    } else if (form == QStringLiteral("marke")) {
        b = Marke + b;
    } else if (form == QStringLiteral("ascii")) {
        b = nurAscii(b);
    } else if (form == QStringLiteral("ohneEnde")) {
        QVERIFY(b.endsWith("\r\n") || b.endsWith("; "));
        b.chop(2);
    } else if (form == QStringLiteral("lf")) {
        b.replace("\r\n", "\n");
    } else if (form == QStringLiteral("cr")) {
        b.replace("\r\n", "\r");
    } else if (form == QStringLiteral("utf8lf")) {
        b = utf8MitMarke(b).replace("\r\n", "\n");
    }
    if (!ersetzen.isEmpty()) {
        QVERIFY2(b.contains(ersetzen), ersetzen.constData());
        b.replace(ersetzen, durch);
    }
    if (form == QStringLiteral("ascii")) {
        // Bytes that form UTF-8, and nothing beyond ASCII that does not …
        QVERIFY(b.contains(durch));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString alsUtf8 = utf8.decode(b);
        QVERIFY(!utf8.hasError());
        // … as the program writes them: with the mark in the head line.
        b = toCp1252(fromCp1252(b));
        QVERIFY(b.contains(toCp1252(Cp1252Kennung)));
    }
    QVERIFY(dateiSchreiben(datei(leser), b));
    const QString log = SchreibOrdner() + QStringLiteral("Fehler.log");
    const QList<ShownBox> boxen = lesen(leser);
    QCOMPARE(boxen.size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) {
        QVERIFY2(boxen[0].text.contains(meldung.arg(datei(leser))), qPrintable(boxen[0].text));
        // Told in the box of what was done; a fault of the file is no fault of the program.
        QCOMPARE(boxen[0].titel, titelVon(leser));
        QCOMPARE(QFile::exists(log), leser == QStringLiteral("Elementliste"));
    }
    if (leser == QStringLiteral("Vestrum.CFG")) QCOMPARE(m_konfigGanz, meldung.isEmpty());
    QCOMPARE(behalten(leser), soll);
    speichernUndWiederLesen(leser, nachher);
}

void TestLeser::eigeneDateiMitUtf8Folgen_data() {
    QTest::addColumn<QString>("leser");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kennung"); // the head line ends in the mark
    for (const char* l : {"Anlage", "Moduldatei", "Vestrum.CFG"}) {
        // Windows-1252 letters whose bytes form UTF-8.
        QTest::addRow("%s, UTF-8 von ü", l) << l << "Ã¼" << true;
        QTest::addRow("%s, UTF-8 von ’", l) << l << "â€™" << true;
        // Bytes that form no UTF-8.
        QTest::addRow("%s, UTF-8 von U+0617", l) << l << "Ø—" << true;
        QTest::addRow("%s, UTF-8 von ü und U+0617", l) << l << "Ã¼ Ø—" << true;
        QTest::addRow("%s, kein UTF-8", l) << l << "Süd" << false;
    }
}

void TestLeser::eigeneDateiMitUtf8Folgen() {
    // Whatever names the program writes, the file reads back as it wrote
    // it. Where its letters would make it UTF-8 of characters Windows-1252
    // has, as an editor saves it, its head line ends in a mark UTF-8 cannot
    // hold; every other file is written as before.
    QFETCH(QString, leser);
    QFETCH(QString, name);
    QFETCH(bool, kennung);
    // The file as the program writes it, and nothing else beyond ASCII in it.
    QVERIFY(dateiSchreiben(datei(leser), nurAscii(vorlage(leser))));
    QVERIFY(lesen(leser).isEmpty());
    QString gelesen;
    if (leser == QStringLiteral("Anlage")) {
        Bhf[3].Name = name;
        QVERIFY(Save_plt());
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        Pfad = QStringLiteral("/home/") + name + QLatin1Char('/');
        File = QStringLiteral("anlage.zqv");
        QVERIFY(Save_conf());
    } else {
        QVERIFY(save_lncv(4526, XY[3][1].LNCV, 128, datei(leser), name));
    }
    const QByteArray bytes = dateiInhalt(datei(leser));
    const QString kopf = fromCp1252(bytes.left(bytes.indexOf("\r\n")));
    QVERIFY2(kopf.startsWith(QStringLiteral("// ")), qPrintable(kopf));
    QCOMPARE(kopf.endsWith(Cp1252Kennung), kennung);
    QCOMPARE(DateiKodierung(bytes), Kodierung::Cp1252);
    if (leser == QStringLiteral("Moduldatei")) {
        std::array<int16_t, LNCV_MAX + 1> lncv{};
        int32_t code = 0;
        int16_t anzahl = 128;
        ScriptedMsgBox keine;
        QCOMPARE(load_lncv(code, lncv, anzahl, datei(leser), gelesen), 0);
        QCOMPARE(gelesen, name + QLatin1Char('\r'));
        QCOMPARE(lncv, XY[3][1].LNCV);
        return;
    }
    const QList<ShownBox> boxen = lesen(leser);
    QVERIFY2(boxen.isEmpty(), qPrintable(boxen.value(0).text));
    if (leser == QStringLiteral("Anlage")) {
        QCOMPARE(Bhf[3].Name, name);
    } else {
        QCOMPARE(Pfad, QStringLiteral("/home/") + name + QLatin1Char('/'));
        QCOMPARE(File, QStringLiteral("anlage.zqv"));
    }
}

QTEST_MAIN(TestLeser)
#include "test_leser.moc"
