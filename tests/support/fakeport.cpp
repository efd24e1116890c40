/*
 * Implements the in-memory port. Opening checks the test's failure switches before it records the
 * settings. Each accepted write is appended to `geschrieben` and fed byte by byte to `sammle`,
 * which cuts the stream into LocoNet messages or CR-ended text lines and passes each to the test's
 * callbacks. Received bytes are queued by `einspeisen` through the event loop and taken whole by
 * `lesen`. Most operations add a line to `protokoll`, so a test can check their order.
 */
#include "fakeport.h"

#include "base/fehler.h"
#include "loconet/schnittstelle.h"

#include <QTimer>

bool FakePort::oeffnen(const QString& geraet, const PortEinstellungen& e) {
    m_geraet = geraet;
    verlorenZuruecksetzen();
    // A missing device is checked before `oeffnenScheitert`, so a device listed in
    // `fehlendeGeraete` reports NichtVorhanden even when refusal is also set.
    if (geraet.isEmpty() || fehlendeGeraete.contains(geraet)) {
        setzeFehler(OeffnenFehler::NichtVorhanden, QStringLiteral("Ungültige Portnummer"));
        return false;
    }
    if (oeffnenScheitert) {
        setzeFehler(OeffnenFehler::Sonstiger, QStringLiteral("Zugriff verweigert"));
        return false;
    }
    setzeFehler(OeffnenFehler::Keiner, {});
    m_offen = true;
    einstellungen = e;
    baud = e.baud;
    protokoll << QStringLiteral("open %1 %2 %3 dtr=%4 rts=%5")
                     .arg(geraet)
                     .arg(e.baud)
                     .arg(e.stopBits)
                     .arg(int(e.dtr))
                     .arg(int(e.rts));
    return true;
}

void FakePort::schliessen() {
    if (m_offen) protokoll << QStringLiteral("close");
    m_offen = false;
    m_eingang.clear();
}

QByteArray FakePort::lesen() {
    QByteArray b;
    // Swapping hands over every pending byte and leaves the buffer empty, so `verfuegbar` is 0
    // afterwards.
    b.swap(m_eingang);
    return b;
}

void FakePort::eingangVerwerfen() {
    if (wirftBei == QLatin1String("clear")) wirf(Fehlernummer::Intern, QStringLiteral("Portfehler"));
    m_eingang.clear();
    protokoll << QStringLiteral("clear");
}

bool FakePort::schreiben(const QByteArray& daten) {
    if (wirftBei == QLatin1String("write")) wirf(Fehlernummer::Intern, QStringLiteral("Schreibfehler"));
    // A write refused here records nothing; with `ausgangHaengt` the write reports success but no
    // byte is recorded, matching `ausstehend` returning 1.
    if (!m_offen || schreibenVerweigert) return false;
    if (ausgangHaengt) return true;
    geschrieben += daten;
    for (char c : daten)
        sammle(c);
    return true;
}

void FakePort::sammle(char c) {
    const uint8_t b = uint8_t(c);
    if (textModus) {
        // In text mode the CR ends the line and is not kept in it; no byte is read as LocoNet
        // framing.
        if (b == '\r') {
            const QByteArray zeile = m_zeile;
            m_zeile.clear();
            texte << QString::fromLatin1(zeile);
            if (beiText) beiText(zeile);
        } else {
            m_zeile += c;
        }
        return;
    }
    // A byte with the top bit set starts a new frame and drops any unfinished one; for example
    // 0x83 gives 2 bytes, 0xB0 4, 0xD0 6, and 0xED takes its length from the next byte (0x0F makes
    // 15).
    if (b & 0x80) {
        m_rahmen = QByteArray(1, c);
        m_laenge = b < 0xA0 ? 2 : b < 0xC0 ? 4 : b < 0xE0 ? 6 : 0;
        return;
    }
    // Data bytes arriving before any opcode are ignored.
    if (m_rahmen.isEmpty()) return;
    m_rahmen += c;
    if (m_laenge == 0 && m_rahmen.size() == 2) m_laenge = b;
    if (m_laenge > 0 && m_rahmen.size() == m_laenge) {
        const QByteArray m = m_rahmen;
        m_rahmen.clear();
        meldungen << m;
        if (beiMeldung) beiMeldung(m);
    }
}

bool FakePort::setzeBaud(int b) {
    if (wirftBei == QLatin1String("baud")) wirf(Fehlernummer::Intern, QStringLiteral("Baudfehler"));
    protokoll << QStringLiteral("baud %1").arg(b);
    if (baudScheitert) return false;
    baud = b;
    return true;
}

bool FakePort::setzeRts(bool an) {
    protokoll << QStringLiteral("rts %1").arg(int(an));
    return true;
}

bool FakePort::setzeDtr(bool an) {
    protokoll << QStringLiteral("dtr %1").arg(int(an));
    return true;
}

bool FakePort::setzeBreak(bool an) {
    if (wirftBei == QLatin1String("break")) wirf(Fehlernummer::Intern, QStringLiteral("Breakfehler"));
    protokoll << QStringLiteral("break %1").arg(int(an));
    return !breakScheitert;
}

void FakePort::einspeisen(const QByteArray& daten) {
    // The zero timer delivers the bytes and `datenBereit` from the event loop, not inside the
    // caller; if the port was closed in between, they are dropped.
    QTimer::singleShot(0, this, [this, daten] {
        if (!m_offen) return;
        m_eingang += daten;
        emit datenBereit();
    });
}

QString hexText(const QByteArray& b) {
    QStringList teile;
    for (char c : b)
        teile << QStringLiteral("%1").arg(uint8_t(c), 2, 16, QLatin1Char('0')).toUpper();
    return teile.join(QLatin1Char(' '));
}

QByteArray ausHexText(const QString& s) {
    QByteArray b;
    // A token that is not hex becomes byte 0.
    for (const QString& t : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        b += char(t.toUInt(nullptr, 16));
    return b;
}

FakePort* fakePortEinsetzen() {
    auto p = std::make_unique<FakePort>();
    // The raw pointer is taken before ownership moves to `setzeComm1`.
    FakePort* port = p.get();
    setzeComm1(std::move(p));
    return port;
}

FakePort* fakeInterfaceOeffnen(const QString& geraet) {
    FakePort* port = fakePortEinsetzen();
    port->oeffnen(geraet, PortEinstellungen{});
    LocoNetInterface = true;
    USBInterface = true;
    return port;
}
