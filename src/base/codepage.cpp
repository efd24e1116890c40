#include "base/codepage.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

QString fromCp1252(const QByteArray& bytes) {
    QStringDecoder dec("windows-1252");
    if (!dec.isValid()) return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray toCp1252(const QString& text) {
    QStringEncoder enc("windows-1252");
    if (!enc.isValid()) return text.toLatin1();
    QByteArray b = enc.encode(text);
    // The encoder puts the control character SUB (0x1A, which older readers
    // of text files take for its end) where a character has no byte; one
    // byte stands for each character, so the text tells which SUB is its own.
    if (!b.contains('\x1a')) return b;
    const QList<uint> zeichen = text.toUcs4();
    if (zeichen.size() != b.size()) return b;
    for (qsizetype i = 0; i < b.size(); ++i)
        if (b[i] == '\x1a' && zeichen[i] != 0x1A) b[i] = '?';
    return b;
}

bool inCp1252(const QString& text) {
    return fromCp1252(toCp1252(text)) == text;
}

bool mitUtf8Marke(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF");
}

QString DateiText(const QByteArray& bytes) {
    return mitUtf8Marke(bytes) ? QString::fromUtf8(bytes.mid(3)) : fromCp1252(bytes);
}
