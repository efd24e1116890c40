/*
 * Reads the simulator's command line into an Aufruf and supplies the help text and the link to the
 * device. leseAufruf walks the arguments once: flags are set directly, and value options go to
 * helpers. leseModul splits ART:ADRESSE[:VERSION] with teile and zahl and maps the article through
 * ArtikelTabelle, while leseStoerung turns fault names into Stoerungen flags. Parsing stops at the
 * first bad argument with a German message in fehler and returns false; fields already set keep
 * their values. verknuepfe places the symlink to the device, and systemFehlerText gives the German
 * wording for errno values in its messages.
 */
#include "lnsim/aufruf.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace lnsim {

namespace {

// Pairs the article number a user types with the code busArtikel returns; no entry has code 0, so
// 0 can mean "not found".
struct Artikel {
    unsigned nummer;
    uint16_t code;
};
// The modules of the program's address dialog and its universal controllers.
constexpr Artikel ArtikelTabelle[] = {
    {4499, 4499},  {45160, 4516}, {45170, 4517}, {45250, 4525}, {45260, 4526},
    {45270, 4527}, {45280, 4528}, {45380, 4538}, {45390, 4539},
};

// A whole decimal number up to `max`, nothing else in the text.
bool zahl(const std::string& s, unsigned long long max, unsigned long long& wert) {
    // UINT64_MAX has 20 digits, so a longer text cannot fit. Allowing only digits rejects signs
    // and spaces, which strtoull would otherwise accept.
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // errno is cleared because strtoull only sets it on failure; a 20-digit value above UINT64_MAX
    // leaves ERANGE here.
    errno = 0;
    wert = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0 && wert <= max;
}

std::vector<std::string> teile(const std::string& s, char trenner) {
    // Starting with one empty part means "" yields one empty part and "45270:" yields "45270" and
    // "", which zahl then rejects.
    std::vector<std::string> t(1);
    for (char c : s) {
        if (c == trenner)
            t.emplace_back();
        else
            t.back() += c;
    }
    return t;
}

std::string artikelListe() {
    std::string s;
    for (const auto& a : ArtikelTabelle)
        s += (s.empty() ? "" : ", ") + std::to_string(a.nummer);
    return s;
}

bool leseModul(const std::string& wert, Aufruf& a, std::string& fehler) {
    const auto t = teile(wert, ':');
    unsigned long long art = 0, adr = 0, version = 0;
    // "45270:12" gives article 45270 and address 12, and "45270:12:3" adds version 3; one part or
    // four parts fail before any number is read.
    if (t.size() < 2 || t.size() > 3 || !zahl(t[0], 99999, art) || !zahl(t[1], 65535, adr) ||
        (t.size() == 3 && !zahl(t[2], 65535, version))) {
        fehler = "--modul erwartet ART:ADRESSE[:VERSION] (Zahlen, Adresse 0 bis 65535), nicht: " + wert;
        return false;
    }
    // A number up to 99999 passes zahl but must also appear in the table.
    const uint16_t code = busArtikel(unsigned(art));
    if (code == 0) {
        fehler = "unbekannte Artikelnummer " + t[0] + " bei --modul; möglich sind " + artikelListe();
        return false;
    }
    // Universal controllers hold LNCVs 0 to 459; receivers keep their
    // software version in LNCV 16.
    const bool uni = code == 4538 || code == 4539;
    auto m = modul(code, uint16_t(adr), uni ? 460 : 128);
    // The version is ignored for universal controllers; without a third part, lncv[16] stays as
    // modul left it.
    if (t.size() == 3 && !uni) m.lncv[16] = uint16_t(version);
    a.module.push_back(m);
    return true;
}

bool leseStoerung(const std::string& s, Stoerungen& st, std::string& fehler) {
    // Each name sets one flag, so repeated --stoerung options accumulate and a repeated name
    // changes nothing.
    if (s == "schweigen")
        st.schweigen = true;
    else if (s == "ablehnen")
        st.schreibenAblehnen = true;
    else if (s == "fremd-peer")
        st.fremdePeerBeimLesen = true;
    else if (s == "sn-ohne-9")
        st.seriennrOhne9 = true;
    else {
        fehler = "unbekannte Störung: " + s + " (möglich: schweigen, ablehnen, fremd-peer, sn-ohne-9)";
        return false;
    }
    return true;
}

} // namespace

uint16_t busArtikel(unsigned artikelnummer) {
    // Linear search of the table; an unlisted article yields 0.
    for (const auto& a : ArtikelTabelle)
        if (a.nummer == artikelnummer) return a.code;
    return 0;
}

