#include "base/codepage.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

QString fromCp1252(const QByteArray& bytes) {
    QStringDecoder dec("windows-1252");
    if (!dec.isValid()) return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

namespace {
QByteArray cp1252Bytes(const QString& text) {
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

bool nurAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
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
