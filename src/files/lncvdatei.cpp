#include "files/lncvdatei.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/lesebericht.h"
#include "base/nebenlaeufig.h"
#include "base/sicherschreiben.h"
#include "base/zahlen.h"
#include "files/textformen.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// `wert` (0 or more) right-aligned in `breite` places at `p`, as "%*d"
// writes it; the end of what was written.
char* rechtsbuendig(char* p, unsigned wert, int breite) {
    char ziffern[10];
    int n = 0;
    do {
        ziffern[n++] = char('0' + wert % 10);
        wert /= 10;
    } while (wert > 0);
    for (int i = n; i < breite; ++i)
        *p++ = ' ';
    while (n > 0)
        *p++ = ziffern[--n];
    return p;
}

// `wert` (below 100000) right-aligned in five places, as "%5u" writes it.
char* fuenfStellen(char* p, unsigned wert) {
    p[4] = char('0' + wert % 10);
    wert /= 10;
    for (int i = 3; i >= 0; --i) {
        p[i] = wert == 0 ? ' ' : char('0' + wert % 10);
        wert /= 10;
    }
    return p + 5;
}

// The head of an entry, "%3d= ", for each index a module can have: the
// same in every module file, made once.
using Eintragskopf = std::array<char, 5>;
const std::array<Eintragskopf, LNCV_MAX + 1>& eintragskoepfe() {
    static const std::array<Eintragskopf, LNCV_MAX + 1> koepfe = [] {
        std::array<Eintragskopf, LNCV_MAX + 1> k{};
        for (size_t i = 0; i < k.size(); ++i)
            std::memcpy(rechtsbuendig(k[i].data(), unsigned(i), 3), "= ", 2);
        return k;
    }();
    return koepfe;
}
} // namespace

QByteArray lncvText(int32_t artikelCode, std::span<const int16_t> lncv, int anzahl, const QString& kommentar,
                    const QString& datum) {
    if (anzahl < 0 || size_t(anzahl) > lncv.size()) wirfIndex();
    QString s;
    s += QStringLiteral("// Erzeugt mit ZIDO/QUENDo-Vestrum Ver. ") + ProgVersion + QStringLiteral(" am ") +
         datum + QStringLiteral(" //\r\n");
    s += QStringLiteral("!: ") + kommentar + QStringLiteral("\r\n");
    s += Klar(artikelCode) + QStringLiteral(":\r\n");
    // The values are plain ASCII and go straight into the bytes: a save
    // writes hundreds of modules, and the code page's mark depends only on
    // the lines above them, which end in ASCII.
    QByteArray b = toCp1252(s);
    // An entry takes at most 10 + 2 + 5 + 3 bytes: written in place, the
    // bytes then cut to what was written.
    const qsizetype kopf = b.size();
    b.resize(kopf + 20 * qsizetype(anzahl));
    char* p = b.data() + kopf;
    const auto& koepfe = eintragskoepfe();
    for (int i = 0; i < anzahl; ++i) {
        if (size_t(i) < koepfe.size()) {
            std::memcpy(p, koepfe[size_t(i)].data(), 5);
            p += 5;
        } else {
            p = rechtsbuendig(p, unsigned(i), 3);
            *p++ = '=';
            *p++ = ' ';
        }
        p = fuenfStellen(p, unsigned(Int_to_Unsig(lncv[size_t(i)])));
        std::memcpy(p, i % 5 == 4 ? " \r\n" : " ; ", 3);
        p += 3;
    }
    b.truncate(p - b.constData());
    return b;
}

QByteArray lncvText(int32_t artikelCode, std::span<const int16_t> lncv, int anzahl,
                    const QString& kommentar) {
    return lncvText(artikelCode, lncv, anzahl, kommentar, DateiDatum());
}

bool save_lncv(int32_t artikelCode, std::span<const int16_t> lncv, int16_t anzahl, const QString& datei,
               const QString& kommentar) {
    return abgesichert(QStringLiteral("Laden_und_Speichern : save_lncv"), [&] {
        FEHLER_ORT("Laden_und_Speichern : save_lncv");
        DateiSchreiben(datei, lncvText(artikelCode, lncv, anzahl, kommentar));
    });
}