bool leseAufruf(const std::vector<std::string>& argumente, Aufruf& a, std::string& fehler) {
    // Appended only to the two messages for unknown options and missing values.
    const std::string hinweis = " (lnsim --help zeigt alle Angaben)";
    for (size_t i = 0; i < argumente.size(); ++i) {
        const std::string& arg = argumente[i];
        // Flags without a value may be repeated and appear in any order.
        if (arg == "--help" || arg == "-h") {
            a.hilfe = true;
            continue;
        }
        if (arg == "--zentrale") {
            a.opt.zentrale = true;
            continue;
        }
        if (arg == "--takt") {
            a.takt = true;
            continue;
        }
        if (arg == "--ohne-echo") {
            a.opt.echo = false;
            continue;
        }
        // This list must match the value branches below; a name neither here nor among the flags
        // above is rejected even when it is the last argument.
        const bool mitWert = arg == "--modul" || arg == "--modusbefehl" || arg == "--fahrstrassen" ||
                             arg == "--stoerung" || arg == "--skript" || arg == "--rate" || arg == "--link";
        if (!mitWert) {
            fehler = "unbekannte Angabe: " + arg + hinweis;
            return false;
        }
        if (i + 1 >= argumente.size()) {
            fehler = arg + " braucht einen Wert" + hinweis;
            return false;
        }
        // The pre-increment consumes the value so the loop skips it. The value may itself start
        // with "--", so "--skript --takt" takes "--takt" as the file name.
        const std::string& wert = argumente[++i];
        unsigned long long n = 0;
        if (arg == "--modul") {
            if (!leseModul(wert, a, fehler)) return false;
        } else if (arg == "--modusbefehl") {
            // A repeated single-value option overwrites the earlier one, while --modul appends.
            a.opt.modusBefehl = wert;
        } else if (arg == "--fahrstrassen") {
            // Any 64-bit number is accepted as a serial number, 0 included.
            if (!zahl(wert, UINT64_MAX, n)) {
                fehler = "--fahrstrassen erwartet eine Seriennummer (Ziffern), nicht: " + wert;
                return false;
            }
            a.fahrstrassen = true;
            a.seriennummer = n;
        } else if (arg == "--stoerung") {
            if (!leseStoerung(wert, a.stoerungen, fehler)) return false;
        } else if (arg == "--skript") {
            a.skript = wert;
        } else if (arg == "--rate") {
            char* ende = nullptr;
            // a.rate is assigned before the check, so it keeps the rejected value on error. *ende
            // catches trailing text such as "10x", and !(rate > 0) also rejects NaN, because
            // comparisons with NaN are false.
            a.rate = std::strtod(wert.c_str(), &ende);
            if (wert.empty() || *ende != '\0' || !(a.rate > 0)) {
                fehler = "--rate erwartet eine Zahl größer als 0 (Meldungen je Sekunde), nicht: " + wert;
                return false;
            }
        } else {
            // The only value option left here is --link.
            a.link = wert;
        }
    }
    return true;
}

