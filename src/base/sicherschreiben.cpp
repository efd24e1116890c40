#include "base/sicherschreiben.h"

#include "base/fehler.h"
#include "base/logging.h"

namespace {
SchreibHandler& handler() {
    static SchreibHandler h;
    return h;
}

[[noreturn]] void schreibFehler(const QString& pfad, const QString& grund) {
    wirf(Fehlernummer::DateiZugriff,
         QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2).").arg(pfad, grund));
}
} // namespace

SchreibHandler setSchreibHandler(SchreibHandler h) {
    SchreibHandler alt = std::move(handler());
    handler() = std::move(h);
    return alt;
}

SicherSchreiben::SicherSchreiben(const QString& pfad) : m_datei(pfad), m_pfad(pfad) {
    if (!m_datei.open(QIODevice::WriteOnly)) schreibFehler(m_pfad, m_datei.errorString());
}

SicherSchreiben::~SicherSchreiben() {
    if (m_datei.isOpen()) m_datei.cancelWriting();
}

void SicherSchreiben::abschliessen(const QByteArray& inhalt) {
    const qint64 n = handler() ? handler()(m_datei, inhalt) : m_datei.write(inhalt);
    if (n != inhalt.size()) {
        const QString grund = m_datei.errorString();
        m_datei.cancelWriting();
        schreibFehler(m_pfad, grund.isEmpty() ? QStringLiteral("unvollständig geschrieben") : grund);
    }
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
