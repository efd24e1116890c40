#include "base/codepage.h"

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
    return enc.encode(text);
}

bool inCp1252(const QString& text) {
    return fromCp1252(toCp1252(text)) == text;
}