namespace {
// Whether an index, value or article as it stands in the file (blanks
// around it taken off) holds digits and nothing more: blanks between them,
// and a sign, as a number field reads them; "1.5" and "1E3", which read as
// 15 and 13 here, do not.
bool nurZiffern(QByteArrayView roh) {
    const QByteArray t = roh.toByteArray().trimmed();
    return NurZahl(QString::fromLatin1(t)) && !t.contains('.') && !t.contains('E') && !t.contains('e') &&
           !t.contains('D') && !t.contains('d');
}

// The digits of an index or a value, summed up as they come. The text of
// the number (a "-" and the digits) is only needed to name it where it
// cannot be taken; it is then taken from the file's bytes.
struct Ziffern {
    uint64_t wert = 0; // beyond Gross: too large for any field
    int anzahl = 0;
    bool minus = false;
    static constexpr uint64_t Gross = uint64_t(1) << 40;
};

// The characters of an index or a value as they stand: one piece of the
// file, and what stood before a comment that interrupted it.
struct Roh {
    qsizetype beginn = 0, ende = 0;
    QByteArray vorher;
    bool einfach = true; // nothing but digits and blanks
    void neu(qsizetype bei) {
        beginn = ende = bei;
        if (!vorher.isEmpty()) vorher.clear();
        einfach = true;
    }
    QByteArray text(const char* bytes) const { return vorher + QByteArray(bytes + beginn, ende - beginn); }
    // Its digits, with a "-" before them when `minus`.
    QByteArray zahl(const char* bytes, bool minus) const {
        QByteArray z = minus ? QByteArray("-") : QByteArray();
        for (const char c : text(bytes))
            if (c >= '0' && c <= '9') z += c;
        return z;
    }
};

// An entry in the form the program writes: blanks, the index's digits,
// blanks, "=", blanks, the value's digits (at most five, up to 65535),
// blanks, and a ";" or line end. Its length up to that character, 0 when
// the bytes at `b` are no such entry (the reader then takes them character
// by character).
struct LncvEintrag {
    qsizetype laenge = 0;
    int index = 0;
    int32_t wert = 0;
};
// A number right-aligned in `breite` (up to 5) places at `p`: blanks, then
// at least one digit up to the last place. Every place is looked at alike,
// so that numbers of any length cost the same, and each digit has the
// worth of its place.
bool rechtsbuendigLesen(const char* p, int breite, int32_t& zahl) {
    static constexpr int32_t Stellenwert[] = {10000, 1000, 100, 10, 1};
    const int32_t* wert = Stellenwert + (5 - breite);
    int32_t z = 0;
    bool ziffern = false, gilt = true;
    for (int k = 0; k < breite; ++k) {
        const unsigned d = unsigned(uchar(p[k])) - unsigned('0');
        const bool ziffer = d < 10;
        gilt &= ziffer || (p[k] == ' ' && !ziffern);
        ziffern |= ziffer;
        z += (ziffer ? int32_t(d) : 0) * wert[k];
    }
    zahl = z;
    return gilt && ziffern;
}

LncvEintrag LncvEintragLesen(const char* b, qsizetype n) {
    // As the program writes it: the index in three places, "= ", the value
    // in five, a blank and the ";" or line end; after a ";" a blank before
    // it. The general form below reads it alike.
    if (n >= 13) {
        const qsizetype o = b[3] == '=' ? 0 : b[0] == ' ' && b[4] == '=' ? 1 : -1;
        int32_t index = 0, wert = 0;
        if (o >= 0 && b[o + 4] == ' ' && b[o + 10] == ' ' &&
            (b[o + 11] == ';' || b[o + 11] == '\r' || b[o + 11] == '\n') &&
            rechtsbuendigLesen(b + o, 3, index) && rechtsbuendigLesen(b + o + 5, 5, wert) && wert <= 65535)
            return {o + 11, index, wert};
    }
    qsizetype i = 0;
    const auto blanks = [&] {
        while (i < n && b[i] == ' ')
            ++i;
    };
    // Up to five digits; -1 when there are none or more.
    const auto zahl = [&] {
        int32_t z = 0;
        const qsizetype beginn = i;
        while (i < n && b[i] >= '0' && b[i] <= '9' && i - beginn < 6)
            z = z * 10 + (b[i++] - '0');
        return i == beginn || i - beginn > 5 ? -1 : z;
    };
    blanks();
    const int index = zahl();
    if (index < 0) return {};
    blanks();
    if (i >= n || b[i] != '=') return {};
    ++i;
    blanks();
    const int32_t wert = zahl();
    if (wert < 0 || wert > 65535) return {};
    blanks();
    if (i >= n || (b[i] != ';' && b[i] != '\r' && b[i] != '\n')) return {};
    return {i, index, wert};
}

void lesen(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl,
           QString& kommentar, QList<int>* genannt, QStringList* hinweise, bool schnell) {
    FEHLER_ORT("Laden_und_Speichern : load_lncv");
    const qsizetype obergrenze = qsizetype(lncv.size()) - 1;
    for (int i = 0; i < anzahl && i <= obergrenze; ++i)
        lncv[size_t(i)] = 0;

    const Kodierung kodierung = DateiKodierung(bytes);
    const QByteArray text = OhneMarke(bytes, kodierung);
    const char* const b = text.constData();
    const qsizetype n = text.size();

    enum { Zwischen = 0, Wert = 1, Kommentar = 3, Zeilenrest = 10 };
    int zustand = Zwischen;
    Ziffern index, wert;
    Roh indexRoh, wertRoh;
    QByteArray kommentarBytes;
    int aktuell = 0; // the index whose value is read
    bool indexGilt = true;
    int ueberspringen = 0;
    int nr = 1; // the line being read
    std::vector<bool> schonGenannt(lncv.size(), false);
    if (genannt) genannt->reserve(genannt->size() + qsizetype(anzahl));
    // An entry whose index or value the module cannot hold is left out and
    // named; the entries after it are read.
    QStringList fehler;
    const auto fehlerText = [&](const QString& t) {
        fehler << QStringLiteral("Zeile %1: %2").arg(nr).arg(t);
    };
    // An index or value holding more than digits (blanks between them, a
    // "-" before them) is read by its digits, as every entry; without a
    // list to tell it in, it counts as a fault.
    const auto hinweisText = [&](const QString& t) {
        (hinweise ? *hinweise : fehler) << QStringLiteral("Zeile %1: %2").arg(nr).arg(t);
    };
    // Unsigned 0..65535 on file, and up to 65536 + 32767 taken as the 16-bit pattern.
    constexpr uint64_t HoechsterWert = 65536 + 32767;

    auto speichern = [&] {
        const Ziffern w = std::exchange(wert, {});
        if (!indexGilt) return;
        if ((w.minus && w.wert != 0) || w.wert > HoechsterWert)
            return fehlerText(QStringLiteral("LNCV %1 = %2 außerhalb von 0 bis 65535")
                                  .arg(aktuell)
                                  .arg(QString::fromLatin1(wertRoh.zahl(b, w.minus))));
        const int32_t v = int32_t(w.wert);
        lncv[size_t(aktuell)] = int16_t(Unsig_to_Int(v >= 65536 ? v - 65536 : v));
        if (genannt && !schonGenannt[size_t(aktuell)]) {
            schonGenannt[size_t(aktuell)] = true;
            *genannt << aktuell;
        }
        if (!wertRoh.einfach && !nurZiffern(wertRoh.text(b)))
            hinweisText(KeineZahlText(QStringLiteral("LNCV %1 =").arg(aktuell),
                                      QString::fromLatin1(wertRoh.text(b).trimmed()), QString::number(v)));
    };
    // The index or article read so far is done with.
    const auto indexNeu = [&](qsizetype bei) {
        index = {};
        indexRoh.neu(bei);
    };
    // A number too large for its field, named as a number field names it.
    const auto ausserhalb = [&](const QString& was, const QByteArray& zahl, qint64 max) {
        QString t = QString::fromLatin1(zahl);
        constexpr int TextMax = 24;
        if (t.size() > TextMax) t = t.left(TextMax) + QStringLiteral("…");
        fehlerText(QStringLiteral("%1 %2 außerhalb von 0 bis %3").arg(was, t).arg(max));
    };

    // The index before "=" is done with: the entry's value follows.
    const auto indexFertig = [&](qsizetype i) {
        // Only digits reach the number: a "-" makes any other index than 0 negative.
        if ((index.minus && index.wert != 0) || index.wert > uint64_t(obergrenze)) {
            indexGilt = false;
            ausserhalb(QStringLiteral("LNCV"), indexRoh.zahl(b, index.minus), obergrenze);
        } else {
            aktuell = int(index.wert);
            indexGilt = true;
            if (aktuell > anzahl) anzahl = int16_t(aktuell);
            if (!indexRoh.einfach && !nurZiffern(indexRoh.text(b)))
                hinweisText(KeineZahlText(QStringLiteral("Der Index"),
                                          QString::fromLatin1(indexRoh.text(b).trimmed()),
                                          QString::number(aktuell)));
        }
        indexNeu(i + 1);
        wertRoh.neu(i + 1);
    };
    // The article line's number is its digits, whatever sign stands before them.
    const auto artikelFertig = [&](qsizetype i) {
        if (index.wert > uint64_t(INT32_MAX)) {
            ausserhalb(QStringLiteral("Artikel"), indexRoh.zahl(b, false), INT32_MAX);
        } else {
            artikelCode = int32_t(index.wert);
            if (!indexRoh.einfach && !nurZiffern(indexRoh.text(b)))
                hinweisText(KeineZahlText(QStringLiteral("Artikel"),
                                          QString::fromLatin1(indexRoh.text(b).trimmed()),
                                          QString::number(artikelCode)));
        }
        indexNeu(i + 1);
    };

    // A run of digits and blanks at `i`, most of an entry, as the states
    // read it character by character: the digits go to the number, and all
    // of it stands in the text. `i` is left on its last character.
    const auto lauf = [b, n](qsizetype& i, Ziffern& z, Roh& r) {
        uint64_t summe = z.wert;
        int stellen = z.anzahl;
        qsizetype k = i;
        for (; k < n; ++k) {
            const char c = b[k];
            if (c >= '0' && c <= '9') {
                ++stellen;
                if (summe < Ziffern::Gross) summe = summe * 10 + unsigned(c - '0');
            } else if (c != ' ' && c != '\t') {
                break;
            }
        }
        z.wert = summe;
        z.anzahl = stellen;
        r.ende = k;
        i = k - 1;
    };

    // Byte by byte; CR LF, LF and a CR alone each end a line, and reach the
    // states as one CR.
    for (qsizetype i = 0; i < n; ++i) {
        char c = b[i];
        // An entry as the program writes it ("  7=   123 ;"), from its first
        // blank or digit up to the ";" or line end after it, is taken in
        // one step; the character ending it is read as any other.
        if (schnell && zustand == Zwischen && (c == ' ' || (c >= '0' && c <= '9')) && index.anzahl == 0 &&
            !index.minus && indexRoh.einfach && indexRoh.vorher.isEmpty()) {
            // The entries that follow it, each after a ";" or a line end,
            // are taken in the same go: the character between two of them
            // only begins the next index (and a line end counts its line).
            qsizetype j = i;
            for (;;) {
                const LncvEintrag e = LncvEintragLesen(b + j, n - j);
                if (e.laenge == 0 || e.index > obergrenze) break;
                aktuell = e.index;
                indexGilt = true;
                if (aktuell > anzahl) anzahl = int16_t(aktuell);
                lncv[size_t(aktuell)] = int16_t(Unsig_to_Int(e.wert));
                if (genannt && !schonGenannt[size_t(aktuell)]) {
                    schonGenannt[size_t(aktuell)] = true;
                    *genannt << aktuell;
                }
                // The character ending it: ";", CR or LF.
                j += e.laenge;
                if (b[j] != ';') {
                    if (b[j] == '\r' && j + 1 < n && b[j + 1] == '\n') ++j;
                    ++nr;
                }
                ++j;
                if (j >= n || (b[j] != ' ' && (b[j] < '0' || b[j] > '9'))) break;
            }
            if (j > i) {
                // The next index begins after the last entry's end.
                indexNeu(j);
                i = j - 1;
                continue;
            }
        }
        const bool zeilenende = c == '\r' || c == '\n';
        if (zeilenende) {
            if (c == '\r' && i + 1 < n && b[i + 1] == '\n') ++i;
            c = '\r';
        }
        const bool ziffer = c >= '0' && c <= '9';
        switch (zustand) {
        case Zwischen:
            if (ziffer || c == ' ' || c == '\t') {
                lauf(i, index, indexRoh);
            } else if (c == '=') {
                indexFertig(i);
                zustand = Wert;
            } else if (c == '\r' || c == ';') {
                indexNeu(i + 1);
            } else if (c == ':') {
                artikelFertig(i);
            } else if (c == '/') {
                // A comment up to the line's end; what stood before it counts on after it.
                indexRoh.vorher = indexRoh.text(b);
                zustand = Zeilenrest;
            } else if (c == '!') {
                indexNeu(i + 1);
                ueberspringen = 2;
                zustand = Kommentar;
            } else {
                // Blanks around an index are no part of it; any other
                // character is read past, and named once it proves to
                // stand in an index or an article.
                if (c == '-') index.minus = true;
                indexRoh.ende = i + 1;
                indexRoh.einfach = false;
            }
            break;
        case Wert:
            if (ziffer || c == ' ' || c == '\t') {
                lauf(i, wert, wertRoh);
            } else if (c == '\r' || c == ';' || c == '/') {
                speichern();
                // The next index begins after it (none is read in a value).
                indexNeu(i + 1);
                zustand = c == '/' ? Zeilenrest : Zwischen;
            } else {
                if (c == '-' && wert.anzahl == 0) wert.minus = true;
                wertRoh.ende = i + 1;
                wertRoh.einfach = false;
            }
            break;
        case Kommentar:
            if (ueberspringen > 0) {
                --ueberspringen;
            } else if (!zeilenende) {
                // The comment up to its line's end, in one piece.
                qsizetype ende = i + 1;
                while (ende < n && b[ende] != '\r' && b[ende] != '\n')
                    ++ende;
                kommentarBytes.append(b + i, ende - i);
                i = ende - 1;
            } else {
                kommentarBytes += c;
                if (c == '\r') {
                    zustand = Zwischen;
                    indexRoh.beginn = indexRoh.ende = i + 1;
                }
            }
            break;
        default: // Zeilenrest
            if (c == '\r') {
                zustand = Zwischen;
                // The index read before the comment goes on after its line.
                indexRoh.beginn = indexRoh.ende = i + 1;
            }
            break;
        }
        if (zeilenende) ++nr;
    }
    if (zustand == Wert && (wert.anzahl > 0 || wert.minus)) speichern();
    kommentar += Dekodieren(kommentarBytes, kodierung);
    if (!fehler.isEmpty())
        wirfLesefehler(Fehlernummer::Index,
                       fehler.join(QStringLiteral("; ")) +
                           (fehler.size() == 1 ? QStringLiteral("; der Wert wird nicht übernommen.")
                                               : QStringLiteral("; die Werte werden nicht übernommen.")));
}
} // namespace

