#include "files/textformen.h"

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/logging.h"

#include <QDate>
#include <QFile>

QString Klar(qint64 wert) {
    return QString::number(wert);
}

QString Gepolstert(qint64 wert) {
    return (wert >= 0 ? QStringLiteral(" ") : QString()) + QString::number(wert) + QLatin1Char(' ');
}

QString XYStatus(int x, int y) {
    const auto mitBlank = [](int n) {
        return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
    };
    return QStringLiteral("X=") + mitBlank(x) + QStringLiteral(" Y=") + mitBlank(y);
}

QString DateiDatum() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString Zonenvorschub(const QString& zeile) {
    return QString(14 - zeile.size() % 14, QLatin1Char(' '));
}

QList<QByteArray> ZeilenBytes(const QByteArray& bytes) {
    QList<QByteArray> zeilen;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        zeilen << bytes.mid(start, i - start);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) zeilen << bytes.mid(start);
    return zeilen;
}

QStringList TextZeilen(const QByteArray& bytes) {
    QStringList zeilen;
    const bool utf8 = mitUtf8Marke(bytes);
    for (const QByteArray& z : ZeilenBytes(utf8 ? bytes.mid(3) : bytes))
        zeilen << (utf8 ? QString::fromUtf8(z) : fromCp1252(z));
    return zeilen;
}

ZeilenInhalt ZeileZerlegen(const QString& zeile) {
    ZeilenInhalt z;
    if (zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('/'))) {
        z.kommentar = true;
        return z;
    }
    const qsizetype p = zeile.indexOf(QLatin1Char(':'));
    if (p < 0) return z;
    z.hatDoppelpunkt = true;
    z.schluessel = zeile.left(p);
    z.wert = zeile.mid(p + 1);
    return z;
}

void MitZeile(int nr, const std::function<void()>& f) {
    try {
        f();
    } catch (const Zeilenfehler&) {
        throw;
    } catch (const Laufzeitfehler& e) {
        throw Zeilenfehler(e.Nummer, QStringLiteral("Zeile %1: %2").arg(nr).arg(e.Text));
    }
}

void SchluesselZeilen(const QStringList& zeilen, const std::function<void(const ZeilenInhalt&, int nr)>& f) {
    int nr = 0;
    for (const QString& zeile : zeilen) {
        ++nr;
        // An empty line carries nothing; it must not end the reading half-way.
        if (zeile.isEmpty()) continue;
        const ZeilenInhalt z = ZeileZerlegen(zeile);
        if (z.kommentar) continue;
        MitZeile(nr, [&] {
            if (!z.hatDoppelpunkt) wirf(Fehlernummer::Typ, QStringLiteral("Zeile ohne \":\""));
            f(z, nr);
        });
    }
}

void decode_liste(const QString& text, int& anzahl, QStringList& felder, int maxFelder) {
    felder = text.split(QLatin1Char(','));
    anzahl = int(felder.size());
    if (felder.size() > maxFelder) {
        felder.resize(maxFelder);
        anzahl = maxFelder;
        abgesichert(QStringLiteral("Laden_und_Speichern : decode_liste"), [] {
            FEHLER_ORT("Laden_und_Speichern : decode_liste");
            wirf(Fehlernummer::Index, QStringLiteral("Zu viele Felder in einer Zeile"));
        });
    }
}

QString TextFeld(const QString& feld) {
    return feld.mid(1);
}

QByteArray DateiInhalt(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        wirf(Fehlernummer::DateiNichtGefunden,
             QStringLiteral("Die Datei %1 kann nicht gelesen werden (%2).").arg(datei, f.errorString()));
    const QByteArray inhalt = f.readAll();
    qCDebug(lcDateien) << "gelesen:" << datei << inhalt.size() << "Bytes";
    return inhalt;
}
