#include "files/lncvdatei.h"

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/lesebericht.h"
#include "base/sicherschreiben.h"
#include "base/zahlen.h"
#include "files/textformen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

QByteArray lncvText(int32_t artikelCode, std::span<const int16_t> lncv, int anzahl,
                    const QString& kommentar) {
    if (anzahl < 0 || size_t(anzahl) > lncv.size()) wirfIndex();
    QString s;
    s += QStringLiteral("// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. ") + ProgVersion + QStringLiteral(" am ") +
         DateiDatum() + QStringLiteral(" //\r\n");
    s += QStringLiteral("!: ") + kommentar + QStringLiteral("\r\n");
    s += Klar(artikelCode) + QStringLiteral(":\r\n");
    // The values are plain ASCII and go straight into the bytes: a save
    // writes hundreds of modules, and the code page's mark depends only on
    // the lines above them, which end in ASCII.
    QByteArray b = toCp1252(s);
    b.reserve(b.size() + 14 * qsizetype(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        char eintrag[40];
        const int n = std::snprintf(eintrag, sizeof eintrag, "%3d= %5d %s", i,
                                    int(Int_to_Unsig(lncv[size_t(i)])), i % 5 == 4 ? "\r\n" : "; ");
        b.append(eintrag, n);
    }
    return b;
}

bool save_lncv(int32_t artikelCode, std::span<const int16_t> lncv, int16_t anzahl, const QString& datei,
               const QString& kommentar) {
    return abgesichert(QStringLiteral("Laden_und_Speichern : save_lncv"), [&] {
        FEHLER_ORT("Laden_und_Speichern : save_lncv");
        DateiSchreiben(datei, lncvText(artikelCode, lncv, anzahl, kommentar));
    });
}

void lncvLesen(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl,
               QString& kommentar, QList<int>* genannt, QStringList* hinweise) {
    FEHLER_ORT("Laden_und_Speichern : load_lncv");
    const qsizetype obergrenze = qsizetype(lncv.size()) - 1;
    for (int i = 0; i < anzahl && i <= obergrenze; ++i)
        lncv[size_t(i)] = 0;

    enum { Zwischen = 0, Wert = 1, Kommentar = 3, Zeilenrest = 10 };
    int zustand = Zwischen;
    QByteArray indexText, wertText, kommentarBytes;
    int index = 0;
    bool indexGilt = true;
    bool indexMinus = false, wertMinus = false;
    int ueberspringen = 0;
    int nr = 1; // the line being read
    // An entry whose index or value the module cannot hold is left out and
    // named; the entries after it are read.
    QStringList fehler;
    const auto fehlerText = [&](const QString& text) {
        fehler << QStringLiteral("Zeile %1: %2").arg(nr).arg(text);
    };
    // An index or value holding more than digits (blanks between them, a
    // "-" before them) is read by its digits, as every entry; without a
    // list to tell it in, it counts as a fault.
    const auto hinweisText = [&](const QString& text) {
        (hinweise ? *hinweise : fehler) << QStringLiteral("Zeile %1: %2").arg(nr).arg(text);
    };
    // The characters of the index or value being read, as they stand.
    QByteArray indexRoh, wertRoh;
    const auto nurZiffern = [](const QByteArray& roh) {
        // Only digits count: "1.5" and "1E3" read as 15 and 13 here.
        return NurZahl(QString::fromLatin1(roh)) && !roh.contains('.') && !roh.contains('E') &&
               !roh.contains('e') && !roh.contains('D') && !roh.contains('d');
    };

    auto speichern = [&] {
        const QString roh = (wertMinus ? QStringLiteral("-") : QString()) + QString::fromLatin1(wertText);
        wertText.clear();
        const bool minus = wertMinus;
        wertMinus = false;
        const QByteArray stehtDa = wertRoh.trimmed();
        wertRoh.clear();
        if (!indexGilt) return;
        // Unsigned 0..65535 on file, and up to 65536 + 32767 taken as the 16-bit pattern.
        const double v = std::nearbyint(Zahlwert(roh));
        if (minus && v != 0)
            return fehlerText(QStringLiteral("LNCV %1 = %2 außerhalb von 0 bis 65535").arg(index).arg(roh));
        if (!(v <= 65536 + 32767))
            return fehlerText(QStringLiteral("LNCV %1 = %2 außerhalb von 0 bis 65535").arg(index).arg(roh));
        const int32_t w = int32_t(v);
        lncv[size_t(index)] = int16_t(Unsig_to_Int(w >= 65536 ? w - 65536 : w));
        if (genannt && !genannt->contains(index)) *genannt << index;
        if (!nurZiffern(stehtDa))
            hinweisText(KeineZahlText(QStringLiteral("LNCV %1 =").arg(index), QString::fromLatin1(stehtDa),
                                      QString::number(w)));
    };

    // One character; every line end reaches here as a CR.
    auto zeichen = [&](char c) {
        const bool ziffer = c >= '0' && c <= '9';
        switch (zustand) {
        case Zwischen:
            if (ziffer) {
                indexText += c;
                indexRoh += c;
            } else if (c == '-') {
                indexMinus = true;
                indexRoh += c;
            } else if (c == '=') {
                const QString text =
                    (indexMinus ? QStringLiteral("-") : QString()) + QString::fromLatin1(indexText);
                try {
                    index = int(FeldwertOhneHinweis(text, 0, obergrenze, QStringLiteral("LNCV")));
                    indexGilt = true;
                    if (index > anzahl) anzahl = int16_t(index);
                    if (!nurZiffern(indexRoh.trimmed()))
                        hinweisText(KeineZahlText(QStringLiteral("Der Index"), QString::fromLatin1(indexRoh),
                                                  QString::number(index)));
                } catch (const Lesefehler& e) {
                    indexGilt = false;
                    fehlerText(e.Text);
                }
                indexText.clear();
                indexRoh.clear();
                indexMinus = false;
                zustand = Wert;
            } else if (c == ':') {
                try {
                    artikelCode = int32_t(FeldwertOhneHinweis(QString::fromLatin1(indexText), 0, INT32_MAX,
                                                              QStringLiteral("Artikel")));
                    if (!nurZiffern(indexRoh.trimmed()))
                        hinweisText(KeineZahlText(QStringLiteral("Artikel"), QString::fromLatin1(indexRoh),
                                                  QString::number(artikelCode)));
                } catch (const Lesefehler& e) {
                    fehlerText(e.Text);
                }
                indexText.clear();
                indexRoh.clear();
                indexMinus = false;
            } else if (c == '/') {
                zustand = Zeilenrest;
            } else if (c == '\r' || c == ';') {
                indexText.clear();
                indexRoh.clear();
                indexMinus = false;
            } else if (c == '!') {
                indexText.clear();
                indexRoh.clear();
                indexMinus = false;
                ueberspringen = 2;
                zustand = Kommentar;
            } else if (c != '\n') {
                // Blanks around an index are no part of it; any other
                // character is read past, and named once it proves to
                // stand in an index or an article.
                indexRoh += c;
            }
            break;
        case Wert:
            if (c != '\r' && c != ';' && c != '/') wertRoh += c;
            if (ziffer) {
                wertText += c;
            } else if (c == '-' && wertText.isEmpty()) {
                wertMinus = true;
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

    const Kodierung kodierung = DateiKodierung(bytes);
    const QByteArray text = OhneMarke(bytes, kodierung);
    const QList<QByteArray> zeilen = ZeilenBytes(text);
    const bool letzteBeendet = text.endsWith('\r') || text.endsWith('\n');
    for (qsizetype z = 0; z < zeilen.size(); ++z) {
        nr = int(z + 1);
        for (const char c : zeilen[z])
            zeichen(c);
        if (z + 1 < zeilen.size() || letzteBeendet) zeichen('\r');
    }
    if (zustand == Wert && (!wertText.isEmpty() || wertMinus)) speichern();
    kommentar += Dekodieren(kommentarBytes, kodierung);
    if (!fehler.isEmpty())
        wirfLesefehler(Fehlernummer::Index,
                       fehler.join(QStringLiteral("; ")) +
                           (fehler.size() == 1 ? QStringLiteral("; der Wert wird nicht übernommen.")
                                               : QStringLiteral("; die Werte werden nicht übernommen.")));
}

int load_lncv(int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl, const QString& datei,
              QString& kommentar, QList<int>* genannt) {
    // Inside an action (a load, an import) this adds to its report.
    Lesebericht bericht(QStringLiteral("Moduldatei lesen"));
    const bool ok = leseAbgesichert(QStringLiteral("Laden_und_Speichern : load_lncv"), [&] {
        FEHLER_ORT("Laden_und_Speichern : load_lncv");
        const qsizetype obergrenze = qsizetype(lncv.size()) - 1;
        for (int i = 0; i < anzahl && i <= obergrenze; ++i)
            lncv[size_t(i)] = 0;
        const QByteArray bytes = DateiInhalt(datei);
        QStringList hinweise;
        try {
            lncvLesen(bytes, artikelCode, lncv, anzahl, kommentar, genannt, &hinweise);
        } catch (const Lesefehler& e) {
            for (const QString& h : hinweise)
                LeseMelden(QStringLiteral("Datei %1, %2").arg(datei, h));
            throw Lesefehler(e.Nummer, QStringLiteral("Datei %1, %2").arg(datei, e.Text));
        }
        for (const QString& h : hinweise)
            LeseMelden(QStringLiteral("Datei %1, %2").arg(datei, h));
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