void lncvLesen(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl,
               QString& kommentar, QList<int>* genannt, QStringList* hinweise) {
    lesen(bytes, artikelCode, lncv, anzahl, kommentar, genannt, hinweise, true);
}

void lncvLesenZeichenweise(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv,
                           int16_t& anzahl, QString& kommentar, QList<int>* genannt, QStringList* hinweise) {
    lesen(bytes, artikelCode, lncv, anzahl, kommentar, genannt, hinweise, false);
}

namespace {
// What the reading of a file read ahead gives a module, as lncvLesen would
// have given it: the reading only writes the entries it names, raises the
// count to the highest index, sets the article and appends to the lists,
// whatever the module held before; a failure comes after all of that.
void vorabUebernehmen(const LncvVorab& v, int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl,
                      QString& kommentar, QList<int>* genannt, QStringList& hinweise) {
    if (v.fortlaufend)
        std::copy_n(v.werte.cbegin(), v.genannt.size(), lncv.begin());
    else
        for (const int i : v.genannt)
            lncv[size_t(i)] = v.werte[size_t(i)];
    anzahl = std::max(anzahl, v.anzahl);
    if (v.artikel >= 0) artikelCode = v.artikel;
    kommentar += v.kommentar;
    if (genannt) {
        // Most callers start with no list: it then shares the one read.
        if (genannt->isEmpty())
            *genannt = v.genannt;
        else
            *genannt += v.genannt;
    }
    hinweise += v.hinweise;
    if (v.fehler) throw *v.fehler;
}

// Reads the module file `datei` (as `gelesen` read it, when given; else from
// the disk; as `vorab` took it apart, when given) and tells in the action's
// report what it could not take.
int lncvGemeldet(const QString& datei, const GeleseneDatei* gelesen, int32_t& artikelCode,
                 std::span<int16_t> lncv, int16_t& anzahl, QString& kommentar, QList<int>* genannt,
                 bool* sauber, const LncvVorab* vorab = nullptr) {
    // Inside an action (a load, an import) this adds to its report.
    Lesebericht bericht(QStringLiteral("Moduldatei lesen"));
    QStringList hinweise;
    const bool ok = leseAbgesichert(QStringLiteral("Laden_und_Speichern : load_lncv"), [&] {
        FEHLER_ORT("Laden_und_Speichern : load_lncv");
        const qsizetype obergrenze = qsizetype(lncv.size()) - 1;
        for (int i = 0; i < anzahl && i <= obergrenze; ++i)
            lncv[size_t(i)] = 0;
        if (gelesen && gelesen->fehler != 0) DateiUnlesbar(datei, qt_error_string(gelesen->fehler));
        const QByteArray vonDerPlatte = gelesen ? QByteArray() : DateiInhalt(datei);
        try {
            if (vorab && vorab->zerlegt && vorab->werte.size() == lncv.size())
                vorabUebernehmen(*vorab, artikelCode, lncv, anzahl, kommentar, genannt, hinweise);
            else
                lncvLesen(gelesen ? gelesen->bytes : vonDerPlatte, artikelCode, lncv, anzahl, kommentar,
                          genannt, &hinweise);
        } catch (const Lesefehler& e) {
            for (const QString& h : hinweise)
                LeseMelden(QStringLiteral("Datei %1, %2").arg(datei, h));
            throw Lesefehler(e.Nummer, QStringLiteral("Datei %1, %2").arg(datei, e.Text));
        }
        for (const QString& h : hinweise)
            LeseMelden(QStringLiteral("Datei %1, %2").arg(datei, h));
    });
    if (sauber) *sauber = ok && hinweise.isEmpty();
    return ok ? 0 : -1;
}
} // namespace

