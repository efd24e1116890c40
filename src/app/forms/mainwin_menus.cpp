// The menu bar of the main window and its commands.

#include "app/forms/anbindung.h"
#include "app/forms/mainwin.h"
#include "app/forms/projektwechsel.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/pfade.h"
#include "base/warten.h"
#include "files/dateidialog.h"
#include "files/konfig.h"
#include "files/projekt.h"
#include "loconet/busbelegung.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/plancells.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <vector>

int ProgMenuIdx = 0;

namespace {
const QString ZqvFilter = QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|");

// The new-project dialog starts in the program folder with "." preset.
QString ProgrammOrdnerVorgabe() {
    return ProgrammOrdner() + QStringLiteral(".");
}
QString ProgrammOrdnerStart() {
    return ProgrammOrdner();
}

QAction* eintrag(QMenu* m, const QString& name, const QString& text) {
    QAction* a = m->addAction(text);
    a->setObjectName(name);
    return a;
}

// Runs a menu command with its place text: a failure is reported and the
// command ends.
template <typename F> void befehl(QAction* a, const char* ort, F f) {
    QObject::connect(a, &QAction::triggered, a, [ort, f] { abgesichert(QString::fromUtf8(ort), f); });
}

// Steps that must run after a programming or reading command, also when it failed.
struct NachProgrammieren {
    MainWin* w;
    bool menusFreigeben;
    ~NachProgrammieren() {
        if (menusFreigeben) {
            // Only a locked plan is programmed; the plan may have been
            // unlocked while a pick waited.
            MainWin::setMenuAktiv(w->ProgHauptMenu, PultOptGPLocked);
            MainWin::setMenuAktiv(w->AuslHauptMenu, true);
            MainWin::setMenuAktiv(w->OptionHauptMenu, true);
            w->unsetCursor();
        }
        try {
            anbindung::close_com_wenn_offen();
            anbindung::MarkTimer_stoppen();
        } catch (...) {
        }
    }
};

// While a LocoNet exchange holds the bus, the commands that would start
// another one, switch the view or replace the project under it are
// disabled; afterwards each is as it was before.
void busMenusSperren(MainWin* w, bool belegt) {
    static std::vector<std::pair<QAction*, bool>> vorher;
    if (!belegt) {
        for (const auto& [a, aktiv] : vorher)
            a->setEnabled(aktiv);
        vorher.clear();
        // The lock may have changed meanwhile: "Programmieren" follows it as
        // it is now, not as it was when the exchange began.
        if (PultVorhanden) MainWin::setMenuAktiv(w->ProgHauptMenu, PultOptGPLocked);
        return;
    }
    if (!vorher.empty()) return;
    for (QAction* a :
         {w->ProgHauptMenu->menuAction(), w->AuslHauptMenu->menuAction(), w->OptionHauptMenu->menuAction(),
          w->EditModusMenu->menuAction(), w->NeuesPultMenu, w->PultLadenMenu, w->OVEImportMenu}) {
        if (a == w->EditModusMenu->menuAction() && BusAnsichtWechselbar()) continue;
        vorher.emplace_back(a, a->isEnabled());
        a->setEnabled(false);
    }
}

void aufAnsicht1() {
    if (EditModus != 1) {
        EditModus = 1;
        ChangeEditMode();
        ClipBoardFlags();
    }
}
} // namespace

