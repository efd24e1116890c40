#pragma once
// Every file the program writes goes through here: the new content lands in
// a temporary file beside the target and replaces it only when it was written
// completely, so a failed write (full disk, folder not writable) leaves the
// old file as it was.

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>

class SicherSchreiben {
public:
    // Opens the temporary file for `pfad`; a failure is a run-time failure.
    explicit SicherSchreiben(const QString& pfad);
    ~SicherSchreiben(); // an uncommitted file is discarded
    SicherSchreiben(const SicherSchreiben&) = delete;
    SicherSchreiben& operator=(const SicherSchreiben&) = delete;

    // Writes `inhalt` completely and puts the file in place of the old one;
    // a failure is a run-time failure and the old file stays.
    void abschliessen(const QByteArray& inhalt);
    // Drops what was prepared; the old file stays.
    void verwerfen();

private:
    QSaveFile m_datei;
    QString m_pfad;
};

// Writes a whole file in one go (see SicherSchreiben).
void DateiSchreiben(const QString& pfad, const QByteArray& inhalt);

// Seam for tests: replaces the raw write onto the opened temporary file, for
// example to stop after some bytes as a full disk does. Returns the bytes
// written, -1 on failure. An empty handler restores the plain write.
using SchreibHandler = std::function<qint64(QIODevice& datei, const QByteArray& inhalt)>;
SchreibHandler setSchreibHandler(SchreibHandler h);