int load_lncv(int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl, const QString& datei,
              QString& kommentar, QList<int>* genannt) {
    return lncvGemeldet(datei, nullptr, artikelCode, lncv, anzahl, kommentar, genannt, nullptr);
}

int LncvDateiLesen(const GeleseneDatei& gelesen, const QString& datei, int32_t& artikelCode,
                   std::span<int16_t> lncv, int16_t& anzahl, QString& kommentar, QList<int>* genannt,
                   bool* sauber) {
    return lncvGemeldet(datei, &gelesen, artikelCode, lncv, anzahl, kommentar, genannt, sauber);
}

int LncvDateiLesen(const LncvVorab& vorab, const QString& datei, int32_t& artikelCode, std::span<int16_t> lncv,
                   int16_t& anzahl, QString& kommentar, QList<int>* genannt, bool* sauber) {
    return lncvGemeldet(datei, &vorab.datei, artikelCode, lncv, anzahl, kommentar, genannt, sauber, &vorab);
}

namespace {
// A module file read and taken apart without a module: every entry starts
// at 0 and the count at 0. Only the calling thread's state is touched.
// Nothing leaves it: a failure on another thread would end the program.
LncvVorab vorabLesen(const QString& pfad, qsizetype plaetze) noexcept {
    LncvVorab v;
    try {
        v.gelesenUm = QDateTime::currentMSecsSinceEpoch();
        v.datei = DateiLesen(pfad);
        if (!v.datei.offen || v.datei.fehler != 0) return v;
        v.werte.assign(size_t(plaetze), 0);
        v.genannt.reserve(plaetze);
        try {
            lncvLesen(v.datei.bytes, v.artikel, v.werte, v.anzahl, v.kommentar, &v.genannt, &v.hinweise);
            v.zerlegt = true;
            v.fortlaufend = true;
            for (qsizetype i = 0; v.fortlaufend && i < v.genannt.size(); ++i)
                v.fortlaufend = v.genannt[i] == i;
            // What the save's comparison keeps of such a file: made here,
            // its values need not pass the loading thread once more.
            if (v.fortlaufend)
                v.werteBytes = QByteArray(reinterpret_cast<const char*>(v.werte.data()),
                                          v.genannt.size() * qsizetype(sizeof(int16_t)));
        } catch (const Lesefehler& e) {
            v.fehler = e;
            v.zerlegt = true;
        }
    } catch (...) {
        // No memory for it (a file larger than the memory): the line's
        // reader reads it again, and meets the failure itself.
        v.zerlegt = false;
    }
    return v;
}
} // namespace

