#include "files/konfig.h"

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/lesebericht.h"
#include "base/pfade.h"
#include "base/sicherschreiben.h"
#include "base/twips.h"
#include "base/zahlen.h"
#include "files/textformen.h"
#include "loconet/schnittstelle.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString Crlf = QStringLiteral("\r\n");

// Key, print-zone advance and padded value.
QString zonenZeile(const QString& schluessel, const QString& wert) {
    return schluessel + Zonenvorschub(schluessel) + wert + Crlf;
}

// A window value as written: the whole part, or with a fraction after the
// system's decimal comma.
QString fensterWert(double v) {
    QString s = QString::number(v, 'g', 7);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return (v >= 0 ? QStringLiteral(" ") : QString()) + s + QLatin1Char(' ');
}

// The screen's extent in twips (whole part), 0 without a screen.
void bildschirm(double& breite, double& hoehe) {
    breite = hoehe = 0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        breite = PixelZuTwips(s->size().width());
        hoehe = PixelZuTwips(s->size().height());
    }
}
// A folder or file name as its own line gives it back: "?" for every
// character Windows-1252 lacks, and for a line end, which would split the
// line.
QString zeilenForm(const QString& name) {
    QString z = Cp1252Form(name);
    for (QChar& c : z)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char('?');
    return z;
}

// A name that its line would not give back would come back with "?" in
// its place, and the last project would not be found at the next start.
// Such a name gets a second line beside its own, its UTF-8 bytes in %-form
// (plain ASCII); any other name gets none, so the file keeps its layout.
QString unicodeZeile(const QString& schluessel, const QString& name) {
    if (zeilenForm(name) == name) return {};
    return schluessel + QString::fromLatin1(QUrl::toPercentEncoding(name)) + Crlf;
}

// The name of a "…_Unicode" line, taken only while the line of the name
// itself still gives it as its line holds it: a name changed by hand, or
// written by a program that knows no such line, is not overridden by a
// stale one.
void unicodeUebernehmen(QString& name, const std::optional<QString>& unicode) {
    if (!unicode) return;
    const QString voll = QUrl::fromPercentEncoding(unicode->trimmed().toLatin1());
    if (!voll.isEmpty() && zeilenForm(voll) == name) name = voll;
}
} // namespace

QString KonfigDatei() {
    return SchreibOrdner() + QStringLiteral("Vestrum.CFG");
}

bool FileExists(const QString& datei) {
    if (datei.isEmpty()) return false;
    // Opened without waiting, and only a plain file counts: a fifo at the
    // name would hold the caller for ever, a device would be read without end.
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    const bool da = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return da;
}

QByteArray konfigText() {
    QString s;
    s += QStringLiteral("// Konfigurationsfile von ZIDO/QUENDo-Vestrum Ver. ") + ProgVersion +
         QStringLiteral(" am ") + DateiDatum() + QStringLiteral(" //") + Crlf;
    s += QStringLiteral("ComPort: ") + Gepolstert(ComPort) + Crlf;
    s += zonenZeile(QStringLiteral("LocoNetInterface: "), Gepolstert(LocoNetInterface ? -1 : 0));
    s += zonenZeile(QStringLiteral("USBInterface:"), Gepolstert(USBInterface ? -1 : 0));
    s += zonenZeile(QStringLiteral("StartHilfe:"), Gepolstert(StartHilfe));
    switch (MainWinState) {
    case 0:
        s += QStringLiteral("MainWinState:") + Gepolstert(0) + Crlf;
        s += zonenZeile(QStringLiteral("MainWinWidth:"), Gepolstert(MainWinWidth));
        s += zonenZeile(QStringLiteral("MainWinHeight:"), Gepolstert(MainWinHeight));
        s += zonenZeile(QStringLiteral("MainWinLeft:"), Gepolstert(MainWinLeft));
        s += zonenZeile(QStringLiteral("MainWinTop:"), Gepolstert(MainWinTop));
        break;
    case 1: {
        // A minimised window is restored as half the screen, a quarter in from the top left.
        double breite = 0, hoehe = 0;
        bildschirm(breite, hoehe);
        s += QStringLiteral("MainWinState:0") + Crlf;
        s += zonenZeile(QStringLiteral("MainWinWidth:"), fensterWert(breite / 2));
        s += zonenZeile(QStringLiteral("MainWinHeight:"), fensterWert(hoehe / 2));
        s += zonenZeile(QStringLiteral("MainWinLeft:"), fensterWert(breite / 4));
        s += zonenZeile(QStringLiteral("MainWinTop:"), fensterWert(hoehe / 4));
        break;
    }
    case 2:
        s += QStringLiteral("MainWinState:") + Gepolstert(2) + Crlf;
        s += zonenZeile(QStringLiteral("MainWinWidth:"), Gepolstert(qint64(MainWinWidth) - 200));
        s += zonenZeile(QStringLiteral("MainWinHeight:"), Gepolstert(qint64(MainWinHeight) - 200));
        s += QStringLiteral("MainWinLeft:100") + Crlf;
        s += QStringLiteral("MainWinTop:100") + Crlf;
        break;
    default:
        break;
    }
    s += QStringLiteral("Pfad:") + zeilenForm(Pfad) + Crlf;
    s += unicodeZeile(QStringLiteral("Pfad_Unicode:"), Pfad);
    s += QStringLiteral("File:") + zeilenForm(File) + Crlf;
    s += unicodeZeile(QStringLiteral("File_Unicode:"), File);
    s += QStringLiteral("LocoNetModusBefehl:") + LocoNetModusBefehl + Crlf;
    return toCp1252(s);
}

