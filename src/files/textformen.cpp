#include "files/textformen.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/logging.h"

#include <QDate>
#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

QString Klar(qint64 wert) {
    return QString::number(wert);
}

QString Gepolstert(qint64 wert) {
    return (wert >= 0 ? QStringLiteral(" ") : QString()) + QString::number(wert) + QLatin1Char(' ');
}

char* ZahlSchreiben(char* p, qint64 wert) {
    char ziffern[20];
    int k = 0;
    quint64 u = wert < 0 ? 0u - quint64(wert) : quint64(wert);
    do {
        ziffern[k++] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (wert < 0) *p++ = '-';
    while (k > 0)
        *p++ = ziffern[--k];
    return p;
}

namespace {
QString xyStatusText(int x, int y) {
    char text[32];
    char* p = text;
    const auto zahl = [&p](int n) {
        if (n >= 0) *p++ = ' ';
        p = ZahlSchreiben(p, n);
    };
    *p++ = 'X';
    *p++ = '=';
    zahl(x);
    *p++ = ' ';
    *p++ = 'Y';
    *p++ = '=';
    zahl(y);
    return QString::fromLatin1(text, p - text);
}
} // namespace

QString XYStatus(int x, int y) {
    // Shown for every cell of a plan read or written, on every load and
    // save: each cell's text is made once and then shared.
    if (x < 0 || x > XY_MAX || y < 0 || y > XY_MAX) return xyStatusText(x, y);
    static std::array<std::array<QString, XY_MAX + 1>, XY_MAX + 1> texte;
    QString& t = texte[size_t(x)][size_t(y)];
    if (t.isNull()) t = xyStatusText(x, y);
    return t;
}

QString DateiDatum() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString Zonenvorschub(const QString& zeile) {
    return QString(14 - zeile.size() % 14, QLatin1Char(' '));
}

QList<QByteArray> ZeilenBytes(const QByteArray& bytes) {
    QList<QByteArray> zeilen;
    ZeilenGrenzen(bytes.constData(), bytes.size(),
                  [&](qsizetype von, qsizetype bis) { zeilen << bytes.mid(von, bis - von); });
    return zeilen;
}

namespace {
// Where the first CR or LF of the `n` bytes at `t` stands from `i` on, `n`
// when none: eight bytes are looked at in one step, the lines of a project
// file being short and its lines many.
qsizetype zeilenendeAb(const char* t, qsizetype i, qsizetype n) {
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        constexpr quint64 Eins = 0x0101010101010101ULL, Hoch = 0x8080808080808080ULL;
        for (; i + 8 <= n; i += 8) {
            quint64 w;
            std::memcpy(&w, t + i, 8);
            const quint64 cr = w ^ (Eins * '\r'), lf = w ^ (Eins * '\n');
            // The lowest byte that is 0 in either sets its high bit (a byte
            // above it may too, by the borrow, but never one below it).
            const quint64 treffer = ((cr - Eins) & ~cr & Hoch) | ((lf - Eins) & ~lf & Hoch);
            if (treffer != 0) return i + qsizetype(std::countr_zero(treffer) / 8);
        }
    }
    for (; i < n; ++i)
        if (t[i] == '\r' || t[i] == '\n') return i;
    return n;
}
} // namespace

Textansicht TextansichtLesen(const QByteArray& bytes) {
    Textansicht t;
    t.kodierung = DateiKodierung(bytes);
    // Line ends are ASCII in either code: the text decoded at once splits
    // into the lines that each line decoded alone gives.
    const QByteArray ohneMarke = OhneMarke(bytes, t.kodierung);
    t.text = Dekodieren(ohneMarke, t.kodierung);
    const QStringView text(t.text);
    if (text.size() == ohneMarke.size()) {
        // A character for each byte (Windows-1252, or UTF-8 holding only
        // ASCII): each line stands where it stands in the bytes, and the
        // bytes are searched for the line ends, as ZeilenGrenzen finds them.
        const char* b = ohneMarke.constData();
        const qsizetype n = ohneMarke.size();
        t.zeilen.reserve(qsizetype(std::count(b, b + n, '\n')) + 1);
        qsizetype beginn = 0;
        for (qsizetype i = zeilenendeAb(b, 0, n); i < n; i = zeilenendeAb(b, i, n)) {
            t.zeilen << text.sliced(beginn, i - beginn);
            if (b[i] == '\r' && i + 1 < n && b[i + 1] == '\n') ++i;
            beginn = ++i;
        }
        if (beginn < n) t.zeilen << text.sliced(beginn, n - beginn);
    } else {
        ZeilenGrenzen(text.utf16(), text.size(),
                      [&](qsizetype von, qsizetype bis) { t.zeilen << text.sliced(von, bis - von); });
    }
    t.letzteOffen = !bytes.isEmpty() && !bytes.endsWith('\r') && !bytes.endsWith('\n');
    return t;
}

Textdatei TextdateiLesen(const QByteArray& bytes) {
    const Textansicht a = TextansichtLesen(bytes);
    Textdatei t;
    t.kodierung = a.kodierung;
    t.letzteOffen = a.letzteOffen;
    t.zeilen.reserve(a.zeilen.size());
    for (const QStringView z : a.zeilen)
        t.zeilen << z.toString();
    return t;
}

