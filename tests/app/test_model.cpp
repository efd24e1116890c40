#include "app/globals.h"

#include <QtTest>

class TestModel : public QObject {
    Q_OBJECT
private slots:
    void conversions();
};

void TestModel::conversions() {
    QCOMPARE(Int_to_Unsig(-1), 65535);
    QCOMPARE(Int_to_Unsig(0), 0);
    QCOMPARE(Int_to_Unsig(-32768), 32768);
    QCOMPARE(Unsig_to_Int(65535), -1);
    QCOMPARE(Unsig_to_Int(32768), -32768);
    QCOMPARE(Unsig_to_Int(32767), 32767);
    QCOMPARE(Max(5, 5), 5);
    QCOMPARE(Max(3, 7), 7);
    QCOMPARE(Min(7, 7), 7);
}

QTEST_MAIN(TestModel)
#include "test_model.moc"
