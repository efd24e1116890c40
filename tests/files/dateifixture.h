#pragma once
// Byte helpers of the file tests.

#include "base/codepage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

inline QByteArray dateiInhalt(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<fehlt>");
    return f.readAll();
}

inline bool dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// The lines of a file split at CR LF, the first (the dated header) left out.
inline QList<QByteArray> ohneKopf(const QByteArray& bytes) {
    QList<QByteArray> z = bytes.split('\n');
    if (!z.isEmpty()) z.removeFirst();
    return z;
}

// Copies every file of folder `von` into folder `nach`.
inline void ordnerKopieren(const QString& von, const QString& nach) {
    const QDir d(von);
    for (const QString& n : d.entryList(QDir::Files))
        QFile::copy(d.filePath(n), nach + n);
}

// Rewrites every file of folder `ordner` with `ende` in place of each CR LF,
// as a file written on another system would arrive.
inline void zeilenendenErsetzen(const QString& ordner, const QByteArray& ende) {
    const QDir d(ordner);
    for (const QString& n : d.entryList(QDir::Files)) {
        QByteArray b = dateiInhalt(d.filePath(n));
        b.replace("\r\n", ende);
        dateiSchreiben(d.filePath(n), b);
    }
}

// A file's Windows-1252 bytes as an editor that saves UTF-8 with its byte
// order mark would write them.
inline QByteArray utf8MitMarke(const QByteArray& cp1252) {
    return QByteArray("\xEF\xBB\xBF") + fromCp1252(cp1252).toUtf8();
}

// Rewrites every file of folder `ordner` so.
inline void alsUtf8MitMarke(const QString& ordner) {
    const QDir d(ordner);
    for (const QString& n : d.entryList(QDir::Files))
        dateiSchreiben(d.filePath(n), utf8MitMarke(dateiInhalt(d.filePath(n))));
}
