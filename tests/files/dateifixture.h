#pragma once
// Byte helpers of the file tests.

#include "base/codepage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Gives every file of `ordner` a last change an hour ago: what a reading
// took of a file changed in the last moments is not trusted later.
inline void zurueckdatieren(const QString& ordner) {
    const timespec zeit = {time_t(::time(nullptr) - 3600), 0};
    const timespec zeiten[2] = {zeit, zeit};
    for (const QString& n : QDir(ordner).entryList(QDir::Files))
        ::utimensat(AT_FDCWD, QFile::encodeName(ordner + n).constData(), zeiten, 0);
}

// Waits for a file to be read to its end and closed, by anyone: a module
// file read ahead on another thread is known to be read then.
class GelesenWarten {
public:
    explicit GelesenWarten(const QString& pfad) : m_fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (m_fd >= 0) ::inotify_add_watch(m_fd, QFile::encodeName(pfad).constData(), IN_CLOSE_NOWRITE);
    }
    ~GelesenWarten() {
        if (m_fd >= 0) ::close(m_fd);
    }
    GelesenWarten(const GelesenWarten&) = delete;
    GelesenWarten& operator=(const GelesenWarten&) = delete;
    // False when it was not read within `ms` milliseconds.
    bool abwarten(int ms) {
        pollfd p{m_fd, POLLIN, 0};
        return m_fd >= 0 && ::poll(&p, 1, ms) == 1;
    }

private:
    int m_fd;
};
