#include "base/codepage.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {
// Windows-1252 as Qt's converter reads and writes it, byte by byte. The
// code page has one character for each byte, so tables taken once from the
// converter give what it gives, without opening it for every text: a
// project's reading and writing handle thousands of lines and hundreds of
// files.
struct Cp1252Tafeln {
    bool gueltig = false;                // the converter is there and each byte reads as one unit
    bool asciiGleich = false;            // bytes below 0x80 read as themselves
    std::array<char16_t, 256> zeichen{}; // the character of each byte
    std::array<int16_t, 256> latin1{};   // the byte of a unit below 0x100, -1 where the table does not say
    QList<std::pair<char16_t, char>> weitere; // the bytes of the other units, by unit

    // The byte the converter writes for unit `u`, -1 when the table does not say.
    int byteVon(char16_t u) const {
        if (u < 0x100) return latin1[u];
        const auto it =
            std::lower_bound(weitere.cbegin(), weitere.cend(), u,
                             [](const std::pair<char16_t, char>& p, char16_t c) { return p.first < c; });
        return it != weitere.cend() && it->first == u ? uchar(it->second) : -1;
    }
};

const Cp1252Tafeln& tafeln() {
    static const Cp1252Tafeln tafeln = [] {
        Cp1252Tafeln t;
        t.latin1.fill(-1);
        QStringDecoder dec("windows-1252");
        QStringEncoder enc("windows-1252");
        if (!dec.isValid() || !enc.isValid()) return t;
        t.gueltig = true;
        t.asciiGleich = true;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString z = dec.decode(QByteArrayView(&c, 1));
            if (z.size() != 1) {
                t.gueltig = false;
                return t;
            }
            t.zeichen[size_t(b)] = z[0].unicode();
            if (b < 0x80 && z[0].unicode() != b) t.asciiGleich = false;
        }
        // A character goes the short way only where the converter writes
        // exactly the byte it reads it from; any other goes through it.
        for (int b = 0; b < 256; ++b) {
            const char16_t z = t.zeichen[size_t(b)];
            const QByteArray zurueck = enc.encode(QStringView(&z, 1));
            if (zurueck.size() != 1 || uchar(zurueck[0]) != b || QChar::isSurrogate(z) || t.byteVon(z) >= 0)
                continue;
            if (z < 0x100) {
                t.latin1[z] = int16_t(b);
            } else {
                t.weitere.append({z, char(b)});
                std::sort(t.weitere.begin(), t.weitere.end());
            }
        }
        return t;
    }();
    return tafeln;
}

// Only bytes below 0x80.
bool nurAscii(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL) return false;
    }
    for (; i < n; ++i)
        if (uchar(p[i]) >= 0x80) return false;
    return true;
}
} // namespace

QString fromCp1252(QByteArrayView bytes) {
    const Cp1252Tafeln& t = tafeln();
    if (t.asciiGleich && nurAscii(bytes)) return QString::fromLatin1(bytes);
    if (!t.gueltig) {
        QStringDecoder dec("windows-1252");
        if (!dec.isValid()) return QString::fromLatin1(bytes);
        return dec.decode(bytes);
    }
    QString r(bytes.size(), Qt::Uninitialized);
    char16_t* z = reinterpret_cast<char16_t*>(r.data());
    for (const char c : bytes)
        *z++ = t.zeichen[uchar(c)];
    return r;
}

namespace {
QByteArray cp1252Bytes(const QString& text) {
    const Cp1252Tafeln& t = tafeln();
    if (t.gueltig) {
        QByteArray b(text.size(), Qt::Uninitialized);
        char* p = b.data();
        bool ganz = true;
        for (const QChar c : text) {
            const int byte = t.byteVon(c.unicode());
            if (byte < 0) {
                ganz = false;
                break;
            }
            *p++ = char(byte);
        }
        if (ganz) return b;
    }
    QStringEncoder enc("windows-1252");
    if (!enc.isValid()) return text.toLatin1();
    const QByteArray b = enc.encode(text);
    // One byte for each UTF-16 unit and no SUB: every character had its byte.
    if (b.size() == text.size() && !b.contains('\x1a')) return b;
    // The encoder puts the control character SUB (0x1A, which older readers
    // of text files take for its end) where a character has no byte, and
    // nothing at all for some (U+FE0F, U+200D, U+FEFF): each character is
    // judged on its own, so every one gets exactly one byte.
    QByteArray r;
    r.reserve(text.size());
    for (const uint u : text.toUcs4()) {
        const char32_t c = u;
        const QByteArray z = enc.encode(QString::fromUcs4(&c, 1));
        r += (z.size() == 1 && (z[0] != '\x1a' || c == 0x1A)) ? z : QByteArray("?");
    }
    return r;
}
} // namespace

