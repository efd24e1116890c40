/*
 * Short functions in namespace anbindung connect the main window to the project files, the LocoNet
 * link and the windows of other subsystems. Most forward to the global function of the same name;
 * some first install the hooks the called code uses to show its windows, such as the failure
 * prompt before each programming or reading run. The project helpers share the globals Geaendert,
 * Pfad and File: a successful save clears Geaendert and announces it through the notifier, and
 * ende and aenderungenSichern ask to save only while Geaendert is 1.
 */
#include "app/forms/anbindung.h"

#include "app/forms/mainwin.h"
#include "app/forms/projektwechsel.h"
#include "automation/erwfkt.h"
#include "automation/forms/magartstatus.h"
#include "automation/forms/optionen.h"
#include "automation/forms/zidokonf.h"
#include "automation/forms/zusschaltfkt.h"
#include "automation/mausauswahl.h"
#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/pfade.h"
#include "extfunc/forms/erwfenster.h"
#include "files/dateidialog.h"
#include "files/konfig.h"
#include "files/ovedit.h"
#include "files/projekt.h"
#include "loconet/forms/comportform.h"
#include "loconet/forms/frmmonitor.h"
#include "loconet/forms/lncv_tab.h"
#include "loconet/forms/pultfehlmeldung.h"
#include "loconet/forms/tauschform.h"
#include "loconet/forms/zid_init.h"
#include "loconet/livebild.h"
#include "loconet/oeffnen.h"
#include "loconet/port.h"
#include "loconet/programmieren.h"
#include "loconet/vlfahrstr.h"
#include "printing/forms/drucken.h"
#include "routes/forms/fastredit.h"
#include "stations/bhfdialog.h"
#include "stations/forms/zidbahnhof.h"
#include "stations/forms/zidmanagerallg.h"
#include "unictl/forms/uni_block.h"
#include "unictl/forms/uni_eiinf_frage.h"