bool Save_conf() {
    return abgesichert(QStringLiteral("Laden_und_Speichern : Save_conf"), [] {
        FEHLER_ORT("Laden_und_Speichern : Save_conf");
        DateiSchreiben(KonfigDatei(), konfigText());
    });
}

namespace {
// The first line of every file Save_conf writes.
const QString Kopf = QStringLiteral("// Konfigurationsfile von ZIDO/QUENDo-Vestrum");

// The keys a file written whole holds in any window state; the four window
// lines follow wherever a state line is written.
const char* const Pflicht[] = {"ComPort", "LocoNetInterface", "USBInterface", "StartHilfe", "Pfad", "File"};
const char* const Fensterzeilen[] = {"MainWinWidth", "MainWinHeight", "MainWinLeft", "MainWinTop"};

bool istEinstellung(const QString& k) {
    for (const char* s : Pflicht)
        if (k == QLatin1String(s)) return true;
    for (const char* s : Fensterzeilen)
        if (k == QLatin1String(s)) return true;
    return k == QLatin1String("MainWinState") || k == QLatin1String("LocoNetModusBefehl") ||
           k == QLatin1String("Pfad_Unicode") || k == QLatin1String("File_Unicode");
}

// A file that gives no setting at all (empty, no text, only a comment) was
// read as nothing. One that the program wrote (it starts with the program's
// first line) and that lacks a line every such file holds, or whose last
// line has no line end (an editor may save it so; a write cut short leaves
// it so too), may have ended early. Either is told; what was read stays,
// every other setting keeps its start value. A file written by hand without
// the program's first line is read as it is. Empty when whole.
QString vollstaendigkeit(const Textdatei& t, const QStringList& gelesen) {
    const QString datei = KonfigDatei();
    if (gelesen.isEmpty())
        return QStringLiteral("Die Datei %1 enthält keine Einstellungen; es gelten die Vorgaben.").arg(datei);
    if (t.zeilen.isEmpty() || !t.zeilen.first().startsWith(Kopf)) return {};
    QStringList fehlt;
    for (const char* s : Pflicht)
        if (!gelesen.contains(QLatin1String(s))) fehlt << QStringLiteral("\"%1\"").arg(QLatin1String(s));
    if (gelesen.contains(QStringLiteral("MainWinState")))
        for (const char* s : Fensterzeilen)
            if (!gelesen.contains(QLatin1String(s))) fehlt << QStringLiteral("\"%1\"").arg(QLatin1String(s));
    QStringList teile;
    if (!fehlt.isEmpty())
        teile << (fehlt.size() == 1 ? QStringLiteral("die Zeile %1 fehlt")
                                    : QStringLiteral("die Zeilen %1 fehlen"))
                     .arg(fehlt.join(QStringLiteral(", ")));
    if (t.letzteOffen)
        teile << QStringLiteral(
                     "die letzte Zeile (Zeile %1) endet ohne Zeilenende, sie kann abgeschnitten sein")
                     .arg(t.zeilen.size());
    if (teile.isEmpty()) return {};
    return QStringLiteral("Die Datei %1 ist unvollständig: %2. Was sie enthält, wurde gelesen; was fehlt, "
                          "behält seine Vorgabe.")
        .arg(datei, teile.join(QStringLiteral("; ")));
}

// A window value as the file holds it: the whole part, or one with a
// fraction after the system's decimal comma (a minimised window's), which
// is dropped.
QString ohneKommaBruch(const QString& w) {
    const qsizetype komma = w.indexOf(QLatin1Char(','));
    if (komma < 0) return w;
    for (qsizetype i = komma + 1; i < w.size(); ++i)
        if (!w[i].isDigit() && w[i] != QLatin1Char(' ') && w[i] != QLatin1Char('\t')) return w;
    return w.left(komma);
}

// The value of one setting line into its global.
void einstellungSetzen(const QString& k, const QString& w, std::optional<QString>& pfadUnicode,
                       std::optional<QString>& fileUnicode) {
    static const std::pair<const char*, int*> fenster[] = {{"MainWinWidth", &MainWinWidth},
                                                           {"MainWinHeight", &MainWinHeight},
                                                           {"MainWinLeft", &MainWinLeft},
                                                           {"MainWinTop", &MainWinTop},
                                                           {"MainWinState", &MainWinState}};
    for (const auto& [name, wert] : fenster)
        if (k == QLatin1String(name)) {
            *wert = int(Feldwert(ohneKommaBruch(w), INT32_MIN, INT32_MAX, k));
            return;
        }
    if (k == QLatin1String("ComPort"))
        // The settings window takes ports 1 to 255; 0 is none chosen yet.
        ComPort = int16_t(Feldwert(w, 0, 255, k));
    else if (k == QLatin1String("LocoNetInterface"))
        LocoNetInterface = Feldzahl(w, k) != 0;
    else if (k == QLatin1String("USBInterface"))
        USBInterface = Feldzahl(w, k) != 0;
    else if (k == QLatin1String("StartHilfe"))
        StartHilfe = int16_t(Feldwert(w, INT16_MIN, INT16_MAX, k));
    else if (k == QLatin1String("Pfad"))
        Pfad = w;
    else if (k == QLatin1String("File"))
        File = w;
    else if (k == QLatin1String("Pfad_Unicode"))
        pfadUnicode = w;
    else if (k == QLatin1String("File_Unicode"))
        fileUnicode = w;
    else if (k == QLatin1String("LocoNetModusBefehl") && !w.trimmed().isEmpty()) {
        // The command goes to the interface as it stands, and the file holds
        // only what Windows-1252 can.
        if (!inCp1252(w))
            wirfLesefehler(Fehlernummer::Typ,
                           QStringLiteral("LocoNetModusBefehl mit Zeichen außerhalb von Windows-1252"));
        LocoNetModusBefehl = w;
    }
}
} // namespace

