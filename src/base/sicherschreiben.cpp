/*
 * Writes files through QSaveFile. The constructor opens the temporary file, abschliessen writes
 * the content, checks the count and commits, and the destructor or verwerfen cancel whatever was
 * not committed. Each failure is raised through wirf with the path and the system's reason. The
 * raw write can be swapped for a handler kept in one static. SchreibGrund turns an error number
 * into the end of a German sentence for Schreibfehler.
 */
#include "base/sicherschreiben.h"

#include "base/fehler.h"
#include "base/logging.h"

#include <cerrno>

namespace {
// One handler for the whole program; it stays empty until setSchreibHandler sets one.
SchreibHandler& handler() {
    static SchreibHandler h;
    return h;
}

[[noreturn]] void schreibFehler(const QString& pfad, const QString& grund) {
    wirf(Fehlernummer::DateiZugriff,
         QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2).").arg(pfad, grund));
}
} // namespace

const SchreibHandler& aktuellerSchreibHandler() {
    return handler();
}

SchreibHandler setSchreibHandler(SchreibHandler h) {
    // The old handler is handed back, so a test can restore it afterwards.
    SchreibHandler alt = std::move(handler());
    handler() = std::move(h);
    return alt;
}

SicherSchreiben::SicherSchreiben(const QString& pfad) : m_datei(pfad), m_pfad(pfad) {
    if (!m_datei.open(QIODevice::WriteOnly)) schreibFehler(m_pfad, m_datei.errorString());
}

SicherSchreiben::~SicherSchreiben() {
    // Commit closes the file, so only a write that never finished is cancelled here.
    if (m_datei.isOpen()) m_datei.cancelWriting();
}

void SicherSchreiben::abschliessen(const QByteArray& inhalt) {
    // With a handler set, its count decides. A handler that stops after 100 of 400 bytes makes n
    // differ, and the write fails as a full disk would.
    const qint64 n = handler() ? handler()(m_datei, inhalt) : m_datei.write(inhalt);
    if (n != inhalt.size()) {
        // The reason is taken before the file is cancelled. An empty reason gets its own wording.
        const QString grund = m_datei.errorString();
        m_datei.cancelWriting();
        schreibFehler(m_pfad, grund.isEmpty() ? QStringLiteral("unvollständig geschrieben") : grund);
    }
    // Only commit puts the file in place of the old one; when it fails, the old file stays.
    if (!m_datei.commit()) schreibFehler(m_pfad, m_datei.errorString());
    qCDebug(lcDateien) << "geschrieben:" << m_pfad << inhalt.size() << "Bytes";
}

void SicherSchreiben::verwerfen() {
    if (m_datei.isOpen()) m_datei.cancelWriting();
}

void DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    SicherSchreiben d(pfad);
    d.abschliessen(inhalt);
}

// Without a reason of its own, the wording for the error number fills both the message and Grund.
Schreibfehler::Schreibfehler(const QString& datei, int fehler, const QString& grund)
    : Laufzeitfehler(Fehlernummer::DateiZugriff,
                     QStringLiteral("Die Datei %1 konnte nicht geschrieben werden, weil %2.")
                         .arg(datei, grund.isEmpty() ? SchreibGrund(fehler) : grund)),
      Datei(datei), Fehler(fehler), Grund(grund.isEmpty() ? SchreibGrund(fehler) : grund) {}

QString SchreibGrund(int fehler) {
    switch (fehler) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("auf dem Datenträger nicht genug Platz ist");
    case EACCES:
    case EPERM:
        return QStringLiteral("die Rechte zum Schreiben in diesem Ordner fehlen");
    case EROFS:
        return QStringLiteral("der Datenträger schreibgeschützt ist");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("es den Ordner nicht (mehr) gibt");
    case EISDIR:
        return QStringLiteral("dort ein Ordner dieses Namens steht");
    case EIO:
        return QStringLiteral("der Datenträger einen Lese- oder Schreibfehler meldet");
    case ENAMETOOLONG:
        return QStringLiteral("der Name zu lang ist");
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return QStringLiteral("dem System gerade die Mittel dazu fehlen");
    // A number not listed above is named as it is.
    default:
        return QStringLiteral("das System den Fehler Nr. %1 meldet").arg(fehler);
    }
}