namespace anbindung {

namespace {
const QString Frage = QStringLiteral("Sollen die Daten gespeichert werden?");

bool speichernNachFrage() {
    // Yes with a cancelled file dialog or a failed save keeps the data: the
    // caller treats it like Cancel.
    return projektSpeichern(true);
}
} // namespace

bool ende() {
    // The placement as the window has it now, whether or not a move or
    // resize event ever reported it.
    if (MainWin* w = MainWin::instanz()) w->lageMerken();
    // The configuration is saved before the question, so it is written even when the user then
    // cancels the end.
    Save_conf();
    if (Geaendert != 1) return true;
    // The third button, Cancel, is the default. Only No, or Yes followed by a successful save,
    // returns true; any other answer keeps the program running.
    const int a = MsgBox(Frage, vbYesNoCancel | vbDefaultButton3,
                         QStringLiteral("Achtung: Sie haben das Programm beendet!"));
    if (a == vbYes) return speichernNachFrage();
    return a == vbNo;
}

bool aenderungenSichern() {
    // The same question as at program end, without saving the configuration.
    if (Geaendert != 1) return true;
    const int a = MsgBox(Frage, vbYesNoCancel | vbDefaultButton3,
                         QStringLiteral("Achtung: Die Anlage wurde geändert!"));
    if (a == vbYes) return speichernNachFrage();
    return a == vbNo;
}

bool projektSpeichern(bool fehlendFragen) {
    // Without a file name, or when fehlendFragen is set and the file no longer exists, the save
    // goes through projektSpeichernUnter. A failed Save_plt keeps Geaendert, so the project still
    // counts as modified.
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
    // An empty name, as from a cancelled file dialog, changes nothing.
    if (name.isEmpty()) return false;
    // The project keeps its old name when the new file cannot be written.
    const QString altPfad = Pfad, altFile = File;
    // Pfad and File take the new name before Save_plt, which writes to Pfad + File.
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

Ladeergebnis Projekt_laden(const QString& ordner, const QString& datei) {
    return ::Projekt_laden(ordner, datei, [] { Projekt_abloesen(Abloesung::Projekt); });
}

OVEditErgebnis Load_ov_edit_file(const QString& ordner, const QString& datei) {
    // The open project's windows, picks and tables go as with any replaced
    // project, once the file places its first element; its basic settings,
    // plan lock and folder stay.
    return OV_Edit_importieren(ordner, datei, [] { Projekt_abloesen(Abloesung::Planimport); });
}

int open_com() {
    int32_t err = 0;
    ::open_com(err);
    return err;
}

void close_com_wenn_offen() {
    // Closes only an open port, so this may be called whether or not the link is up.
    if (Comm1().istOffen()) Comm1().schliessen();
}

void MarkTimer_stoppen() {
    // Stops the mark timer only when it is running.
    if (MarkTimer().isActive()) ::MarkTimer_stoppen();
}
void Stop_TextMonitor() {
    // Leaving the live view also stops its start-up queries.
    Monitorabfragen_beenden();
    ::Stop_TextMonitor();
}
void Start_TextMonitor() {
    ::Start_TextMonitor();
}
void Show_Monitor() {
    ::Show_Monitor();
}
void Mon_MouseUp(int button, int shift, int row, int col) {
    ::Mon_MouseUp(button, shift, row, col);
}
void monitorEinrichten() {
    TauschFormZeigen = [] { TauschForm::zeigen(MainWin::instanz()); };
}
void LNCV_Tab_zeigen() {
    LNCV_Tab::zeigen(MainWin::instanz());
}
namespace {
// The failure prompt of programming and reading, over the main window.
void fehlerPromptEinrichten() {
    // ProgMenuIdx and the main window are read when the prompt is shown, not when the hook is
    // installed.
    PultFehlMeldungZeigen = [] { PultFehlMeldung_Form::zeigen(ProgMenuIdx, MainWin::instanz()); };
}
} // namespace

void Prog_all() {
    // Each programming and reading entry installs the hook first, so the prompt is in place
    // whichever of them runs.
    fehlerPromptEinrichten();
    ::Prog_all();
}
void Prog_einzeln() {
    fehlerPromptEinrichten();
    ::Prog_einzeln();
}
void Read_all() {
    fehlerPromptEinrichten();
    ::Read_all();
}
void Read_einzeln() {
    fehlerPromptEinrichten();
    ::Read_einzeln();
}
void Prog_FS() {
    ::Prog_FS();
}
void Zid_Init_zeigen() {
    Zid_Init::zeigen(MainWin::instanz());
}

void ComPortNummer_aendern() {
    ::ComPortNummer_aendern();
}

void ZidoKonf(int16_t& fkt, bool pick) {
    ::ZidoKonf(fkt, pick);
}

void automatikEinrichten(QWidget* hauptfenster) {
    Dialog_Elternfenster_setzen(hauptfenster);
    UniEiinfFrageHook = Uni_Eiinf_Frage_stellen;
    UniBlockHook = [](int x, int y) { Uni_Block_oeffnen(x, y); };
    ErwFensterZeigenHook = Erw_Fenster_zeigen;
    ErwFensterVorholenHook = Erw_Fenster_vorholen;
    // With pick off and a cell given (both x and y non-zero), the cell-bound ZidoKonf is used;
    // otherwise the plain one is used, as from the menu. For example, x = 0 and y = 5 takes the
    // plain one.
    BhfZidoKonfHook = [](int16_t& fkt, bool pick, int x, int y) {
        if (!pick && x != 0 && y != 0)
            ::ZidoKonf(fkt, x, y);
        else
            ::ZidoKonf(fkt, pick);
    };
    BhfZidoKonfLaeuftHook = ZidoKonf_laeuft;
    // Signal picking wraps Adresse_picken with Signaladr_Maus_Ausw, while the other automation
    // hooks are set directly to their functions.
    BhfAutomatik.signalPicken = [](QWidget* d, QLineEdit* f, bool& laeuft) {
        Adresse_picken(d, f, laeuft, Signaladr_Maus_Ausw);
    };
    BhfAutomatik.befehlPicken = Magadr_Maus_Ausw;
    BhfAutomatik.optionenOeffnen = Optionen_einstellen;
    BhfAutomatik.optionenUngueltig = Optionen_ungueltig_vorholen;
    BhfAutomatik.optionenUebernehmen = Optionen_uebernehmen;
    BhfAutomatik.zusSchaltOeffnen = ZusSchaltfkt_oeffnen;
    BhfAutomatik.zusSchaltUebernehmen = ZusSchaltfkt_uebernehmen;
    BhfAutomatik.zusSchaltVerwerfen = ZusSchaltfkt_verwerfen;
}
void Bahnhof_Start(bool neu) {
    ::Bahnhof_Start(neu);
}
void FaStrEditForm_zeigen() {
    FaStrEditForm::zeigen();
}
void Drucken_zeigen() {
    Drucken::zeigen(MainWin::instanz());
}

} // namespace anbindung
