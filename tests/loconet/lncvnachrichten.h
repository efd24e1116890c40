#pragma once
// The LNCV session's messages as they must stand on the wire, shared by the
// tests of the message builders and of the session that sends them.

#include <QtTest>

inline void lncvNachrichtenTabelle() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("a"); // address or LNCV number
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("start 1000/12") << "on" << 1000 << 12 << 0
                                   << "ED 0F 08 05 00 21 41 68 03 00 00 0C 00 00 17";
    QTest::newRow("end 1000/12") << "off" << 1000 << 12 << 0
                                 << "E5 0F 08 05 00 21 01 68 03 00 00 0C 00 40 1F";
    QTest::newRow("read LNCV 200") << "read" << 1000 << 200 << 0
                                   << "ED 0F 08 05 00 21 05 68 03 48 00 00 00 00 17";
    QTest::newRow("write LNCV 460") << "write" << 4527 << 460 << 0x1234
                                    << "ED 0F 08 05 00 20 05 2F 11 4C 01 34 12 00 60";
    QTest::newRow("start any module")
        << "on" << 4527 << 65535 << 0 << "ED 0F 08 05 00 21 71 2F 11 00 00 7F 7F 00 7E";
}
