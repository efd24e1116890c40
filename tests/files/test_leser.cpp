// Every reader of the program against the files a text editor writes: the
// same file saved as UTF-8 with and without a byte order mark, a byte order
// mark over Windows-1252 bytes, a number too large for its field, a negative
// one where the field cannot be, an unknown key, and references to what the
// file does not hold. Each row says what the reader keeps and what it tells.
#include "dateifixture.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "files/konfig.h"
#include "files/ovedit.h"
#include "files/ovfs.h"
#include "files/projekt.h"
#include "loconet/schnittstelle.h"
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
} // namespace

class TestLeser : public QObject {
    Q_OBJECT
private slots:
    void init();
    void leserUndEingaben_data();
    void leserUndEingaben();

private:
    // The reader's file in the fixture folder, and the file it starts from.
    QString datei(const QString& leser) const;
    QByteArray vorlage(const QString& leser);
    // Reads the file as the program does; the boxes it showed.
    QList<ShownBox> lesen(const QString& leser);
    // What the reader kept, as "name=value" pairs.
    QString behalten(const QString& leser) const;
    // The program's own save of what it kept, read again.
    void speichernUndWiederLesen(const QString& leser);

    std::unique_ptr<TempProgramFolder> m_prog;
    std::unique_ptr<QTemporaryDir> m_ordner;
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
    if (leser == QStringLiteral("Fahrstraßen")) return o + QStringLiteral("fahrstr.plt");
    return o + QStringLiteral("Elemente.cfg");
}

