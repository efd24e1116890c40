/*
 * Runs module sessions from the plan. The cell being worked on blinks while its session is opened
 * and closed through Prog_On and Prog_Off. A failure turns into a report and a choice to retry,
 * skip or stop. Alle_Module walks every plan cell through a given operation and
 * Modul_mit_Wiederholung handles one cell; both send failures through Fehlschlag_behandeln. The
 * timer, Blinken_starten and MarkTimer_stoppen share the blink state (MarkBild, MarkPhase, MarkX,
 * MarkY), and PultFehlMeldungTag carries the prompt's answer back to the waiting loop.
 */
#include "loconet/modulsitzung.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/warten.h"
#include "loconet/lncv.h"
#include "loconet/oeffnen.h"
#include "loconet/port.h"
#include "loconet/portverlust.h"
#include "loconet/programmieren.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"

#include <QStringList>

// Index 0 is the cell's normal image and index 1 its highlighted bitmap; MarkPhase picks the one
// shown.
std::array<QString, 2> MarkBild;
int16_t MarkPhase = 0;
int MarkX = 0, MarkY = 0;
// -1 while no answer is given; 0 retries, 1 skips the module, any other value stops.
int PultFehlMeldungTag = -1;
std::function<void()> PultFehlMeldungZeigen;

// Swaps the plan's mouse pointer for this scope; the destructor puts the earlier one back on every
// way out.
PultZeiger::PultZeiger(int code) : m_vorher(PultMauszeigerAktuell()) {
    PultMauszeiger(code);
}

PultZeiger::~PultZeiger() {
    PultMauszeiger(m_vorher);
}

// ---------------------------------------------------------------- blink

QTimer& MarkTimer() {
    // Created on first call but not started here; Blinken_starten sets 300 ms each time it starts
    // the timer.
    static QTimer* t = [] {
        auto* timer = new QTimer();
        timer->setInterval(400);
        QObject::connect(timer, &QTimer::timeout, [] {
            abgesichert(QStringLiteral("MainWin : MarkTimer_Timer"), [] { MarkTimer_Timer(); });
        });
        return timer;
    }();
    return *t;
}

void MarkTimer_Timer() {
    MarkPhase = int16_t((MarkPhase + 1) & 1);
    // The cell under work blinks, wherever the plan grid's current cell is.
    if (MarkX > 0 && MarkY > 0) PultZellBild(MarkX, MarkY, MarkBild[size_t(MarkPhase)]);
}

void MarkTimer_stoppen() {
    MarkTimer().stop();
    // Leaves the cell on its normal image and clears the coordinates, so a later tick draws
    // nothing.
    if (MarkX > 0 && MarkY > 0) PultZellBild(MarkX, MarkY, MarkBild[0]);
    MarkPhase = 0;
    MarkX = MarkY = 0;
}

void Blinken_starten(int x, int y) {
    MarkTimer_stoppen();
    const XYZelle& z = Zelle(x, y);
    MarkBild[0] = ElementBild(z.ElementIDX);
    const QString name =
        z.ElementIDX >= 0 && z.ElementIDX <= KATALOG_MAX ? ElementKatalog[z.ElementIDX].Bild : QString();
    // Only the part before the first dot is kept: "a.b.bmp" gives ConfPfad + "a_ausw.bmp", and an
    // element outside the catalogue gives ConfPfad + "_ausw.bmp".
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    MarkBild[1] = ConfPfad + (punkt >= 0 ? name.left(punkt) : name) + QStringLiteral("_ausw.bmp");
    MarkPhase = 0;
    MarkX = x;
    MarkY = y;
    PultZelleWaehlen(x, y);
    MarkTimer().setInterval(300);
    MarkTimer().start();
}

// ---------------------------------------------------------------- reports and prompt

void prog_error_meldung(int32_t err) {
    QString text;
    switch (err) {
    case FehlerNr::NichtGesendet:
        text = QStringLiteral("Message kann nicht auf ComPort gesendet werden!");
        break;
    case FehlerNr::KeineAntwort:
        text = QStringLiteral("Modul reagiert nicht");
        break;
    case FehlerNr::Abgelehnt:
        text = QStringLiteral("Programmierung des Wertes gescheitert");
        break;
    default:
        text = QStringLiteral("Unbekannter Fehler!");
        break;
    }
    MsgBox(QStringLiteral("Fehler:\r") + text, vbCritical | vbOKOnly,
           QStringLiteral("Fehler bei Lesen oder Programmieren eines Moduls"));
}

