#include "app/forms/anbindung.h"

#include "app/forms/mainwin.h"
#include "automation/forms/zidokonf.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/pfade.h"
#include "files/dateidialog.h"
#include "files/konfig.h"
#include "files/projekt.h"
#include "loconet/forms/comportform.h"
#include "loconet/oeffnen.h"
#include "loconet/port.h"

namespace anbindung {

void nochNichtVerfuegbar(const QString& was) {
    MsgBox(QStringLiteral("\"%1\" steht in dieser Programmversion noch nicht zur Verfügung.").arg(was),
           vbInformation, QStringLiteral("Hinweis"));
}

namespace {
const QString Frage = QStringLiteral("Sollen die Daten gespeichert werden?");

bool speichernNachFrage() {
    // Yes with a cancelled file dialog or a failed save keeps the data: the
    // caller treats it like Cancel.
    return projektSpeichern(true);
}
} // namespace

bool ende() {
    Save_conf();
    if (Geaendert != 1) return true;
    const int a = MsgBox(Frage, vbYesNoCancel | vbDefaultButton3,
                         QStringLiteral("Achtung: Sie haben das Programm beendet!"));
    if (a == vbYes) return speichernNachFrage();
    return a == vbNo;
}

bool aenderungenSichern() {
    if (Geaendert != 1) return true;
    const int a = MsgBox(Frage, vbYesNoCancel | vbDefaultButton3,
                         QStringLiteral("Achtung: Die Anlage wurde geändert!"));
    if (a == vbYes) return speichernNachFrage();
    return a == vbNo;
}

bool projektSpeichern(bool fehlendFragen) {
    if (File.isEmpty() || (fehlendFragen && !FileExists(Pfad + File))) return projektSpeichernUnter();
    if (!Save_plt()) return false;
    Geaendert = 0;
    emit notifier().projektGeaendert();
    return true;
}

bool projektSpeichernUnter() {
    int abbruch = 0;
    const QString name =
        GetFileName(QString(), QStringLiteral("Speichern unter: Anlage in neuem Ordner anlegen!"), abbruch, 1,
                    QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|"), ProgrammOrdner());
    if (name.isEmpty()) return false;
    // The project keeps its old name when the new file cannot be written.
    const QString altPfad = Pfad, altFile = File;
    PfadTeilen(name, Pfad, File);
    if (!Save_plt()) {
        Pfad = altPfad;
        File = altFile;
        return false;
    }
    Geaendert = 0;
    emit notifier().projektGeaendert();
    return true;
}

bool Load_plt() {
    return ::Load_plt();
}

// The panel import is not part of this build yet.
bool importVerfuegbar() {
    nochNichtVerfuegbar(QStringLiteral("aus OV-Edit importieren"));
    return false;
}

bool Load_ov_edit_file(const QString& ordner, const QString& datei) {
    (void)ordner;
    (void)datei;
    return false;
}

int open_com() {
    int32_t err = 0;
    ::open_com(err);
    return err;
}

void close_com_wenn_offen() {
    if (Comm1().istOffen()) Comm1().schliessen();
}

// The blink of the programmed module, the monitor and the programming
// commands come with the LocoNet programming; until then they do nothing or
// say so.
void MarkTimer_stoppen() {}
void Stop_TextMonitor() {}
void Start_TextMonitor() {}
// The live view and the bus monitor come with the LocoNet live view; until
// then view 4 stays empty and says so.
void Show_Monitor() {
    nochNichtVerfuegbar(QStringLiteral("Monitor"));
}
void Mon_MouseDown(int, int, int, int) {}
void LNCV_Tab_zeigen() {
    nochNichtVerfuegbar(QStringLiteral("Tabellenansicht"));
}
void Prog_all() {
    nochNichtVerfuegbar(QStringLiteral("Programmieren: Alle Module"));
}
void Prog_einzeln() {
    nochNichtVerfuegbar(QStringLiteral("Programmieren: Modul einzeln"));
}
void Read_all() {
    nochNichtVerfuegbar(QStringLiteral("Auslesen: Alle Module"));
}
void Read_einzeln() {
    nochNichtVerfuegbar(QStringLiteral("Auslesen: Modul einzeln"));
}
void Prog_FS() {
    nochNichtVerfuegbar(QStringLiteral("Programmieren: Fahrstraßen"));
}
void Zid_Init_zeigen() {
    nochNichtVerfuegbar(QStringLiteral("Modul initialisieren"));
}

void ComPortNummer_aendern() {
    ::ComPortNummer_aendern();
}

void ZidoKonf(int16_t& fkt, bool pick) {
    ::ZidoKonf(fkt, pick);
}
// The station, route and printing windows come with their subsystems.
void Bahnhof_Start(bool) {
    nochNichtVerfuegbar(QStringLiteral("Bahnhofssteuerung einrichten"));
}
void FaStrEditForm_zeigen() {
    nochNichtVerfuegbar(QStringLiteral("Fahrstraßen verwalten"));
}
void Drucken_zeigen() {
    nochNichtVerfuegbar(QStringLiteral("Drucken"));
}

} // namespace anbindung