QByteArray TestLeser::vorlage(const QString& leser) {
    const QString o = m_ordner->path() + QLatin1Char('/');
    if (leser == QStringLiteral("Anlage") || leser == QStringLiteral("Moduldatei")) {
        ordnerKopieren(testDataFolder() + QStringLiteral("golden"), o);
    } else if (leser == QStringLiteral("Stellpult") || leser == QStringLiteral("Fahrstraßen")) {
        ordnerKopieren(testDataFolder() + QStringLiteral("ovimport"), o);
        if (leser == QStringLiteral("Fahrstraßen")) {
            // Without the line the import files leave out for its too few fields.
            QByteArray b = dateiInhalt(datei(leser));
            b.replace("FS_R\xfc"
                      "ckmeldeadressen: 4, 9\r\n",
                      "");
            return b;
        }
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        ComPort = 12;
        StartHilfe = 1;
        MainWinState = 0;
        MainWinLeft = 120;
        Pfad = QStringLiteral("/home/bahn/Anlage Süd/");
        File = QStringLiteral("Köln.zqv");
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
        Load_conf();
    } else if (leser == QStringLiteral("Stellpult")) {
        OV_Edit_importieren(o, QStringLiteral("anlage.plt"));
    } else if (leser == QStringLiteral("Fahrstraßen")) {
        OVFS_Datei_lesen(datei(leser));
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
          << QStringLiteral("ausf3=") + n(Bhf[3].AusfFS[2]) << QStringLiteral("fs12=") + FS[12].MagBfl[5]
          << QStringLiteral("lncv5=") + n(XY[3][1].LNCV[5])
          << QStringLiteral("lncv17=") + n(XY[3][1].LNCV[17])
          << QStringLiteral("modul54=") + n(XY[5][4].LNCV[0]);
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        b << QStringLiteral("port=") + n(ComPort) << QStringLiteral("hilfe=") + n(StartHilfe)
          << QStringLiteral("links=") + n(MainWinLeft) << QStringLiteral("pfad=") + Pfad
          << QStringLiteral("file=") + File;
    } else if (leser == QStringLiteral("Stellpult")) {
        b << QStringLiteral("plan=") + n(DimensionenX) + QLatin1Char('x') + n(DimensionenY);
        for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}})
            b << QStringLiteral("e%1%2=").arg(x).arg(y) + n(art(x, y));
        b << QStringLiteral("adr42=") + n(XY[4][2].ADR1) + QLatin1Char(',') + n(XY[4][2].ADR2) +
                 QLatin1Char(',') + n(XY[4][2].ADR3);
    } else if (leser == QStringLiteral("Fahrstraßen")) {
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

void TestLeser::speichernUndWiederLesen(const QString& leser) {
    const QString vorher = behalten(leser);
    if (leser == QStringLiteral("Anlage") || leser == QStringLiteral("Moduldatei")) {
        QVERIFY(Save_plt());
    } else if (leser == QStringLiteral("Vestrum.CFG")) {
        QVERIFY(Save_conf());
    } else {
        return; // the program writes no such file
    }
    const QList<ShownBox> boxen = lesen(leser);
    QVERIFY2(boxen.isEmpty(), qPrintable(boxen.value(0).text));
    QCOMPARE(behalten(leser), vorher);
}

void TestLeser::leserUndEingaben_data() {
    QTest::addColumn<QString>("leser");
    QTest::addColumn<QString>("form");        // "": as the program writes it; "utf8", "utf8ohne", "marke"
    QTest::addColumn<QByteArray>("ersetzen"); // then this text of the file …
    QTest::addColumn<QByteArray>("durch");    // … replaced by this
    QTest::addColumn<QString>("meldung");     // what the one box says ("%1": the file); "": none
    QTest::addColumn<QStringList>("anders");  // what it keeps otherwise than from the file as written

    const QStringList leser{"Anlage",    "Moduldatei",  "Vestrum.CFG",
                            "Stellpult", "Fahrstraßen", "Elementliste"};
    // Saved again by an editor: the same file.
    for (const QString& l : leser)
        for (const auto& [form, name] : {std::pair{"utf8", "UTF-8 mit Byte-Order-Mark"},
                                         {"utf8ohne", "UTF-8 ohne Byte-Order-Mark"},
                                         {"marke", "Byte-Order-Mark vor Windows-1252"}})
            QTest::addRow("%s, %s", qPrintable(l), name)
                << l << form << QByteArray() << QByteArray() << QString() << QStringList();

    const auto zeile = [](const char* datei, int nr, const char* text) {
        return QStringLiteral("Datei %1, Zeile ") + n(nr) + QStringLiteral(": ") + QString::fromUtf8(text) +
               QStringLiteral("; ") + QString::fromUtf8(datei);
    };
    const char* nichtZeile = "die Zeile wird nicht übernommen.";
    const char* nichtWert = "der Wert wird nicht übernommen.";
    const auto ungekannt = [](int nr, const char* k) {
        return QStringLiteral(
                   "In der Datei %1 wurden Zeilen übergangen, die keinen bekannten Schlüssel haben: "
                   "Zeile ") +
               n(nr) + QStringLiteral(" (\"") + QString::fromUtf8(k) + QStringLiteral("\").");
    };

    // The project file.
    QTest::newRow("Anlage, Überlauf")
        << "Anlage"
        << "" << QByteArray("XY_ADR1: 2, 1, 12") << QByteArray("XY_ADR1: 2, 1, 99999999999")
        << zeile(nichtZeile, 18, "XY_ADR1 99999999999 außerhalb von 0 bis 32767") << QStringList{"adr21=0"};
    QTest::newRow("Anlage, negativ") << "Anlage"
                                     << "" << QByteArray("XY_ADR1: 2, 1, 12")
                                     << QByteArray("XY_ADR1: 2, 1, -12")
                                     << zeile(nichtZeile, 18, "XY_ADR1 -12 außerhalb von 0 bis 32767")
                                     << QStringList{"adr21=0"};
    QTest::newRow("Anlage, unbekannter Schlüssel")
        << "Anlage"
        << "" << QByteArray("Bhf_Anz: 2\r\n") << QByteArray("Bhf_Anz: 2\r\nBhf_Neu: 1\r\n")
        << ungekannt(66, "Bhf_Neu") << QStringList();
    // Blanks an editor left at the end of a line are no part of a file name.
    QTest::newRow("Anlage, Leerzeichen und Tab hinter dem Namen einer Moduldatei")
        << "Anlage"
        << "" << QByteArray("45260_12.lcv\r\n") << QByteArray("45260_12.lcv \t\r\n") << QString()
        << QStringList();
    QTest::newRow("Anlage, UTF-8 mit Zeichen außerhalb von Windows-1252")
        << "Anlage"
        << "utf8ohne" << QStringLiteral("Bhf_Daten: 3, Süd,").toUtf8()
        << QStringLiteral("Bhf_Daten: 3, Łódź,").toUtf8()
        << "Die Datei %1 ist in UTF-8 gespeichert und enthält Zeichen, die eine Anlagendatei (Windows-1252) "
           "nicht aufnehmen kann; sie wurden durch \"?\" ersetzt: Zeile 71."
        << QStringList{"bahnhof3=?ód?"};
    // References to what the file does not hold: told once, resolved, and
    // the program's own save of the project loads without a word.
    QTest::newRow("Anlage, Bahnhof nennt eine Fahrstraße, die fehlt")
        << "Anlage"
        << "" << QByteArray("Bhf_AusfFS: 3,  0  , 12  ,") << QByteArray("Bhf_AusfFS: 3,  0  , 7  ,")
        << "Die Datei %1 ist unvollständig: die Fahrstraße 7 des Bahnhofs 3 fehlt, der Bahnhof nennt sie "
           "nicht "
           "mehr. Was sie enthält, wurde geladen."
        << QStringList{"ausf3=0"};
    QTest::newRow("Anlage, Zelle nennt einen Bahnhof ohne seine Zeilen")
        << "Anlage"
        << "" << QByteArray("XY_ADRTAUSCH: 5, 4, 1\r\n")
        << QByteArray("XY_ADRTAUSCH: 5, 4, 1\r\nXY_BhfIDX: 5, 4, 4\r\n")
        << "Die Datei %1 ist unvollständig: die Zeilen des Bahnhofs 4 fehlen, die Zelle (5, 4) gehört nun zu "
           "keinem Bahnhof. Was sie enthält, wurde geladen."
        << QStringList();
    QTest::newRow("Anlage, Fahrstraße nennt einen Bahnhof, der fehlt")
        << "Anlage"
        << "" << QByteArray("FS_Daten: 12, Ausfahrt,  3 ,") << QByteArray("FS_Daten: 12, Ausfahrt,  4 ,")
        << "Die Datei %1 ist unvollständig: die Zeilen des Bahnhofs 4 fehlen, die Fahrstraße 12 wurde "
           "gelöscht; "
           "die Fahrstraße 12 des Bahnhofs 3 fehlt, der Bahnhof nennt sie nicht mehr. Was sie enthält, wurde "
           "geladen."
        << QStringList{"ausf3=0", "fs12="};

    // A module file of the project.
    QTest::newRow("Moduldatei, Überlauf")
        << "Moduldatei"
        << "" << QByteArray("  5=     1 ") << QByteArray("  5= 99999999999 ")
        << zeile(nichtWert, 5, "LNCV 5 = 99999999999 außerhalb von 0 bis 65535") << QStringList{"lncv5=0"};
    QTest::newRow("Moduldatei, negativ")
        << "Moduldatei"
        << "" << QByteArray("  5=     1 ") << QByteArray("  5=    -1 ")
        << zeile(nichtWert, 5, "LNCV 5 = -1 außerhalb von 0 bis 65535") << QStringList{"lncv5=0"};

    // The program's settings.
    QTest::newRow("Vestrum.CFG, Überlauf")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 ") << QByteArray("ComPort: 99999999999")
        << zeile(nichtZeile, 2, "ComPort 99999999999 außerhalb von 0 bis 255") << QStringList{"port=0"};
    QTest::newRow("Vestrum.CFG, negativ")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 ") << QByteArray("ComPort: -5")
        << zeile(nichtZeile, 2, "ComPort -5 außerhalb von 0 bis 255") << QStringList{"port=0"};
    QTest::newRow("Vestrum.CFG, unbekannter Schlüssel")
        << "Vestrum.CFG"
        << "" << QByteArray("ComPort:  12 \r\n") << QByteArray("ComPort:  12 \r\nNeu: 1\r\n")
        << ungekannt(3, "Neu") << QStringList();

    // The panel import: its keys the import does not take pass without a word.
    QTest::newRow("Stellpult, Überlauf")
        << "Stellpult"
        << "" << QByteArray("XY: 5, 2, 401,") << QByteArray("XY: 5, 2, 99999999999,")
        << zeile(nichtZeile, 10, "Elementnummer 99999999999 außerhalb von 0 bis 1000")
               .replace(QStringLiteral("; die Zeile wird nicht übernommen."), QString())
        << QStringList{"e52=0"};
    QTest::newRow("Stellpult, negativ")
        << "Stellpult"
        << "" << QByteArray("XY: 5, 2, 401,") << QByteArray("XY: 5, 2, -401,")
        << zeile(nichtZeile, 10, "Elementnummer -401 außerhalb von 0 bis 1000")
               .replace(QStringLiteral("; die Zeile wird nicht übernommen."), QString())
        << QStringList{"e52=0"};
    QTest::newRow("Stellpult, unbekannter Schlüssel")
        << "Stellpult"
        << "" << QByteArray("Version: 3\r\n") << QByteArray("Version: 3\r\nNeu: 1\r\n") << QString()
        << QStringList();

    // The route import and its module files.
    QTest::newRow("Fahrstraßen, Überlauf")
        << "Fahrstraßen"
        << "" << QByteArray("PultProgTag: 45") << QByteArray("PultProgTag: 99999999999")
        << zeile(nichtZeile, 4, "PultProgTag 99999999999 außerhalb von -32768 bis 32767")
        << QStringList{"tag=0"};
    QTest::newRow("Fahrstraßen, negativ")
        << "Fahrstraßen"
        << "" << QByteArray("FS_Name: 3,") << QByteArray("FS_Name: -3, Neu\r\nFS_Name: 3,")
        << zeile(nichtZeile, 9, "Fahrstraße -3 außerhalb von 0 bis 100") << QStringList();
    QTest::newRow("Fahrstraßen, unbekannter Schlüssel")
        << "Fahrstraßen"
        << "" << QByteArray("PultProgTag: 45\r\n") << QByteArray("PultProgTag: 45\r\nNeu: 1\r\n") << QString()
        << QStringList();

    // UTF-8 cut off in the middle of its last character: the rest is the
    // UTF-8 it was, keys with "ü" included.
    QTest::newRow("Fahrstraßen, UTF-8 mitten im letzten Zeichen abgeschnitten")
        << "Fahrstraßen"
        << "utf8ohne" << QByteArray("Stellwerk: Nord\r\n") << QByteArray("Stellwerk: Nord\r\n; S\xc3")
        << QString() << QStringList();

    // The element list: a number no field can hold is named with its line;
    // the rest is read, and the list counts as not whole.
    QTest::newRow("Elementliste, Überlauf")
        << "Elementliste"
        << "" << QByteArray("\"Gerade waagerecht\", 1,") << QByteArray("\"Gerade waagerecht\", 99999999999,")
        << QStringLiteral("Datei %1, Zeile 4: Elementnummer 99999999999 außerhalb von -32768 bis 32767")
        << QStringList{"nr3=0", "ganz=0"};
}

void TestLeser::leserUndEingaben() {
    QFETCH(QString, leser);
    QFETCH(QString, form);
    QFETCH(QByteArray, ersetzen);
    QFETCH(QByteArray, durch);
    QFETCH(QString, meldung);
    QFETCH(QStringList, anders);

    // What the reader keeps from the file as the program writes it.
    const QByteArray vorlage = this->vorlage(leser);
    QVERIFY(dateiSchreiben(datei(leser), vorlage));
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
    if (form == QStringLiteral("utf8"))
        b = utf8MitMarke(b);
    else if (form == QStringLiteral("utf8ohne"))
        b = fromCp1252(b).toUtf8();
    else if (form == QStringLiteral("marke"))
        b = Marke + b;
    if (!ersetzen.isEmpty()) {
        QVERIFY2(b.contains(ersetzen), ersetzen.constData());
        b.replace(ersetzen, durch);
    }
    QVERIFY(dateiSchreiben(datei(leser), b));
    const QList<ShownBox> boxen = lesen(leser);
    QStringList texte;
    for (const ShownBox& box : boxen)
        texte << box.text;
    QCOMPARE(boxen.size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty())
        QVERIFY2(boxen[0].text.contains(meldung.arg(datei(leser))), qPrintable(boxen[0].text));
    QCOMPARE(behalten(leser), soll);
    speichernUndWiederLesen(leser);
}

QTEST_MAIN(TestLeser)
#include "test_leser.moc"
