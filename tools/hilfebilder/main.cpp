// Takes the pictures of the help pages: opens each window of the program
// offscreen with a small sample layout and saves what it shows as PNG.
//
//   hilfebilder <program folder with OV_Conf/> <target folder>
//
// scripts/hilfebilder.sh builds and runs it; the pictures are kept in
// data/Hilfe/bilder/ beside the pages.

#include "app/forms/adreingabe.h"
#include "app/forms/erststart.h"
#include "app/forms/mainwin.h"
#include "app/forms/startform.h"
#include "app/zustand.h"
#include "automation/forms/zidbahnhofsgleis.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/dlgprotokoll.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/pfade.h"
#include "files/dateidialog.h"
#include "files/ovedit.h"
#include "loconet/forms/comportform.h"
#include "loconet/schnittstelle.h"
#include "plan/editor.h"
#include "plan/forms/grundeinstellungen.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/bhfdialog.h"
#include "stations/forms/gleisausw.h"
#include "stations/forms/zidbahnhof.h"
#include "unictl/forms/uni_adr.h"
#include "unictl/forms/uni_block.h"
#include "unictl/forms/uni_eiinf_frage.h"
#include "unictl/forms/uni_grundeinst.h"
#include "unictl/forms/uni_manager_fst.h"
#include "unictl/uniadr.h"
#include "unictl/uniblock.h"
#include "unictl/unigrundeinst.h"
#include "unictl/unimanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstdio>