void MainWin::menusAnlegen() {
    QMenuBar* mb = menuBar();
    auto top = [&](const QString& name, const QString& text) {
        QMenu* m = mb->addMenu(text);
        m->setObjectName(name);
        return m;
    };

    DateiMenu = top(QStringLiteral("DateiMenu"), QStringLiteral("Datei"));
    NeuesPultMenu = eintrag(DateiMenu, QStringLiteral("NeuesPultMenu"), QStringLiteral("Neue Anlage"));
    PultLadenMenu = eintrag(DateiMenu, QStringLiteral("PultLadenMenu"), QStringLiteral("Anlage laden"));
    PultSpeichernMenu =
        eintrag(DateiMenu, QStringLiteral("PultSpeichernMenu"), QStringLiteral("Anlage speichern"));
    PultSpeichernUnterMenu = eintrag(DateiMenu, QStringLiteral("PultSpeichernUnterMenu"),
                                     QStringLiteral("Anlage speichern unter ..."));
    OVEImportMenu =
        eintrag(DateiMenu, QStringLiteral("OVEImportMenu"), QStringLiteral("aus OV-Edit importieren"));
    DateiMenu->addSeparator();
    DruckMenu = eintrag(DateiMenu, QStringLiteral("DruckMenu"), QStringLiteral("Drucken"));
    DateiMenu->addSeparator();
    ProgEndeMenu = eintrag(DateiMenu, QStringLiteral("ProgEndeMenu"), QStringLiteral("Beenden"));

    BearbeitenMenu = top(QStringLiteral("BearbeitenMenu"), QStringLiteral("Bearbeiten"));
    UndoMenu =
        eintrag(BearbeitenMenu, QStringLiteral("UndoMenu"), QStringLiteral("Löschen Rückgängig  | Strg Z"));
    CopyMenu = eintrag(BearbeitenMenu, QStringLiteral("CopyMenu"),
                       QStringLiteral("Kopieren                    |  Strg C"));
    CutMenu = eintrag(BearbeitenMenu, QStringLiteral("CutMenu"),
                      QStringLiteral("Ausschneiden            |  Strg X"));
    PasteMenu = eintrag(BearbeitenMenu, QStringLiteral("PasteMenu"),
                        QStringLiteral("Einfügen                    |  Strg V"));
    DelMenu = eintrag(BearbeitenMenu, QStringLiteral("DelMenu"),
                      QStringLiteral("Löschen                     |  Entf"));
    EleDrehenMenu = eintrag(BearbeitenMenu, QStringLiteral("EleDrehenMenu"),
                            QStringLiteral("Element drehen         |  rechte Maustaste"));
    BearbeitenMenu->addSeparator();
    GPLockMenu = eintrag(BearbeitenMenu, QStringLiteral("GPLockMenu"), QStringLiteral("Gleisplan änderbar"));
    GPLockMenu->setCheckable(true);
    UndoMenu->setEnabled(false);

    EditModusMenu = top(QStringLiteral("EditModusMenu"), QStringLiteral("Ansicht"));
    const QString ansichten[4] = {QStringLiteral("Gleisplan"),
                                  QStringLiteral("Weichen-, Signal- und ZIDO/QUENDO-Adressen"),
                                  QStringLiteral("Tabellenansicht"), QStringLiteral("Monitor")};
    for (int i = 1; i <= 4; ++i) {
        EditMode[size_t(i)] = eintrag(EditModusMenu, QStringLiteral("EditMode(%1)").arg(i), ansichten[i - 1]);
        EditMode[size_t(i)]->setCheckable(true);
    }

    KonfHauptMenu = top(QStringLiteral("KonfHauptMenu"), QStringLiteral("Konfiguration"));
    const QString konf[11] = {QStringLiteral("Modul zurücksetzen"),
                              QStringLiteral("zeitgesteuerten Pendelverkehr einrichten"),
                              QStringLiteral("signalgesteuerten Pendelverkehr einrichten"),
                              QStringLiteral("Aufenthaltsstelle einrichten"),
                              QStringLiteral("Blockstrecke einrichten"),
                              QStringLiteral("Bahnhofssteuerung einrichten"),
                              QStringLiteral("Einfahrmanager einrichten"),
                              QStringLiteral("Ausfahrmanager einrichten"),
                              QStringLiteral("Doppelsen. nur Schalt-, Sonderfunktionen oder Geschw."),
                              QStringLiteral("Einzelsen. nur Schalt-, Sonderfunktionen"),
                              QStringLiteral("Fahrstraßen verwalten")};
    for (int i = 0; i <= 10; ++i)
        KonfMenu[size_t(i)] = eintrag(KonfHauptMenu, QStringLiteral("KonfMenu(%1)").arg(i), konf[i]);

    ProgHauptMenu = top(QStringLiteral("ProgHauptMenu"), QStringLiteral("Programmieren"));
    ProgMenu[1] = eintrag(ProgHauptMenu, QStringLiteral("ProgMenu(1)"), QStringLiteral("Alle Module"));
    ProgMenu[2] = eintrag(ProgHauptMenu, QStringLiteral("ProgMenu(2)"), QStringLiteral("Modul einzeln"));
    ProgMenu[3] = eintrag(ProgHauptMenu, QStringLiteral("ProgMenu(3)"), QStringLiteral("Fahrstraßen"));

    AuslHauptMenu = top(QStringLiteral("AuslHauptMenu"), QStringLiteral("Auslesen"));
    AuslMenu[1] = eintrag(AuslHauptMenu, QStringLiteral("AuslMenu(1)"), QStringLiteral("Alle Module"));
    AuslMenu[2] = eintrag(AuslHauptMenu, QStringLiteral("AuslMenu(2)"), QStringLiteral("Modul einzeln"));

    OptionHauptMenu = top(QStringLiteral("OptionHauptMenu"), QStringLiteral("Optionen"));
    OptionMenu[1] = eintrag(OptionHauptMenu, QStringLiteral("OptionMenu(1)"),
                            QStringLiteral("Grundeinstellungen ändern"));
    OptionMenu[2] = eintrag(OptionHauptMenu, QStringLiteral("OptionMenu(2)"), QStringLiteral("Comport"));
    OptionMenu[3] =
        eintrag(OptionHauptMenu, QStringLiteral("OptionMenu(3)"), QStringLiteral("Modul initialisieren"));

    InfoHauptMenu = top(QStringLiteral("InfoHauptMenu"), QStringLiteral("?"));
    HelpMenu = eintrag(InfoHauptMenu, QStringLiteral("HelpMenu"), QStringLiteral("Hilfe"));
    InfoMenu = eintrag(InfoHauptMenu, QStringLiteral("InfoMenu"), QStringLiteral("Info"));

    befehl(NeuesPultMenu, "Main : NeuesPultMenu_Click", [this] { NeuesPultMenu_Click(); });
    befehl(PultLadenMenu, "Main : PultLadenMenu_Click", [this] { PultLadenMenu_Click(); });
    befehl(PultSpeichernMenu, "Main : PultSpeichernMenu_Click", [this] { PultSpeichernMenu_Click(); });
    befehl(PultSpeichernUnterMenu, "Main : PultSpeichernUnterMenu_Click",
           [this] { PultSpeichernUnterMenu_Click(); });
    befehl(OVEImportMenu, "Main : OVEImportMenu_Click", [this] { OVEImportMenu_Click(); });
    befehl(DruckMenu, "Main : DruckMenu_Click", [this] { DruckMenu_Click(); });
    befehl(ProgEndeMenu, "Main : ProgEndeMenu_Click", [this] { ProgEndeMenu_Click(); });
    befehl(UndoMenu, "Main : UndoMenu_Click", [] { Cntrl_Z(); });
    befehl(CopyMenu, "Main : CopyMenu_Click", [] { Cntrl_C_X(0); });
    befehl(CutMenu, "Main : CutMenu_Click", [] { Cntrl_C_X(88); });
    befehl(PasteMenu, "Main : PasteMenu_Click", [] { Cntrl_V(); });
    befehl(DelMenu, "Main : DelMenu_Click", [] { SetzePultElement(1); });
    befehl(EleDrehenMenu, "Main : EleDrehenMenu_Click", [] { ElementDrehen(); });
    befehl(GPLockMenu, "Main : GPLockMenu_Click", [this] { GPLockMenu_Click(); });
    for (int i = 1; i <= 4; ++i)
        befehl(EditMode[size_t(i)], "Main : EditMode_Click", [this, i] { EditMode_Click(i); });
    for (int i = 0; i <= 10; ++i)
        befehl(KonfMenu[size_t(i)], "Main : KonfMenu_Click", [this, i] { KonfMenu_Click(i); });
    for (int i = 1; i <= 3; ++i)
        befehl(ProgMenu[size_t(i)], "Main : ProgMenu_Click", [this, i] { ProgMenu_Click(i); });
    for (int i = 1; i <= 2; ++i)
        befehl(AuslMenu[size_t(i)], "Main : AuslMenu_Click", [this, i] { AuslMenu_Click(i); });
    for (int i = 1; i <= 3; ++i)
        befehl(OptionMenu[size_t(i)], "Main : OptionMenu_Click", [this, i] { OptionMenu_Click(i); });
    befehl(HelpMenu, "Main : HelpMenu_Click", [this] { HelpMenu_Click(); });
    befehl(InfoMenu, "Main : InfoMenu_Click", [this] { InfoMenu_Click(); });
    connect(&notifier(), &Notifier::busBelegt, this, [this](bool belegt) { busMenusSperren(this, belegt); });
}