struct LncvVorlauf::Zustand {
    enum : int { Offen, Begonnen, Fertig, Genommen };
    struct Platz {
        qsizetype von = 0, laenge = 0; // its name in `namen`
        std::atomic<int> stand{Offen};
        LncvVorab vorab;
    };
    qsizetype plaetze = 0;
    quint64 boxen = MsgBoxGefragt(); // asked before the reading began
    QString ordner;
    QString namen; // every place's name, one after the other
    std::vector<Platz> liste;
    std::atomic<qsizetype> naechster{0};
    std::atomic<bool> aufhoeren{false};
    // Only the caller's thread: where its next file is looked for first,
    // every name's first place and each place's next one of the same name,
    // made when that look first fails.
    qsizetype weiter = 0;
    std::optional<QHash<QStringView, qsizetype>> index;
    std::vector<qsizetype> gleicheDanach;

    QStringView name(qsizetype i) const {
        return QStringView(namen).sliced(liste[size_t(i)].von, liste[size_t(i)].laenge);
    }
    // Reads file `i` unless another thread began it; false then.
    bool lesen(qsizetype i) {
        Platz& p = liste[size_t(i)];
        int offen = Offen;
        if (!p.stand.compare_exchange_strong(offen, Begonnen, std::memory_order_acq_rel)) return false;
        QString pfad = ordner;
        pfad += name(i);
        p.vorab = vorabLesen(pfad, plaetze);
        p.vorab.pfad = std::move(pfad);
        p.stand.store(Fertig, std::memory_order_release);
        p.stand.notify_all();
        return true;
    }
    void arbeiten() {
        for (qsizetype i; !aufhoeren.load(std::memory_order_relaxed) &&
                          (i = naechster.fetch_add(1, std::memory_order_relaxed)) < qsizetype(liste.size());)
            lesen(i);
    }
    // The place of the file `gesucht` in `inOrdner` not taken yet, -1 for
    // none. The lines name their files in the order they are read ahead:
    // the place after the last one taken, or one of the next few (lines
    // that read no file of their own), is looked at before all of them. A
    // file named more than once (a hand-made file) may be taken out of
    // turn: any of its places left is taken then.
    qsizetype platz(QStringView inOrdner, QStringView gesucht) {
        const qsizetype n = qsizetype(liste.size());
        const auto frei = [this](qsizetype i) {
            return liste[size_t(i)].stand.load(std::memory_order_acquire) != Genommen;
        };
        // Asked from another folder: the line reads its file itself.
        if (inOrdner != ordner) return -1;
        for (qsizetype i = weiter; i < std::min(n, weiter + 4); ++i)
            if (name(i) == gesucht && frei(i)) return i;
        if (!index) {
            index.emplace();
            index->reserve(n);
            gleicheDanach.assign(size_t(n), -1);
            for (qsizetype i = n - 1; i >= 0; --i) {
                const auto it = index->find(name(i));
                if (it == index->end()) {
                    index->insert(name(i), i);
                } else {
                    gleicheDanach[size_t(i)] = *it;
                    *it = i;
                }
            }
        }
        for (qsizetype i = index->value(gesucht, -1); i >= 0; i = gleicheDanach[size_t(i)])
            if (frei(i)) return i;
        return -1;
    }
};