namespace {
// The name of `datei` as the system takes it (QFile::encodeName): a name of
// plain ASCII, as a project's files have, is those characters as they are
// and needs no text of its own; a load opens hundreds.
class Systemname {
public:
    explicit Systemname(const QString& datei) {
        const qsizetype n = datei.size();
        const char16_t* z = QStringView(datei).utf16();
        if (n < qsizetype(sizeof m_puffer) &&
            std::all_of(z, z + n, [](char16_t c) { return c != 0 && c < 0x80; })) {
            for (qsizetype i = 0; i < n; ++i)
                m_puffer[i] = char(z[i]);
            m_puffer[n] = '\0';
            m_name = m_puffer;
        } else {
            m_kodiert = QFile::encodeName(datei);
            m_name = m_kodiert.constData();
        }
    }
    Systemname(const Systemname&) = delete;
    Systemname& operator=(const Systemname&) = delete;
    const char* name() const { return m_name; }

private:
    char m_puffer[1024];
    QByteArray m_kodiert;
    const char* m_name = nullptr;
};
} // namespace

GeleseneDatei DateiLesen(const QString& datei) {
    GeleseneDatei g;
    // Without waiting: a fifo at the name would hold the load for ever, and
    // a device (a link to /dev/zero) would never end; only a plain file is
    // read, anything else counts as no file.
    const int fd = ::open(Systemname(datei).name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        g.fehler = errno;
        return g;
    }
    struct stat st {};
    const int statFehler = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (statFehler != 0 || !S_ISREG(st.st_mode)) {
        g.fehler = statFehler != 0 ? statFehler : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return g;
    }
    g.offen = true;
    g.stempel = DateistempelAus(st);
    // One more byte than the file holds: a read that gives just the bytes
    // its stamp counts, and not the one more, has found the end. Any other
    // (a file that grew or shrank since, a file system that hands out less
    // at a time) is read on until a read finds the end.
    qsizetype gelesen = 0;
    g.bytes.resize(qsizetype(st.st_size) + 1);
    for (;;) {
        if (gelesen == g.bytes.size()) g.bytes.resize(g.bytes.size() * 2);
        const ssize_t k = ::read(fd, g.bytes.data() + gelesen, size_t(g.bytes.size() - gelesen));
        if (k > 0) {
            gelesen += k;
            if (gelesen == qsizetype(st.st_size) && gelesen < g.bytes.size()) break;
        } else if (k == 0) {
            break;
        } else if (errno != EINTR) {
            g.fehler = errno;
            break;
        }
    }
    ::close(fd);
    g.bytes.truncate(gelesen);
    qCDebug(lcDateien) << "gelesen:" << datei << gelesen << "Bytes";
    return g;
}

QStringList TextZeilen(const QByteArray& bytes) {
    return TextdateiLesen(bytes).zeilen;
}

namespace {
// Where character `c` first stands in `text` from `ab` on, -1 when not: every
// line and every field of a file is cut here, and a plain look at each
// character costs less than the general search.
qsizetype zeichenAb(QStringView text, char16_t c, qsizetype ab = 0) {
    const char16_t* t = text.utf16();
    for (qsizetype i = ab, n = text.size(); i < n; ++i)
        if (t[i] == c) return i;
    return -1;
}
} // namespace

ZeilenTeile ZeileTeilen(QStringView zeile) {
    ZeilenTeile z;
    if (zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('/'))) {
        z.kommentar = true;
        return z;
    }
    const qsizetype p = zeichenAb(zeile, u':');
    if (p < 0) return z;
    z.hatDoppelpunkt = true;
    z.schluessel = zeile.first(p);
    z.wert = zeile.sliced(p + 1);
    return z;
}

ZeilenInhalt ZeileZerlegen(const QString& zeile) {
    const ZeilenTeile t = ZeileTeilen(zeile);
    ZeilenInhalt z;
    z.kommentar = t.kommentar;
    z.hatDoppelpunkt = t.hatDoppelpunkt;
    z.schluessel = t.schluessel.toString();
    z.wert = t.wert.toString();
    return z;
}

void ZeileMelden(const Lesestelle& s, int nr, const QString& text) {
    LeseMelden(ZeilenText(s.datei, nr, text));
}

bool ZeileGescheitert(const Lesestelle& s, int nr) {
    try {
        throw;
    } catch (const Leseabbruch& e) {
        if (e.Text.startsWith(QStringLiteral("Datei "))) throw;
        throw Leseabbruch(e.Nummer, ZeilenText(s.datei, nr, e.Text));
    } catch (const Lesefehler& e) {
        ZeileMelden(s, nr, e.Text + QStringLiteral("; die Zeile wird nicht übernommen."));
        return false;
    } catch (const Laufzeitfehler& e) {
        // The program failed on this line, not the file: reported as such,
        // and the lines after it are read as before.
        QString ort = aktuellerFehlerOrt();
        if (ort.isEmpty()) ort = s.ort;
        fehlerOrtZuruecksetzen();
        Fehlerbehandlung(ort, e.Nummer, ZeilenText(s.datei, nr, e.Text));
        return false;
    }
}

