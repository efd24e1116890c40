#pragma once
// Small fixtures of the file tests: a catalogue with every kind the project
// file deals with, and byte helpers.

#include "app/zustand.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "plan/plancells.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// Index: 0 selection tool, 1 delete tool, 2 "Leer", 3 track, 4 turnout,
// 5 signal, 6/7 receiver pair, 8/9 single sensor inputs, 10 universal controller.
inline void testKatalogUndNeuerPlan() {
    KatalogLesen(QStringLiteral("\"auswahl.bmp\",\"Auswahl\",-1,1,0,4,\"\"\n"
                                "\"loeschen.bmp\",\"Loeschen\",-99,1,0,4,\"\"\n"
                                "\"leer.bmp\",\"Leer\",0,0,0,4,\"\"\n"
                                "\"gerade.bmp\",\"Gerade\",1,1,0,4,\"\"\n"
                                "\"weiche.bmp\",\"Weiche\",101,1,0,7,\"\"\n"
                                "\"signal.bmp\",\"Signal\",201,1,0,7,\"\"\n"
                                "\"empf.bmp\",\"Empfaenger\",800,1,0,7,\"\"\n"
                                "\"empf2.bmp\",\"Empfaenger gespiegelt\",801,0,800,7,\"\"\n"
                                "\"es1.bmp\",\"Einzelsensor 1\",830,1,0,7,\"\"\n"
                                "\"es2.bmp\",\"Einzelsensor 2\",831,1,0,7,\"\"\n"
                                "\"uni.bmp\",\"Universal\",840,1,0,7,\"\"\n"
                                "###\n"));
    Init_Vars();
    Projekt_Zuruecksetzen();
    neues_pult_setzen();
    Geaendert = 0;
}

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