bool Load_conf() {
    // Whatever of the file cannot be used is told in one box.
    Lesebericht bericht(QStringLiteral("Einstellungen"));
    const Lesestelle stelle{QStringLiteral("Laden_und_Speichern : Load_conf"), KonfigDatei()};
    const bool ganzGelesen = leseAbgesichert(stelle.ort, [&] {
        FEHLER_ORT("Laden_und_Speichern : Load_conf");
        const Textdatei t = TextdateiLesen(DateiInhalt(KonfigDatei()));
        std::optional<QString> pfadUnicode, fileUnicode;
        Uebergangen uebergangen;
        QStringList gelesen;
        // A key the file does not know is passed over.
        SchluesselZeilen(t.zeilen, stelle, uebergangen, [&](const ZeilenInhalt& z, int) {
            if (!istEinstellung(z.schluessel)) return;
            gelesen << z.schluessel;
            einstellungSetzen(z.schluessel, z.wert, pfadUnicode, fileUnicode);
        });
        unicodeUebernehmen(Pfad, pfadUnicode);
        unicodeUebernehmen(File, fileUnicode);
        uebergangen.melden(stelle);
        const QString ganz = vollstaendigkeit(t, gelesen);
        if (!ganz.isEmpty()) LeseMelden(ganz);
    });
    return ganzGelesen && bericht.anzahl() == 0;
}
