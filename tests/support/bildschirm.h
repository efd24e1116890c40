#pragma once
// One offscreen screen of a chosen size for a GUI test. Header only; set up
// before the application starts, from a namespace-scope initialiser:
//   const bool g_schirm = bildschirmEinrichten(1024, 768);

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline bool bildschirmEinrichten(int breite, int hoehe) {
    static QTemporaryDir ordner;
    const QString datei = ordner.path() + QStringLiteral("/schirm.json");
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QByteArray(R"({"screens": [{"name": "s1", "x": 0, "y": 0, "width": )") +
            QByteArray::number(breite) + R"(, "height": )" + QByteArray::number(hoehe) +
            R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + datei).toLocal8Bit());
    return true;
}