LncvVorlauf::LncvVorlauf(const QStringList& pfade, qsizetype plaetze)
    : LncvVorlauf(QString(), QList<QStringView>(pfade.cbegin(), pfade.cend()), plaetze) {}

LncvVorlauf::LncvVorlauf(const QString& ordner, const QList<QStringView>& namen, qsizetype plaetze)
    : d(std::make_shared<Zustand>()) {
    d->plaetze = plaetze;
    d->ordner = ordner;
    d->liste = std::vector<Zustand::Platz>(size_t(namen.size()));
    qsizetype laenge = 0;
    for (const QStringView n : namen)
        laenge += n.size();
    d->namen.reserve(laenge);
    for (qsizetype i = 0; i < namen.size(); ++i) {
        d->liste[size_t(i)].von = d->namen.size();
        d->liste[size_t(i)].laenge = namen[i].size();
        d->namen += namen[i];
    }
    // A few files are read quicker than they are handed to another thread;
    // beyond that each thread takes the next file not yet begun. Without a
    // free thread, the caller reads the files itself at their lines.
    const qsizetype n = namen.size();
    for (qsizetype k = 0; k < std::min<qsizetype>(4, n / 16); ++k)
        if (!NebenbeiStarten([z = d] { z->arbeiten(); })) break;
}