// ---------------------------------------------------------------- file commands

void MainWin::NeuesPultMenu_Click() {
    FEHLER_ORT("Main : NeuesPultMenu_Click");
    if (!anbindung::aenderungenSichern()) return;
    int abbruch = 0;
    const QString name = GetFileName(ProgrammOrdnerVorgabe(),
                                     QStringLiteral("Neues Projekt: Datenfile in neuem Ordner anlegen!"),
                                     abbruch, 0, ZqvFilter, ProgrammOrdnerStart());
    if (name.isEmpty()) return;
    QString ordner, datei;
    PfadTeilen(name, ordner, datei);
    // A name that is no project file sets nothing up and keeps the present
    // project's name, so the next save cannot overwrite that other file.
    if (!datei.contains(QLatin1Char('.')) || !datei.toUpper().contains(QStringLiteral(".ZQV"))) return;
    // The name of a project that exists: its file is replaced by the next
    // save, so the user says first whether that is meant. No ends here with
    // nothing changed; Yes writes nothing either, until the user saves.
    const bool ersetzen = FileExists(ordner + datei);
    if (ersetzen &&
        MsgBox(QStringLiteral("Die Anlage %1 gibt es in diesem Ordner schon.\r\n"
                              "Soll sie beim nächsten Speichern durch die neue Anlage ersetzt werden?")
                   .arg(datei),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Neue Anlage")) != vbYes)
        return;
    Projekt_abloesen();
    Pfad = ordner;
    File = datei;
    // The project it replaces leaves its module files to it.
    if (ersetzen) Moduldateien_uebernehmen(ordner + datei);
    const int projekt = ProjektNr;
    Grundeinstellungen_neues_Projekt();
    // Another project was loaded while the settings were open: it stays.
    if (ProjektNr != projekt || Programmende()) return;
    PultOptGPLocked = false;
    GleisPlan_Lock_Unlock();
    EditModus = 1;
    ChangeEditMode();
    ClipBoardFlags();
    neues_pult_setzen();
    Pult->show();
    emit notifier().projektGeaendert();
}

void MainWin::PultLadenMenu_Click() {
    FEHLER_ORT("Main : PultLadenMenu_Click");
    if (!anbindung::aenderungenSichern()) return;
    int abbruch = 0;
    const QString name =
        GetFileName(QString(), QStringLiteral("Anlage laden"), abbruch, 0, ZqvFilter, ProgrammOrdnerStart());
    if (name.isEmpty()) return;
    QString ordner, datei;
    PfadTeilen(name, ordner, datei);
    // The open project is given up only when the file gives a plan; a file
    // that gives none is reported and leaves the project, its name and its
    // modified flag as they were. A load that broke off keeps what was read
    // marked as modified and without a file name, so it is neither lost nor
    // saved over the file.
    const Ladeergebnis e = anbindung::Projekt_laden(ordner, datei);
    if (e == Ladeergebnis::KeineAnlage) return;
    EditModus = 1;
    ChangeEditMode();
    ClipBoardFlags();
    GleisPlan_Lock_Unlock();
    if (e == Ladeergebnis::Gelesen) Geaendert = 0;
    emit notifier().projektGeaendert();
}

void MainWin::PultSpeichernMenu_Click() {
    FEHLER_ORT("Main : PultSpeichernMenu_Click");
    anbindung::projektSpeichern(false);
}

void MainWin::PultSpeichernUnterMenu_Click() {
    FEHLER_ORT("Main : PultSpeichernUnterMenu_Click");
    anbindung::projektSpeichernUnter();
}

void MainWin::OVEImportMenu_Click() {
    FEHLER_ORT("Main : OVEImportMenu_Click");
    if (!anbindung::aenderungenSichern()) return;
    int abbruch = 0;
    const QString name = GetFileName(QString(), QStringLiteral("Daten importieren"), abbruch, 0,
                                     QStringLiteral("PLT Dateien (*.plt)|*.plt|"), QString());
    if (name.isEmpty()) return;
    QString ordner, datei;
    PfadTeilen(name, ordner, datei);
    // A file that places nothing (unreadable, or ending before its first
    // element line) leaves the open plan as it was; the open project goes
    // only when the first element is placed.
    if (!anbindung::Load_ov_edit_file(ordner, datei).planErsetzt) return;
    GleisPlan_Lock_Unlock();
    EditModus = 1;
    ChangeEditMode();
    // The imported plan is not the project that was open: it has no project
    // file yet, so the next save asks for one.
    File.clear();
    ClipBoardFlags();
    emit notifier().projektGeaendert();
}

void MainWin::DruckMenu_Click() {
    anbindung::Drucken_zeigen();
}

void MainWin::ProgEndeMenu_Click() {
    FEHLER_ORT("Main : ProgEndeMenu_Click");
    if (!anbindung::ende()) return;
    beendenErlaubt = true;
    close();
}

// ---------------------------------------------------------------- edit, views, configuration

void MainWin::GPLockMenu_Click() {
    PultOptGPLocked = !PultOptGPLocked;
    GleisPlan_Lock_Unlock();
    ClipBoardFlags();
}

void MainWin::EditMode_Click(int i) {
    EditModus = i;
    ChangeEditMode();
    ClipBoardFlags();
}

void MainWin::KonfMenu_Click(int i) {
    static const int fkt[11] = {-1, 0, 1, 2, 3, -2, 7, 8, 10, 9, -2};
    if (i == 5) {
        anbindung::Bahnhof_Start(false);
    } else if (i == 10) {
        anbindung::FaStrEditForm_zeigen();
    } else if (i >= 0 && i <= 9) {
        int16_t f = int16_t(fkt[i]);
        anbindung::ZidoKonf(f, true);
    }
}

void MainWin::ProgMenu_Click(int i) {
    // Another exchange runs: this command must neither start nor close its port.
    if (BusBelegt()) return;
    aufAnsicht1();
    ProgMenuIdx = i;
    NachProgrammieren nachher{this, true};
    if (i == 1) {
        anbindung::Prog_all();
    } else if (i == 2) {
        anbindung::Prog_einzeln();
    } else if (i == 3) {
        setMenuAktiv(ProgHauptMenu, false);
        setMenuAktiv(AuslHauptMenu, false);
        setMenuAktiv(OptionHauptMenu, false);
        setCursor(FlexGrid::cursorFuer(11));
        anbindung::Prog_FS();
    }
}

void MainWin::AuslMenu_Click(int i) {
    if (BusBelegt()) return;
    aufAnsicht1();
    ProgMenuIdx = i;
    NachProgrammieren nachher{this, false};
    if (i == 1)
        anbindung::Read_all();
    else if (i == 2)
        anbindung::Read_einzeln();
}

void MainWin::OptionMenu_Click(int i) {
    if (i == 1)
        Grundeinstellungen_aendern();
    else if (i == 2)
        anbindung::ComPortNummer_aendern();
    else if (i == 3)
        anbindung::Zid_Init_zeigen();
}

void MainWin::HelpMenu_Click() {
    HilfeZeigen();
}

void MainWin::InfoMenu_Click() {
    const QString leer(69, QLatin1Char(' '));
    const QStringList zeilen = {
        QStringLiteral("ZIDO/QUENDo Vestrum - Planungs- und Konfigurationsprogramm  für das        "),
        QStringLiteral("                           ZIDO und QUENDo System                    "),
        leer,
        QStringLiteral("       Version ") + ProgVersion + QStringLiteral(" vom ") +
            QStringLiteral("21.07.2016"),
        leer,
        QStringLiteral("       Vestrum Modellbahn-Elektronik"),
        QStringLiteral("       Am Lokschuppen 7"),
        QStringLiteral("       12345 Schienenstadt"),
        leer};
    MsgBox(zeilen.join(QStringLiteral("\r\n")), vbInformation, QStringLiteral("Info"));
}