namespace {
QString g_ziel;
int g_fehler = 0;

void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

void bild(QWidget* w, const char* name) {
    warten();
    const QString datei = g_ziel + QLatin1String(name) + QStringLiteral(".png");
    if (!w->grab().save(datei)) {
        std::fprintf(stderr, "%s nicht geschrieben\n", qPrintable(datei));
        ++g_fehler;
    }
}

int index(int elementNr) {
    for (int k = 0; k <= KATALOG_MAX; ++k)
        if (ElementKatalog[size_t(k)].ElementNr == elementNr && ElementKatalog[size_t(k)].InPalette != 0)
            return k;
    for (int k = 0; k <= KATALOG_MAX; ++k)
        if (ElementKatalog[size_t(k)].ElementNr == elementNr) return k;
    return -1;
}

void setze(int x, int y, int elementNr) {
    if (const int k = index(elementNr); k >= 0) SetzePultElementBei(x, y, k);
}

// A through station: a main line with a passing loop, signals and receivers.
void beispielanlage() {
    for (int x = 2; x <= 13; ++x)
        setze(x, 5, 1);
    for (int x = 5; x <= 10; ++x)
        setze(x, 3, 1);
    setze(1, 5, 10);
    setze(14, 5, 11);
    setze(3, 5, 101);
    setze(4, 4, 3);
    setze(11, 4, 4);
    setze(12, 5, 102);
    setze(7, 5, 800);
    setze(7, 3, 800);
    setze(9, 5, 501);
    setze(9, 3, 501);
    XY[3][5].ADR1 = 11;
    XY[12][5].ADR1 = 12;
    XY[9][5].ADR1 = 21;
    XY[9][3].ADR1 = 22;
}
// The same layout as a panel editor file with the module files of its
// turnout and signals, for the picture of an imported plan.
void beispielImportieren() {
    QTemporaryDir ordner;
    const QString o = ordner.path() + QLatin1Char('/');
    QString plt = QStringLiteral("; Beispielpult\r\nPultdimensionenX: 14\r\nPultdimensionenY: 7\r\n");
    for (int y = 1; y <= DimensionenY; ++y)
        for (int x = 1; x <= DimensionenX; ++x) {
            const int nr = ElementKatalog[size_t(XY[x][y].ElementIDX)].ElementNr;
            // Receivers have no counterpart in the panel: a contact track takes their place.
            const int code = nr >= 800 ? 9 : nr;
            if (code > 0) plt += QStringLiteral("XY: %1, %2, %3, 0, 0\r\n").arg(x).arg(y).arg(code);
            if (XY[x][y].ADR1 == 0) continue;
            const bool signal = nr >= 500;
            QFile f(o + QStringLiteral("%1_%2.lcv").arg(signal ? 45890 : 45880).arg(x + 100 * y));
            if (f.open(QIODevice::WriteOnly))
                f.write(QStringLiteral("// Modul\r\n!: Beispiel\r\n%1:\r\n %2= %3 \r\n")
                            .arg(signal ? 4589 : 4588)
                            .arg(signal ? 31 : 11)
                            .arg(XY[x][y].ADR1)
                            .toLatin1());
        }
    QFile f(o + QStringLiteral("beispiel.plt"));
    if (f.open(QIODevice::WriteOnly)) f.write(plt.toLatin1());
    f.close();
    if (!Load_ov_edit_file(o, QStringLiteral("beispiel.plt"))) ++g_fehler;
}

// The help's station example as its last step leaves it: an entry manager
// (receiver 12 before the turnout) and two tracks (receivers 13 and 14),
// without exit manager; then the track chooser of "neu" and the dialog of
// track 1 with its entry route.
void bahnhofBilder() {
    setze(2, 5, 800);
    const struct { int x, y, adresse; } module[] = {{2, 5, 12}, {7, 5, 13}, {7, 3, 14}};
    for (const auto& m : module) {
        XY[size_t(m.x)][size_t(m.y)].LNCV[0] = int16_t(m.adresse);
        XY[size_t(m.x)][size_t(m.y)].ArtNr = 45270;
    }
    const auto nr = int16_t(Bhf_Anlegen(QStringLiteral("Neustadt")));
    Bhf[size_t(nr)].EinfBenutzen = 1;
    Bhf[size_t(nr)].AusfBenutzen = 0;
    Zid_Funktion_speichern(FktBhfEinfahrModul, ZidAuftrag{2, 5, nr, 0});
    Zid_Funktion_speichern(FktBhfGleisModul, ZidAuftrag{7, 5, nr, 1});
    Zid_Funktion_speichern(FktBhfGleisModul, ZidAuftrag{7, 3, nr, 2});

    Zid_Bahnhof* bhf = Zid_Bahnhof::instanz();
    bhf->Bahnhof_Start(false);
    bhf->BhfNameCombo->setCurrentIndex(bhf->BhfNameCombo->findData(int(nr)));
    bild(bhf, "bahnhof");

    bhf->Auswahl->show();
    bhf->Auswahl->Form_Activate();
    bild(bhf->Auswahl, "gleisauswahl");
    bhf->Auswahl->hide();

    Zid_Bahnhofsgleis* gleis = Zid_Bahnhofsgleis::instanz();
    gleis->setAuftrag(ZidAuftrag{7, 5, nr, 1});
    gleis->show();
    gleis->Form_Activate();
    gleis->SigAdrTxt->setText(QStringLiteral("21"));
    gleis->FSListe[0]->addItem(QStringLiteral("W11 grün"));
    bild(gleis, "bahnhofsgleis");
    gleis->hide();
    bhf->hide();
}

// The help's universal controller: address 30, article 45380, two blocks in
// row 7. Input 1 at (4, 7) runs the entry manager, started by a train on any
// station track; input 2 at (10, 7) reports with address 102 and is the
// station's track 1, reached over turnout 11 with exit signal 21 at red.
// The windows in the order the chapter clicks through them.
void uniBilder(QWidget* w) {
    setze(4, 7, 840);
    setze(10, 7, 840);
    if (Uni_Adr_Speichern(4, 7, QStringLiteral("30"), 0, 0) != UniAdrErgebnis::Gespeichert ||
        Uni_Adr_Speichern(10, 7, QStringLiteral("30"), 0, 1) != UniAdrErgebnis::Gespeichert)
        ++g_fehler;
    AktZelleX = 10;
    AktZelleY = 7;
    Uni_Adr::zeigen(w);
    bild(Uni_Adr::instanz(w), "uni_adresse");
    Uni_Adr::instanz(w)->hide();

    UniBlockEingabe gleis = Uni_Block_laden(10, 7);
    gleis.melden = true;
    gleis.meldeAdr = QStringLiteral("102");
    gleis.meldeart = 1;
    UniGrundeinstEingabe grund = Uni_Grundeinst_laden(4, 7);
    grund.startupZeit = QStringLiteral("5");
    grund.stellzeit = QStringLiteral("20");
    if (!Uni_Block_schreiben(gleis, 10, 7) || !Uni_Grundeinst_schreiben(grund, 4, 7)) ++g_fehler;
    Zelle(4, 7).BETR = FktUniEinfBhf;
    SetzeText(4, 7);
    UniManagerEingabe manager = UniManager_laden(UniManagerSeite::Einfahrt, 4, 7);
    manager.gleis[0].x = 10;
    manager.gleis[0].y = 7;
    manager.gleis[0].fs = {QStringLiteral("W11 grün"), QStringLiteral("S21 rot")};
    if (UniManager_schreiben(UniManagerSeite::Einfahrt, 4, 7, manager) != UniManagerOK::Geschrieben)
        ++g_fehler;

    Uni_Eiinf_Frage* frage = Uni_Eiinf_Frage::instanz();
    frage->Form_Activate();
    frage->show();
    frage->Opt[1]->click();
    bild(frage, "uni_einfahrfrage");
    frage->hide();

    Uni_Block* block = Uni_Block::instanz();
    block->setZelle(4, 7);
    DlgStatus = DlgOeffnen;
    block->show();
    bild(block, "uni_block");

    Uni_Grundeinst::zeigen(4, 7);
    bild(Uni_Grundeinst::instanz(), "uni_grundeinstellung");
    Uni_Grundeinst::instanz()->hide();
    block->hide();

    Uni_Manager_Fst::zeigen(UniManagerSeite::Einfahrt, 4, 7);
    bild(Uni_Manager_Fst::instanz(UniManagerSeite::Einfahrt), "uni_einfahrmanager");
    Uni_Manager_Fst::instanz(UniManagerSeite::Einfahrt)->hide();
    DlgStatus = DlgZu;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: hilfebilder <Programmordner> <Zielordner>\n");
        return 2;
    }
    setProgrammOrdner(QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/'));
    g_ziel = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    QDir().mkpath(g_ziel);
    // Nobody answers: every question takes its default, every file dialog cancels.
    setMsgBoxHandler([](const QString&, int stil, const QString&) {
        const int art = stil & 7;
        return art == vbYesNo || art == vbYesNoCancel ? int(vbNo) : int(vbOK);
    });
    setDateiDialogHandler([](const DateiDialogAnfrage&) { return std::optional<QString>(); });

    ConfPfad = ProgrammOrdner() + QStringLiteral("OV_Conf/");
    KatalogLadenDatei();
    Init_Vars();
    Projekt_Zuruecksetzen();
    EditorZuruecksetzen();
    DimensionenX = 14;
    DimensionenY = 7;

    auto* w = new MainWin;
    w->resize(1320, 760);
    w->show();
    w->paletteAufbauen();
    neues_pult_setzen();
    PultOptGPLocked = false;
    GleisPlan_Lock_Unlock();
    beispielanlage();
    EditModus = 1;
    ChangeEditMode();
    ClipBoardFlags();
    bild(w, "hauptfenster_gleisplan");

    EditModus = 2;
    ChangeEditMode();
    bild(w, "hauptfenster_adressen");

    AktZelleX = 3;
    AktZelleY = 5;
    AdrEingabe::zeigen(w);
    bild(AdrEingabe::instanz(w), "adresseingabe");
    AdrEingabe::instanz(w)->hide();
    // A receiver with its module address and article, as the help's example has it.
    AktZelleX = 7;
    AktZelleY = 5;
    XY[7][5].LNCV[0] = 12;
    XY[7][5].ArtNr = 45270;
    AdrEingabe::zeigen(w);
    bild(AdrEingabe::instanz(w), "adresseingabe_modul");
    AdrEingabe::instanz(w)->hide();
    EditModus = 1;
    ChangeEditMode();

    beispielImportieren();
    EditModus = 2;
    ChangeEditMode();
    bild(w, "import_ergebnis");
    EditModus = 1;
    ChangeEditMode();

    // The connection the help and the README choose for the simulator.
    LocoNetInterface = true;
    USBInterface = true;
    ComPort = 5;
    {
        Erststart erst;
        erst.show();
        bild(&erst, "erststart");
    }

    Start_Form start;
    start.show();
    bild(&start, "startfenster");

    // The help's example: gauge H0, sensors 40 mm apart.
    Grundeinst.LNCV14 = Geschw_Code(2, 40);
    Grundeinstellungen::zeigen(w);
    bild(Grundeinstellungen::instanz(w), "grundeinstellungen");
    Grundeinstellungen::instanz(w)->hide();

    ComPortForm* c = ComPortForm::instanz();
    c->show();
    bild(c, "schnittstelle");
    c->hide();

    bahnhofBilder();
    uniBilder(w);

    HilfeKapitel = QStringLiteral("#Kapitel_2_5");
    HelpF1(112);
    frmHelp::instanz()->resize(760, 520);
    bild(frmHelp::instanz(), "hilfefenster");

    delete frmHelp::instanz();
    delete w;
    return g_fehler == 0 ? 0 : 1;
}
