#pragma once
// The files of a folder as the tests of saving compare them, byte for byte.
// Header only.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

// Every file of `ordner` (ending with its separator), hidden ones too, by name.
inline QMap<QString, QByteArray> ordnerInhalt(const QString& ordner) {
    QMap<QString, QByteArray> d;
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(ordner + n);
        d[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nicht lesbar>");
    }
    return d;
}
