// The element kind groups and article sets every comparison of a kind goes through.
#include "base/elementarten.h"

#include <QtTest>

namespace {
// The names of the groups that kind `nr` belongs to.
QStringList gruppenVon(int nr) {
    // Each pair holds a group name and whether `nr` belongs to that group. The names are the words
    // that the rows of gruppen_data spell out, so a new group predicate needs a pair here and its
    // name in the expected strings.
    const std::pair<const char*, bool> gruppen[] = {
        {"plan", istPlanElement(nr)},
        {"magnetBereich", imMagnetBereich(nr)},
        {"einAdresse", istEinAdressElement(nr)},
        {"zweiAdressen", istZweiAdressElement(nr)},
        {"signal", istSignalElement(nr)},
        {"magnet", istMagnetartikelElement(nr)},
        {"modul", istModulElement(nr)},
        {"empfaenger", istEmpfaengerElement(nr)},
        {"einzelsensor", istEinzelsensorElement(nr)},
        {"eingang1", istEingang1Element(nr)},
        {"eingang2", istEingang2Element(nr)},
        {"lncv128", istEmpfaengerOderSensorElement(nr)},
        {"uniBlock", istUniBlockElement(nr)},
    };
    QStringList namen;
    // Names are collected in the order of the array. That order does not matter, because gruppen
    // sorts both lists before comparing.
    for (const auto& [name, gilt] : gruppen)
        if (gilt) namen << QLatin1String(name);
    return namen;
}
} // namespace

class TestElementarten : public QObject {
    Q_OBJECT
private slots:
    void gruppen_data();
    void gruppen();
    void universalArtikel_data();
    void universalArtikel();
};

void TestElementarten::gruppen_data() {
    QTest::addColumn<int>("nr");
    QTest::addColumn<QStringList>("erwartet");
    // Each shared string lists every group a family of kinds must be in, and no others. For
    // example, 101 must give exactly plan, magnetBereich, einAdresse and magnet, so 101 also
    // passing istZweiAdressElement would fail the row.
    const QString magnet1 = QStringLiteral("plan magnetBereich einAdresse magnet");
    const QString magnet2 = QStringLiteral("plan magnetBereich zweiAdressen magnet");
    const QString signal = QStringLiteral("plan magnetBereich signal magnet");
    const QString bereich = QStringLiteral("plan magnetBereich");
    const QString empfaenger = QStringLiteral("plan modul empfaenger lncv128");
    const QString sensor = QStringLiteral("plan modul einzelsensor lncv128");
    const QString block = QStringLiteral("plan modul uniBlock");
    // The rows test the first and last number of each range and the numbers just beside them. For
    // example, 111, 204 and 503 lie in magnetBereich but in no address, signal or magnet group.
    const struct {
        const char* name;
        int nr;
        QString gruppen;
    } faelle[] = {
        {"delete tool", -99, {}},
        {"selection tool", -1, {}},
        {"empty", 0, {}},
        {"track", 1, "plan"},
        {"last track", 100, "plan"},
        {"first turnout", 101, magnet1},
        {"uncoupling track", 110, magnet1},
        {"111", 111, bereich},
        {"double slip", 201, magnet2},
        {"single slip", 203, magnet2},
        {"204", 204, bereich},
        {"three-way right", 302, magnet2},
        {"500", 500, bereich},
        {"main signal", 501, magnet1},
        {"main signal left", 502, magnet1},
        {"503", 503, bereich},
        {"510", 510, bereich},
        {"slow signal", 511, signal},
        {"shunting signal left", 542, signal},
        {"543", 543, bereich},
        {"distant signal left", 552, signal},
        {"553", 553, bereich},
        {"599", 599, bereich},
        {"600", 600, "plan"},
        {"799", 799, "plan"},
        {"first receiver", 800, empfaenger},
        {"last receiver", 825, empfaenger},
        {"826", 826, "plan modul lncv128"},
        {"829", 829, "plan modul lncv128"},
        {"input 1 horizontal", 830, sensor + " eingang1"},
        {"input 2 horizontal", 831, sensor + " eingang2"},
        {"input 1 vertical", 832, sensor + " eingang1"},
        {"input 2 vertical", 833, sensor + " eingang2"},
        {"834", 834, sensor},
        {"839", 839, sensor},
        {"block horizontal", 840, block},
        {"block vertical", 841, block},
        {"842", 842, "plan modul"},
    };
    // Splitting with SkipEmptyParts turns an empty QString into an empty list, so rows -99, -1 and
    // 0 expect no group at all. A row like "826" splits into three names.
    for (const auto& f : faelle)
        QTest::newRow(f.name) << f.nr << f.gruppen.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void TestElementarten::gruppen() {
    QFETCH(int, nr);
    QFETCH(QStringList, erwartet);
    QStringList gruppen = gruppenVon(nr);
    // Sorting both lists makes the comparison a set comparison.
    gruppen.sort();
    erwartet.sort();
    QCOMPARE(gruppen, erwartet);
}

void TestElementarten::universalArtikel_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<bool>("universal");
    // Only 45380 and 45390 expect true. Their neighbours 45370 and 45381 expect false, so a range
    // check that reached them would fail, and 0 covers "no article".
    QTest::newRow("45380") << 45380 << true;
    QTest::newRow("45390") << 45390 << true;
    QTest::newRow("45370") << 45370 << false;
    QTest::newRow("45381") << 45381 << false;
    QTest::newRow("receiver 45270") << 45270 << false;
    QTest::newRow("4499") << 4499 << false;
    QTest::newRow("none") << 0 << false;
}

void TestElementarten::universalArtikel() {
    QFETCH(int, art);
    QFETCH(bool, universal);
    QCOMPARE(istUniversalArtikel(art), universal);
}

QTEST_APPLESS_MAIN(TestElementarten)
#include "test_elementarten.moc"