namespace {
constexpr int UebergangenMax = 20; // lines a report names; the rest are counted
}

void Uebergangen::ohneDoppelpunkt(int nr) {
    if (m_zeilen.size() >= UebergangenMax) {
        ++m_weitere;
        return;
    }
    m_zeilen << QStringLiteral("Zeile %1").arg(nr);
}

QString Uebergangen::text(const QString& datei) const {
    if (m_zeilen.isEmpty()) return {};
    QString liste = m_zeilen.join(QStringLiteral(", "));
    if (m_weitere > 0) liste += QStringLiteral(" und %1 weitere").arg(m_weitere);
    return QStringLiteral("In der Datei %1 wurden Zeilen ohne \":\" übergangen: %2.").arg(datei, liste);
}

void Uebergangen::melden(const Lesestelle& s) const {
    if (!leer()) LeseMelden(text(s.datei));
}

void SchluesselZeilen(const QStringList& zeilen, const Lesestelle& s, Uebergangen& uebergangen,
                      const std::function<void(const ZeilenInhalt&, int nr)>& f) {
    QList<QStringView> ansichten;
    ansichten.reserve(zeilen.size());
    for (const QString& z : zeilen)
        ansichten << z;
    SchluesselZeilen(ansichten, s, uebergangen, [&](const ZeilenTeile& t, int nr) {
        f(ZeilenInhalt{t.kommentar, t.hatDoppelpunkt, t.schluessel.toString(), t.wert.toString()}, nr);
    });
}

namespace {
void zuVieleFelder(int maxFelder) {
    LeseHinweis(QStringLiteral("Zu viele Felder in einer Zeile; die Felder ab dem %1. werden nicht "
                               "übernommen.")
                    .arg(maxFelder + 1));
}
} // namespace

void decode_liste(const QString& text, int& anzahl, QStringList& felder, int maxFelder) {
    felder = text.split(QLatin1Char(','));
    anzahl = int(felder.size());
    if (felder.size() > maxFelder) {
        felder.resize(maxFelder);
        anzahl = maxFelder;
        zuVieleFelder(maxFelder);
    }
}

Felder Werteliste(QStringView text, int maxFelder) {
    if (maxFelder < 1 || maxFelder > Felder::Max) wirfIndex();
    Felder f;
    qsizetype beginn = 0;
    for (;;) {
        const qsizetype komma = zeichenAb(text, u',', beginn);
        if (f.anzahl == maxFelder) {
            zuVieleFelder(maxFelder);
            return f;
        }
        f.feld[size_t(f.anzahl++)] = text.sliced(beginn, (komma < 0 ? text.size() : komma) - beginn);
        if (komma < 0) return f;
        beginn = komma + 1;
    }
}

QString TextFeld(QStringView feld) {
    return feld.mid(1).toString();
}

QStringView DateinameFeld(QStringView feld) {
    return feld.trimmed();
}

void DateiUnlesbar(const QString& datei, const QString& grund) {
    wirfLesefehler(Fehlernummer::DateiNichtGefunden,
                   QStringLiteral("Die Datei %1 kann nicht gelesen werden (%2).").arg(datei, grund));
}

QByteArray DateiInhalt(const QString& datei) {
    // Read as a module file at a load is: a fifo or a device at the name is
    // neither waited on nor read without end, and a read cut short is no
    // whole file.
    GeleseneDatei g = DateiLesen(datei);
    if (!g.offen || g.fehler != 0) DateiUnlesbar(datei, qt_error_string(g.fehler));
    return std::move(g.bytes);
}

void CodeseiteMelden(const QString& datei, const QString& text, const QByteArray& geschrieben) {
    if (fromCp1252(geschrieben) == text) return;
    const QStringList soll = text.split(QStringLiteral("\r\n"));
    QStringList ist = fromCp1252(geschrieben).split(QStringLiteral("\r\n"));
    // The mark of a file that must not read as UTF-8 is no lost character.
    if (!ist.isEmpty() && !soll.isEmpty() && ist[0] == soll[0] + Cp1252Kennung) ist[0] = soll[0];
    constexpr int ZeilenMax = 20;
    QStringList zeilen;
    int weitere = 0;
    for (qsizetype i = 0; i < soll.size() && i < ist.size(); ++i) {
        if (soll[i] == ist[i]) continue;
        if (zeilen.size() < ZeilenMax)
            zeilen << QStringLiteral("Zeile %1: \"%2\"").arg(i + 1).arg(soll[i]);
        else
            ++weitere;
    }
    if (zeilen.isEmpty()) return;
    if (weitere > 0) zeilen << QStringLiteral("und %1 weitere").arg(weitere);
    MsgBox(QStringLiteral("Die Datei %1 wurde gespeichert, aber sie kann nicht jedes Zeichen aufnehmen "
                          "(Windows-1252). Wo eines fehlt, steht dort \"?\":\r\n%2")
               .arg(datei, zeilen.join(QStringLiteral("\r\n"))),
           vbExclamation | vbOKOnly, QStringLiteral("Speichern"));
}