void infoZeile(int zeile, const QString& text) {
    emit notifier().infoText(zeile, text);
}

int Fehlschlag_behandeln(int32_t err, const ModulSitzung& s, bool endeImmer, const QString& zeile1, int x,
                         int y) {
    // Returns 0 to retry, 1 to skip and anything else to stop; it returns 2 itself when the port
    // is lost or closed or no prompt is installed. Prog_Off goes out first, only while the port
    // can carry it, and its error is ignored.
    const bool verloren = Port_verloren();
    const bool zu = !Comm1().istOffen();
    if ((s.offen || endeImmer) && !verloren && !zu) {
        int32_t e = 0;
        Prog_Off(s.art, s.addr, e);
    }
    MarkTimer_stoppen();
    infoZeile(1, zeile1);
    infoZeile(2, QStringLiteral("X: %1 Y: %2").arg(x).arg(y));
    // Without the port no try reaches any module: one report, no prompt.
    // A port that lost its device closes with it.
    if (verloren) {
        Portverlust_melden();
        return 2;
    }
    if (zu) {
        prog_error_meldung(FehlerNr::NichtGesendet);
        return 2;
    }
    prog_error_meldung(err);
    PultFehlMeldungTag = -1;
    // Without a prompt to ask there is nobody to choose: the command stops.
    if (!PultFehlMeldungZeigen) return 2;
    PultFehlMeldungZeigen();
    // No deadline: the wait ends only when the prompt writes a choice into PultFehlMeldungTag.
    wartenBis([] { return PultFehlMeldungTag != -1; });
    return PultFehlMeldungTag;
}

namespace {

void auslassen(Durchlauf& d, int x, int y) {
    // Records the cell's LNCV 0, the address its session is opened with.
    d.ausgelassen.push_back({x, y, int(Zelle(x, y).LNCV[0])});
}

// More left out than this are counted, not listed: the box must fit the screen.
constexpr size_t AusgelassenZeilenMax = 20;

} // namespace

Durchlauf Alle_Module(ModulVorgang vorgang, const QString& fehlerZeile1) {
    Durchlauf d;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            for (;;) {
                // Each try starts from a fresh ModulSitzung, so s.offen reports only whether this
                // try opened a session.
                ModulSitzung s;
                int32_t err = FehlerNr::Ok;
                vorgang(x, y, err, s.offen, s.art, s.addr);
                if (err == FehlerNr::Ok) break;
                const int antwort = Fehlschlag_behandeln(err, s, false, fehlerZeile1, x, y);
                if (antwort == 0) continue;
                auslassen(d, x, y);
                // On a stop at column 2 row 3, for example, the session cells from column 2 row 4
                // on, then every row of columns 3 and up, are listed too.
                if (antwort == 1) break;
                // Stopped: the modules after this one are not reached either.
                for (int i = x; i <= DimensionenX; ++i)
                    for (int j = i == x ? y + 1 : 1; j <= DimensionenY; ++j)
                        if (Sitzungszelle(i, j)) auslassen(d, i, j);
                return d;
            }
    // Only a pass over every cell without a stop marks the run as finished.
    d.beendet = true;
    return d;
}

void Durchlauf_abschliessen(const Durchlauf& d, const QString& schluss, const QString& titel,
                            const QString& nichtWurden) {
    if (d.beendet) infoZeile(1, schluss);
    if (d.ausgelassen.empty()) return;
    QStringList zeilen;
    if (d.beendet) zeilen << schluss << QString();
    zeilen << nichtWurden;
    const size_t n = d.ausgelassen.size();
    // Above 20 entries only 19 are listed, so the count line keeps the box at 20 module lines: 25
    // left out show 19 and "und 6 weitere Module".
    const size_t gezeigt = n > AusgelassenZeilenMax ? AusgelassenZeilenMax - 1 : n;
    for (size_t i = 0; i < gezeigt; ++i) {
        const AusgelassenesModul& m = d.ausgelassen[i];
        zeilen << QStringLiteral("Spalte %1 Zeile %2, Moduladresse %3").arg(m.x).arg(m.y).arg(m.adresse);
    }
    if (gezeigt < n) zeilen << QStringLiteral("und %1 weitere Module").arg(n - gezeigt);
    MsgBox(zeilen.join(QLatin1Char('\r')), vbExclamation | vbOKOnly, titel);
}