QString Cp1252Form(const QString& text) {
    return fromCp1252(cp1252Bytes(text));
}

bool inCp1252(const QString& text) {
    return Cp1252Form(text) == text;
}

namespace {
const QByteArray Utf8Marke("\xEF\xBB\xBF");

bool gueltigesUtf8(const QByteArray& bytes) {
    // Stateless: a sequence cut at the end of the bytes is an error too.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = dec.decode(bytes); // decoding happens only when the text is taken
    return !dec.hasError();
}

// The bytes without a sequence that their end cuts off. A UTF-8 file that
// was cut in the middle of a character (a copy or a save that stopped) is
// still UTF-8 up to there; read as Windows-1252 instead, every letter
// beyond ASCII before the cut would change, and keys such as
// "FS_Rückmeldeadressen" would no longer be recognised.
QByteArray ohneAngeschnittenesEnde(const QByteArray& bytes) {
    qsizetype i = bytes.size();
    int folge = 0; // continuation bytes at the end
    while (i > 0 && folge < 3 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++folge;
    }
    if (i == 0) return bytes;
    const auto kopf = static_cast<unsigned char>(bytes[i - 1]);
    const int laenge = kopf >= 0xC2 && kopf <= 0xDF   ? 2
                       : kopf >= 0xE0 && kopf <= 0xEF ? 3
                       : kopf >= 0xF0 && kopf <= 0xF4 ? 4
                                                      : 0;
    if (laenge == 0 || folge + 1 >= laenge) return bytes; // no lead byte, or its sequence is whole
    return bytes.left(i - 1);
}

// Valid UTF-8, or valid UTF-8 up to a sequence cut off at the end; `mehrAlsAscii`:
// what comes before the cut holds more than ASCII.
bool utf8BisZumSchnitt(const QByteArray& bytes, bool mehrAlsAscii) {
    if (gueltigesUtf8(bytes)) return true;
    const QByteArray ganz = ohneAngeschnittenesEnde(bytes);
    return ganz.size() < bytes.size() && (!mehrAlsAscii || !nurAscii(ganz)) && gueltigesUtf8(ganz);
}
} // namespace

Kodierung DateiKodierung(const QByteArray& bytes) {
    if (bytes.startsWith(Utf8Marke))
        return utf8BisZumSchnitt(bytes.mid(3), false) ? Kodierung::Utf8MitMarke : Kodierung::MarkeUeberCp1252;
    if (nurAscii(bytes) || !utf8BisZumSchnitt(bytes, true)) return Kodierung::Cp1252;
    return Kodierung::Utf8;
}

const QString Cp1252Kennung = QStringLiteral(" \u2013 Windows-1252");

QByteArray toCp1252(const QString& text) {
    QByteArray b = cp1252Bytes(text);
    // A file the reader would take for UTF-8 (Windows-1252 letters whose
    // bytes happen to form UTF-8: "Ã¼" is C3 BC, "Ø—" D8 97) gets the mark
    // in its head line: its byte 96 cannot stand there in UTF-8.
    if (!b.startsWith("//") || DateiKodierung(b) == Kodierung::Cp1252) return b;
    qsizetype ende = 0;
    while (ende < b.size() && b[ende] != '\r' && b[ende] != '\n')
        ++ende;
    b.insert(ende, cp1252Bytes(Cp1252Kennung));
    return b;
}

QByteArray OhneMarke(const QByteArray& bytes, Kodierung k) {
    const bool marke = k == Kodierung::Utf8MitMarke || k == Kodierung::MarkeUeberCp1252;
    return marke ? bytes.mid(3) : bytes;
}

QString Dekodieren(const QByteArray& bytes, Kodierung k) {
    return k == Kodierung::Utf8 || k == Kodierung::Utf8MitMarke ? QString::fromUtf8(bytes)
                                                                : fromCp1252(bytes);
}

QString DateiText(const QByteArray& bytes) {
    const Kodierung k = DateiKodierung(bytes);
    return Dekodieren(OhneMarke(bytes, k), k);
}
