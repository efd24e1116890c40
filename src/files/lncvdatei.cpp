#include "files/lncvdatei.h"

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/sicherschreiben.h"
#include "base/zahlen.h"
#include "files/textformen.h"

#include <algorithm>
#include <vector>

QByteArray lncvText(int32_t artikelCode, std::span<const int16_t> lncv, int anzahl,
                    const QString& kommentar) {
    if (anzahl < 0 || size_t(anzahl) > lncv.size()) wirfIndex();
    QString s;
    s.reserve(64 + 12 * anzahl);
    s += QStringLiteral("// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. ") + ProgVersion + QStringLiteral(" am ") +
         DateiDatum() + QStringLiteral(" //\r\n");
    s += QStringLiteral("!: ") + kommentar + QStringLiteral("\r\n");
    s += Klar(artikelCode) + QStringLiteral(":\r\n");
    for (int i = 0; i < anzahl; ++i) {
        s += QStringLiteral("%1= %2 ").arg(i, 3).arg(Int_to_Unsig(lncv[size_t(i)]), 5);
        s += (i % 5 == 4) ? QStringLiteral("\r\n") : QStringLiteral("; ");
    }
    return toCp1252(s);
}

bool save_lncv(int32_t artikelCode, std::span<const int16_t> lncv, int16_t anzahl, const QString& datei,
               const QString& kommentar) {
    return abgesichert(QStringLiteral("Laden_und_Speichern : save_lncv"), [&] {
        FEHLER_ORT("Laden_und_Speichern : save_lncv");
        DateiSchreiben(datei, lncvText(artikelCode, lncv, anzahl, kommentar));
    });
}

void lncvLesen(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl,
               QString& kommentar, QList<int>* genannt) {
    FEHLER_ORT("Laden_und_Speichern : load_lncv");
    const qsizetype obergrenze = qsizetype(lncv.size()) - 1;
    for (int i = 0; i < anzahl && i <= obergrenze; ++i)
        lncv[size_t(i)] = 0;

    enum { Zwischen = 0, Wert = 1, Kommentar = 3, Zeilenrest = 10 };
    int zustand = Zwischen;
    QByteArray indexText, wertText, kommentarBytes;
    int index = 0;
    int ueberspringen = 0;

    auto speichern = [&] {
        // Unsigned 0..65535 on file, and up to 65536 + 32767 taken as the 16-bit pattern.
        const int64_t v = ZahlGanz(QString::fromLatin1(wertText), 0, 65536 + 32767);
        if (index < 0 || index > obergrenze) wirfIndex();
        lncv[size_t(index)] = int16_t(Unsig_to_Int(int32_t(v) >= 65536 ? int32_t(v) - 65536 : int32_t(v)));
        if (genannt && !genannt->contains(index)) *genannt << index;
        wertText.clear();
    };

    // One character; every line end reaches here as a CR.
    auto zeichen = [&](char c) {
        const bool ziffer = c >= '0' && c <= '9';
        switch (zustand) {
        case Zwischen:
            if (ziffer) {
                indexText += c;
            } else if (c == '=') {
                index = ZahlInt16(QString::fromLatin1(indexText));
                if (index > anzahl) anzahl = int16_t(index);
                indexText.clear();
                zustand = Wert;
            } else if (c == ':') {
                artikelCode = ZahlInt32(QString::fromLatin1(indexText));
                indexText.clear();
            } else if (c == '/') {
                zustand = Zeilenrest;
            } else if (c == '\r' || c == ';') {
                indexText.clear();
            } else if (c == '!') {
                indexText.clear();
                ueberspringen = 2;
                zustand = Kommentar;
            }
            break;
        case Wert:
            if (ziffer) {
                wertText += c;
            } else if (c == '\r' || c == ';' || c == '/') {
                speichern();
                if (c == ';') indexText.clear();
                zustand = c == '/' ? Zeilenrest : Zwischen;
            }
            break;
        case Kommentar:
            if (ueberspringen > 0) {
                --ueberspringen;
            } else {
                kommentarBytes += c;
                if (c == '\r') zustand = Zwischen;
            }
            break;
        default: // Zeilenrest
            if (c == '\r') zustand = Zwischen;
            break;
        }
    };

    const QList<QByteArray> zeilen = ZeilenBytes(bytes);
    const bool letzteBeendet = bytes.endsWith('\r') || bytes.endsWith('\n');
    for (qsizetype z = 0; z < zeilen.size(); ++z) {
        for (const char c : zeilen[z])
            zeichen(c);
        if (z + 1 < zeilen.size() || letzteBeendet) zeichen('\r');
    }
    if (zustand == Wert && !wertText.isEmpty()) speichern();
    kommentar += fromCp1252(kommentarBytes);
}

int load_lncv(int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl, const QString& datei,
              QString& kommentar, QList<int>* genannt) {
    const bool ok = abgesichert(QStringLiteral("Laden_und_Speichern : load_lncv"), [&] {
        FEHLER_ORT("Laden_und_Speichern : load_lncv");
        const qsizetype obergrenze = qsizetype(lncv.size()) - 1;
        for (int i = 0; i < anzahl && i <= obergrenze; ++i)
            lncv[size_t(i)] = 0;
        lncvLesen(DateiInhalt(datei), artikelCode, lncv, anzahl, kommentar, genannt);
    });
    return ok ? 0 : -1;
}

QString FehlendeLncvs(const QList<int>& genannt, int anzahl) {
    std::vector<bool> da(size_t(std::max(anzahl, 0)), false);
    for (const int i : genannt)
        if (i >= 0 && i < anzahl) da[size_t(i)] = true;
    QStringList teile;
    for (int i = 0; i < anzahl;) {
        if (da[size_t(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < anzahl && !da[size_t(j + 1)])
            ++j;
        teile << (j == i ? QString::number(i) : QStringLiteral("%1 bis %2").arg(i).arg(j));
        i = j + 1;
    }
    return teile.join(QStringLiteral(", "));
}
