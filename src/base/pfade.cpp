/*
 * Keeps the program folder and the write folder as strings that each end in "/". The write folder
 * is worked out from the program folder on first use, so setting the program folder clears it.
 */
#include "base/pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_programm;
QString g_schreib;

QString mitTrenner(QString s) {
    if (!s.endsWith(QLatin1Char('/'))) s += QLatin1Char('/');
    return s;
}
} // namespace

QString ProgrammOrdner() {
    // Filled on the first call only; an empty string counts as not yet known.
    if (g_programm.isEmpty()) g_programm = mitTrenner(QCoreApplication::applicationDirPath());
    return g_programm;
}

void setProgrammOrdner(const QString& ordner) {
    g_programm = mitTrenner(ordner);
    g_schreib.clear();
}

QString SchreibOrdner() {
    if (!g_schreib.isEmpty()) return g_schreib;
    const QString prog = ProgrammOrdner();
    QFileInfo fi(prog);
    // A program folder the user cannot write to falls back to the per-user data folder, which is
    // made if it is missing.
    if (fi.isDir() && fi.isWritable()) {
        g_schreib = prog;
    } else {
        QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(daten);
        g_schreib = mitTrenner(daten);
    }
    return g_schreib;
}

void setSchreibOrdner(const QString& ordner) {
    g_schreib = mitTrenner(ordner);
}

bool Datei_vorhanden(const QString& pfad) {
    // An empty path is no file, and the file system is not asked about it.
    if (pfad.isEmpty()) return false;
    QFileInfo fi(pfad);
    return fi.exists() && fi.isFile();
}