LncvVorlauf::~LncvVorlauf() {
    // A thread ends after the file it is reading. What was read goes with
    // the last user, on a kept thread when one is free: letting go of
    // memory the threads took costs the caller about as much as reading it.
    d->aufhoeren.store(true, std::memory_order_relaxed);
    NebenbeiStarten([z = std::move(d)]() mutable { z.reset(); });
}

const LncvVorab* LncvVorlauf::nimm(QStringView ordner, QStringView name) {
    // A load is a moment; a box the user answers is not. What was read
    // before it may have changed while it stood open (a folder restored, a
    // file put back): every file is then read at its line, as it is then.
    if (MsgBoxGefragt() != d->boxen) {
        d->aufhoeren.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    const qsizetype i = d->platz(ordner, name);
    if (i < 0) return nullptr;
    d->weiter = i + 1;
    Zustand::Platz& p = d->liste[size_t(i)];
    // Not begun yet: read here rather than wait for a thread to reach it.
    if (!d->lesen(i))
        for (int s; (s = p.stand.load(std::memory_order_acquire)) == Zustand::Begonnen;)
            p.stand.wait(s, std::memory_order_acquire);
    int fertig = Zustand::Fertig;
    if (!p.stand.compare_exchange_strong(fertig, Zustand::Genommen, std::memory_order_acq_rel))
        return nullptr;
    return &p.vorab;
}

QString FehlendeLncvs(const QList<int>& genannt, int anzahl) {
    // A whole file names its entries in their order.
    bool inFolge = genannt.size() == anzahl;
    for (qsizetype i = 0; inFolge && i < genannt.size(); ++i)
        inFolge = genannt[i] == i;
    if (inFolge) return {};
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