std::string gebrauch() {
    // The option names and article list here are written out by hand and must be changed together
    // with leseAufruf and ArtikelTabelle.
    return "Aufruf: lnsim [ANGABEN]\n"
           "\n"
           "Simuliert ein LocoNet mit Modulen (und wahlweise einer Zentrale) an einem\n"
           "Pseudo-Terminal. Schreibt zuerst das Gerät (z. B. /dev/pts/3) in eine Zeile\n"
           "und antwortet dann, bis es mit Strg+C beendet wird.\n"
           "\n"
           "Angaben:\n"
           "  --modul ART:ADRESSE[:VERSION]\n"
           "        ein Modul mit der Artikelnummer ART und der Moduladresse ADRESSE\n"
           "        (0 bis 65535); mehrmals möglich. ART wie im Adressfenster des\n"
           "        Programms: 4499, 45160, 45170, 45250, 45260, 45270 (Empfänger),\n"
           "        45280 (Einzelsensor), 45380, 45390 (Universalsteuerung).\n"
           "        VERSION ist die Softwareversion eines Empfängers (LNCV 16).\n"
           "  --link PFAD\n"
           "        legt PFAD als Verweis auf das Gerät an, z. B.\n"
           "        <Programmordner>/ComPorts/COM5 für ComPort 5; fehlende Ordner\n"
           "        werden angelegt, ein alter Verweis wird ersetzt und beim Beenden\n"
           "        entfernt.\n"
           "  --zentrale\n"
           "        verhält sich wie eine Zentrale an der seriellen Schnittstelle\n"
           "        (erst Textbefehle, dann LocoNet); ohne diese Angabe wie ein\n"
           "        LocoNet-Interface.\n"
           "  --modusbefehl TEXT\n"
           "        der Befehl, mit dem die Zentrale auf LocoNet umschaltet\n"
           "        (Vorgabe LNMD:4C6E).\n"
           "  --fahrstrassen SERIENNUMMER\n"
           "        dazu eine Zentrale mit beiden Fahrstraßenspeichern (anfangs leer).\n"
           "  --stoerung NAME\n"
           "        schaltet eine Störung ein, mehrmals möglich: schweigen (niemand\n"
           "        antwortet), ablehnen (Schreiben wird abgelehnt), fremd-peer (eine\n"
           "        fremde Meldung vor jeder Antwort beim Lesen der Fahrstraßen),\n"
           "        sn-ohne-9 (fehlerhafte Antwort auf die Seriennummer).\n"
           "  --takt\n"
           "        sendet in LocoNet-Geschwindigkeit (16457 Baud) statt so schnell\n"
           "        wie möglich.\n"
           "  --ohne-echo\n"
           "        das Interface gibt die Meldungen des Programms nicht zurück.\n"
           "  --skript DATEI\n"
           "        sendet die Befehle der Datei (wie unten) immer wieder,\n"
           "  --rate N\n"
           "        N Meldungen je Sekunde (Vorgabe 10).\n"
           "  --help, -h\n"
           "        zeigt diese Hilfe.\n"
           "\n"
           "Befehle auf der Standardeingabe, einer je Zeile; sie legen eine Meldung auf\n"
           "den Bus wie ein anderes Gerät:\n"
           "  weiche A S      Magnetartikel A schaltet auf S (0 rot, 1 grün)\n"
           "  rm A S          Rückmelder A meldet S (0 frei, 1 belegt)\n"
           "  zug E ZUG [R]   Empfänger E meldet den Zug (Lokadresse) ZUG, wahlweise mit\n"
           "                  der Fahrtrichtung R (0 von Sensor 1 nach 2, 1 von 2 nach 1)\n"
           "  frei E          Empfänger E meldet seinen Block frei\n"
           "  hex XX XX ...   eine beliebige Meldung in Hex, die Prüfsumme wird angehängt\n"
           "\n"
           "Beispiel: ein Empfänger 45270 mit Adresse 12 als ComPort 5\n"
           "  lnsim --modul 45270:12 --link <Programmordner>/ComPorts/COM5\n";
}

bool verknuepfe(const std::string& ziel, const std::string& link, std::string& fehler) {
    namespace fs = std::filesystem;
    const fs::path pfad(link);
    const fs::path ordner = pfad.parent_path();
    // A bare name such as "COM5" has no parent, and the link is then made in the current
    // directory.
    if (!ordner.empty()) {
        std::error_code ec;
        // The error_code overload reports instead of throwing; folders that already exist are not
        // an error.
        fs::create_directories(ordner, ec);
        if (ec) {
            fehler = "Der Ordner " + ordner.string() +
                     " kann nicht angelegt werden: " + systemFehlerText(ec.value());
            return false;
        }
    }
    // A link left by an earlier run points to a device that is gone.
    std::error_code ec;
    // symlink_status does not follow the link, so a dangling one is found too. Only a symlink is
    // removed; a file or folder at the path stays, symlink then fails with EEXIST, and the message
    // reads "dort steht schon eine Datei oder ein Ordner".
    if (fs::is_symlink(fs::symlink_status(pfad, ec))) ::unlink(link.c_str());
    // symlink stores ziel as text without checking that it exists.
    if (::symlink(ziel.c_str(), link.c_str()) != 0) {
        // errno is read right after the failing call, before anything else can change it.
        fehler = "Der Verweis " + link + " kann nicht angelegt werden: " + systemFehlerText(errno);
        return false;
    }
    return true;
}

std::string systemFehlerText(int nummer) {
    // Unlisted numbers fall through to "Systemfehler" followed by the number.
    switch (nummer) {
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case ENOENT:
        return "Datei oder Ordner nicht vorhanden";
    case EEXIST:
        return "dort steht schon eine Datei oder ein Ordner";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Ordner";
    case EROFS:
        return "das Dateisystem ist schreibgeschützt";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENXIO:
    case ENODEV:
        return "kein Pseudo-Terminal verfügbar";
    default:
        return "Systemfehler " + std::to_string(nummer);
    }
}

} // namespace lnsim