Weiter Modul_mit_Wiederholung(ModulVorgang vorgang, int x, int y, const QString& okZeile1,
                              const QString& fehlerZeile1) {
    for (;;) {
        ModulSitzung s;
        int32_t err = FehlerNr::Ok;
        vorgang(x, y, err, s.offen, s.art, s.addr);
        if (err == FehlerNr::Ok) {
            infoZeile(1, okZeile1);
            infoZeile(2, QString());
            return Weiter::Fertig;
        }
        // endeImmer is true here, so Prog_Off goes out even when the failed try never marked a
        // session open.
        const int antwort = Fehlschlag_behandeln(err, s, true, fehlerZeile1, x, y);
        if (antwort == 0) continue;
        return antwort == 1 ? Weiter::Naechstes : Weiter::Abbruch;
    }
}

bool Modul_auf_Plan_waehlen(int& x, int& y, const QString& titel) {
    struct Anfrage {
        // Clears the request flag on every way out of the function.
        ~Anfrage() { ModulAuswAktiv = false; }
    } anfrage;
    ModulAuswAktiv = true;
    PlanAuswahl_EscapeAbholen(); // an Escape from before is no answer
    PultZeiger zeiger(ZeigerFrage);
    for (;;) {
        // Reset before each wait so that a click from an earlier round is not taken again.
        ModulAuswFertig = false;
        // Only the program's end makes an endless wait return false; a
        // project change takes the request away.
        if (!wartenBis([] { return ModulAuswFertig || !ModulAuswAktiv || PlanAuswahl_EscapeDa(); }))
            return false;
        if (!ModulAuswAktiv) return false;
        if (PlanAuswahl_EscapeAbholen()) {
            if (PlanAuswahl_abbrechenFragen()) return false;
            continue;
        }
        int mx = ModulAuswX, my = ModulAuswY;
        if (!Modulzelle(mx, my)) {
            Eingang2_ohneModul_melden(mx, my, titel);
            continue;
        }
        // A click beside the modules picks again.
        if (Zelle(mx, my).ArtNr == 0) continue;
        x = mx;
        y = my;
        return true;
    }
}

bool Modul_im_Plan() {
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j)
            if (XY[size_t(i)][size_t(j)].ArtNr != 0) return true;
    return false;
}

void Programmieren_Zuruecksetzen() {
    MarkTimer_stoppen();
    MarkBild = {};
    PultFehlMeldungTag = -1;
}

bool Sitzungszelle(int x, int y) {
    const XYZelle& z = Zelle(x, y);
    // A module spread over several cells is handled once, through the cell
    // that holds its LNCVs.
    return istBusArtikel(z.ArtNr) && !UniNebenzelle(x, y) && !istEingang2Zelle(z);
}

bool Sitzung_beginnen(int x, int y, const QString& wird, int32_t& err, bool& sessionOpen, int32_t& art,
                      int32_t& addr) {
    // For a cell that holds no session the result is false while err stays Ok, unlike a failed
    // Prog_On. art and addr are filled before Prog_On, so a failure can still send Prog_Off with
    // them. sessionOpen is only set on success.
    err = FehlerNr::Ok;
    if (!Sitzungszelle(x, y)) return false;
    const XYZelle& z = Zelle(x, y);
    art = ArtikelCode(z.ArtNr);
    addr = z.LNCV[0];
    Blinken_starten(x, y);
    infoZeile(1, QStringLiteral("Modul in Spalte %1 Zeile %2 wird %3 ").arg(x).arg(y).arg(wird));
    infoZeile(2, QString());
    Prog_On(art, addr, err);
    if (err != FehlerNr::Ok) return false;
    sessionOpen = true;
    return true;
}

bool Sitzung_beenden(int32_t art, int32_t addr, int32_t& err, bool& sessionOpen, const QString& okZeile1) {
    Prog_Off(art, addr, err);
    // Cleared even when Prog_Off fails, so a handler given endeImmer false does not send it a
    // second time; the blink keeps running then.
    sessionOpen = false;
    if (err != FehlerNr::Ok) return false;
    infoZeile(1, okZeile1);
    infoZeile(2, QString());
    MarkTimer_stoppen();
    return true;
}

bool Port_und_Frage(const QString& frage, const QString& titel) {
    int32_t err = 0;
    // A port that cannot be opened gives false before the question is asked; only OK gives true.
    open_com(err);
    if (err != 0) return false;
    return MsgBox(frage, vbOKCancel | vbQuestion, titel) == vbOK;
}
