#include "routes/forms/fastredit.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "routes/forms/fastrchg.h"
#include "routes/forms/fsfelder.h"
#include "routes/forms/fsload.h"
#include "routes/fsverwalten.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPointer<FaStrEditForm> g_fenster;

constexpr int Zeilen = FS_MAX + 1;
constexpr int Spalten = 10;
constexpr int SpalteName = 1;
constexpr int SpalteVL1 = 2;
constexpr int SpalteVLSw = 4;
constexpr int SpalteOV = 5;
constexpr int SpalteUni = 6;
constexpr int SpalteNr = 7;
constexpr int SpalteAusl = 8;
constexpr int SpalteDaten = 9;
constexpr int Zentriert = 4;
// The kind cells' pictures (HakenPic, LeerPic) among the element pictures.
const QString HakenBild = QStringLiteral("FSHaken.bmp");
const QString LeerBild = QStringLiteral("FSLeer.bmp");
const QString HilfeFrage = QStringLiteral("#Kapitel_3_8_1");

// The kind's column, 2 for VL1 up to 6 for Uni; 0 for a kind without one.
int artSpalte(int quelle) {
    return quelle >= FSQuelleVL1 && quelle <= FSQuelleUniversal ? SpalteVL1 + quelle - FSQuelleVL1 : 0;
}
} // namespace

// ---- the number question -------------------------------------------------------

FaStrNrForm::FaStrNrForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FaStrNrForm"));
    m_prot = new DialogProtokoll(this, HilfeFrage);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Nummer der Fahrstraße in VL1 oder VL2:"), this));
    FSTNrTxt = FS_Zahlfeld(this, QStringLiteral("FSTNrTxt"), 5);
    haupt->addWidget(FSTNrTxt);
    OK_But = FS_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    haupt->addWidget(OK_But);
    // Only the kind's largest number is a limit: 0 and an empty box (which
    // is 0) are numbers too, and a VL1 route numbered 0 gets trigger 20009.
    m_prot->feld(FSTNrTxt, 0, Lesart::Nachsichtig);
    m_prot->setTitel(QStringLiteral("Nummmer der Fahrstraße"));
    m_prot->abbrechen = [this] { m_prot->schliessen(DlgZu); };
    connect(OK_But, &QPushButton::clicked, this, [this] {
        if (m_prot->pruefen()) m_prot->schliessen(DlgOK);
    });
}

void FaStrNrForm::setMax(int max) {
    m_prot->grenzeSetzen(FSTNrTxt, max);
}

int FaStrNrForm::wert() const {
    return m_prot->wert(FSTNrTxt);
}

// ---- the trigger question ------------------------------------------------------

FaStrRmForm::FaStrRmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FaStrRmForm"));
    m_prot = new DialogProtokoll(this, HilfeFrage);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Adresse der Rückmeldung:"), this));
    FSTRMAdrTxt = FS_Zahlfeld(this, QStringLiteral("FSTRMAdrTxt"), 5);
    haupt->addWidget(FSTRMAdrTxt);
    auto* rahmen = new QGroupBox(QStringLiteral("Status"), this);
    auto* rLay = new QHBoxLayout(rahmen);
    RMStat = new QButtonGroup(this);
    const QString texte[2] = {QStringLiteral("frei"), QStringLiteral("belegt")};
    for (int i = 0; i < 2; ++i) {
        RMStatOpt[i] = new QRadioButton(texte[i], rahmen);
        RMStatOpt[i]->setObjectName(QStringLiteral("RMStatOpt(%1)").arg(i));
        RMStat->addButton(RMStatOpt[i], i);
        rLay->addWidget(RMStatOpt[i]);
    }
    haupt->addWidget(rahmen);
    OK_But = FS_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    haupt->addWidget(OK_But);
    // Address × 10 + code must fit a signed 16-bit trigger.
    m_prot->feld(FSTRMAdrTxt, FSRmAdresseMax, Lesart::Nachsichtig);
    m_prot->setTitel(QStringLiteral("Auslösen der Fahrstraße"));
    m_prot->abbrechen = [this] { m_prot->schliessen(DlgZu); };
    connect(OK_But, &QPushButton::clicked, this, [this] {
        if (m_prot->pruefen()) m_prot->schliessen(DlgOK);
    });
}

int FaStrRmForm::adresse() const {
    return m_prot->wert(FSTRMAdrTxt);
}

int FaStrRmForm::status() const {
    return RMStat->checkedId();
}

// ---- the manager ---------------------------------------------------------------

FaStrEditForm::FaStrEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FaStrEditForm"));
    // Every change is taken at once; hiding it gives nothing back.
    Projektfenster_anmelden(this, [this] { hide(); });
    setWindowTitle(QStringLiteral("Fahrstraßen verwalten"));
    setModal(false);
    m_tab = new GridState(this);
    FSTab = new FlexGrid(m_tab, 1, this);
    FSTab->setObjectName(QStringLiteral("FSTab"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(FSTab, 1);
    auto* knoepfe = new QHBoxLayout;
    FSSetBut = FS_Knopf(this, QStringLiteral("Fahrstraße auslösen"), QStringLiteral("FSSetBut"));
    FSChgBut = FS_Knopf(this, QStringLiteral("Fahrstraße ändern"), QStringLiteral("FSChgBut"));
    FSClearBut = FS_Knopf(this, QStringLiteral("Fahrstraße löschen"), QStringLiteral("FSClearBut"));
    OK_But = FS_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    knoepfe->addWidget(FSSetBut);
    knoepfe->addWidget(FSChgBut);
    knoepfe->addWidget(FSClearBut);
    knoepfe->addStretch();
    auto* import = new QVBoxLayout;
    import->addWidget(new QLabel(QStringLiteral("Fahrstraßen übernehmen aus:"), this));
    auto* importKnoepfe = new QHBoxLayout;
    const QString texte[3] = {QStringLiteral("VL1 Fahrstraßen"), QStringLiteral("VL2 Fahrstraßen"),
                              QStringLiteral("Orta Velo Fstr.")};
    for (int i = 0; i < 3; ++i) {
        FS_But[i] = FS_Knopf(this, texte[i], QStringLiteral("FS_But(%1)").arg(i));
        importKnoepfe->addWidget(FS_But[i]);
        connect(FS_But[i], &QPushButton::clicked, this, [this, i] {
            abgesichert(QStringLiteral("FaStrEditForm : FS_But_Click"), [this, i] { FS_But_Click(i); });
        });
    }
    import->addLayout(importKnoepfe);
    knoepfe->addLayout(import);
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    haupt->addLayout(knoepfe);
    resize(1200, 600);

    auto handler = [this](QPushButton* k, const char* name, void (FaStrEditForm::*f)()) {
        FS_Klick(k, QStringLiteral("FaStrEditForm : ") + QLatin1String(name), [this, f] { (this->*f)(); });
    };
    handler(FSSetBut, "FSSetBut_Click", &FaStrEditForm::FSSetBut_Click);
    handler(FSChgBut, "FSChgBut_Click", &FaStrEditForm::FSChgBut_Click);
    handler(FSClearBut, "FSClearBut_Click", &FaStrEditForm::FSClearBut_Click);
    handler(OK_But, "OK_But_Click", &FaStrEditForm::OK_But_Click);
    connect(FSTab, &FlexGrid::gridMouseDown, this, [this](int, int, int row, int col) {
        abgesichert(QStringLiteral("FaStrEditForm : FSTab_MouseDown"),
                    [this, row, col] { FSTab_MouseDown(row, col); });
    });

    m_nr = new FaStrNrForm(this);
    m_rm = new FaStrRmForm(this);
    // The question is the route's: it ends with it, as its cancel does.
    connect(&notifier(), &Notifier::routeAbgeloest, this, [this](int nr) {
        if (!m_fragt || nr != m_frage.nr || !m_frageDlg) return;
        DialogProtokoll* p = m_frageDlg == m_nr ? m_nr->prot() : m_rm->prot();
        if (p->abbrechen) p->abbrechen();
    });
}

FaStrEditForm::~FaStrEditForm() = default;

FaStrEditForm* FaStrEditForm::instanz() {
    if (!g_fenster) g_fenster = new FaStrEditForm(Dialog_Elternfenster());
    return g_fenster;
}

void FaStrEditForm::zeigen() {
    FaStrEditForm* f = instanz();
    f->show();
    Fenster_vorholen(f);
}

bool FaStrEditForm::event(QEvent* e) {
    // While a question waits, its answer still belongs to the grid as it
    // was: no rebuild under it.
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && !m_fragt) {
        // A window that opens anew has no row chosen yet.
        if (e->type() == QEvent::Show) m_tab->setCurrent(0, 0);
        abgesichert(QStringLiteral("FaStrEditForm : Form_Activate"), [this] { Form_Activate(); });
    }
    return QDialog::event(e);
}

void FaStrEditForm::keyReleaseEvent(QKeyEvent* e) {
    HilfeTaste(e, QStringLiteral("#Kapitel_3_8"));
    QDialog::keyReleaseEvent(e);
}

void FaStrEditForm::artZeigen(int r, int quelle, int bisSpalte) {
    // The kinds the manager chooses (VL1, VL2, VL-Sw.) always show their box;
    // "OV" and "Uni" only their tick. A switch also clears the "OV" tick.
    for (int c = SpalteVL1; c <= SpalteUni; ++c) {
        QString bild;
        if (c == artSpalte(quelle))
            bild = ConfPfad + HakenBild;
        else if (c <= bisSpalte)
            bild = ConfPfad + LeerBild;
        m_tab->setPictureAt(r, c, bild);
    }
}

void FaStrEditForm::zeileFuellen(int r, int s) {
    const FSSatz& f = FS[s];
    m_tab->setTextAt(r, 0, QString::number(s));
    m_tab->setTextAt(r, SpalteName, f.Name);
    artZeigen(r, f.Quelle, SpalteVLSw);
    m_tab->setTextAt(r, SpalteNr, FS_NrText(f));
    m_tab->setTextAt(r, SpalteAusl, FS_AusloesenText(f));
    m_tab->setTextAt(r, SpalteDaten, FS_DatenText(f));
    for (int c = 0; c <= SpalteNr; ++c)
        m_tab->setAlignmentAt(r, c, Zentriert);
}

void FaStrEditForm::Form_Activate() {
    static const int breiten[Spalten] = {40, 300, 40, 40, 40, 40, 40, 40, 60, 750};
    static const char* const koepfe[Spalten] = {"Fahrstr.", "Name", "VL1",    "VL2",      "VL-Sw.",
                                                "OV",       "Uni",  "FS-Nr.", "Auslösen", "FS-Daten"};
    // The route the grid shows as chosen stays chosen through the rebuild:
    // the click that brings the window to the front may reach the grid
    // before the window system reports the activation, and the buttons act
    // on the row the user sees framed.
    const int gewaehlt = aktSlot();
    const int spalte = m_tab->Col();
    m_tab->beginUpdate();
    m_tab->clearCells();
    m_tab->setRows(Zeilen);
    m_tab->setCols(Spalten);
    for (int c = 0; c < Spalten; ++c) {
        m_tab->setColWidth(c, breiten[c]);
        m_tab->setTextAt(0, c, QString::fromUtf8(koepfe[c]));
        if (c <= SpalteNr) m_tab->setAlignmentAt(0, c, Zentriert);
    }
    m_zeilen = FS_Zeilen(FSVerwaltung.bhfBenannt ? FSVerwaltung.bhfBenannt : [](int) { return false; });
    int zeile = 0;
    for (int i = 0; i < int(m_zeilen.size()); ++i) {
        zeileFuellen(i + 1, m_zeilen[i]);
        if (m_zeilen[i] == gewaehlt) zeile = i + 1;
    }
    // A route that is no longer listed leaves no row chosen.
    m_tab->setCurrent(zeile > 0 ? spalte : 0, zeile);
    m_tab->endUpdate();
}

int FaStrEditForm::aktSlot() const {
    const int r = m_tab->Row();
    if (r < 1 || r > int(m_zeilen.size())) return -1;
    return m_zeilen[r - 1];
}

void FaStrEditForm::bedienbar(bool ja) {
    // The questions are the window's children: only the grid and the
    // buttons rest, not the question itself.
    FSTab->setEnabled(ja);
    for (QPushButton* k : {FSSetBut, FSChgBut, FSClearBut, OK_But, FS_But[0], FS_But[1], FS_But[2]})
        k->setEnabled(ja);
}

void FaStrEditForm::geaendert() {
    Geaendert = 1;
    // The trigger and lines of a station's route are words of its managers.
    if (FSVerwaltung.worteNachfuehren) FSVerwaltung.worteNachfuehren();
}

bool FaStrEditForm::fragen(QDialog* d, int s) {
    // One question at a time: grid and buttons rest until it is answered
    // or closed, and a closed question changes nothing.
    m_fragt = true;
    m_frage = FS_binden(s);
    m_frageDlg = d;
    bedienbar(false);
    Dlg_zeigen_und_warten(d);
    bedienbar(true);
    m_fragt = false;
    m_frageDlg = nullptr;
    return DlgStatus == DlgOK && m_frage.gilt();
}

void FaStrEditForm::FSTab_MouseDown(int row, int col) {
    if (m_fragt) return;
    if (row == 0) row = 1;
    if (col == 0) col = 1;
    if (row < 1 || row > FS_MAX || col < 0) return;
    const int s = row <= int(m_zeilen.size()) ? m_zeilen[row - 1] : -1;
    if (s > 0) {
        FSSatz& f = FS[s];
        if (col >= SpalteVL1 && col <= SpalteVLSw) {
            const FSArtWechsel w = FS_ArtWechseln(f, int16_t(FSQuelleVL1 + col - SpalteVL1));
            if (w != FSArtWechsel::Keiner) {
                geaendert();
                artZeigen(row, f.Quelle, SpalteOV);
                // What a switch clears shows "-"; a VL-Sw. route shows no number.
                if (w != FSArtWechsel::Behalten || f.Quelle == FSQuelleVLSwitch)
                    m_tab->setTextAt(row, SpalteNr, QStringLiteral("-"));
                if (w == FSArtWechsel::Geleert) m_tab->setTextAt(row, SpalteAusl, QStringLiteral("-"));
            }
        } else if (col == SpalteNr && FS_NrMax(f.Quelle) > 0) {
            m_nr->setMax(FS_NrMax(f.Quelle));
            m_nr->FSTNrTxt->setText(QString::number(f.VLFSNr));
            if (fragen(m_nr, s) && FS_NrSetzen(f, m_nr->wert())) {
                geaendert();
                m_tab->setTextAt(row, SpalteNr, FS_NrText(f));
                // A VL1 number fixes the trigger as well.
                if (f.Quelle == FSQuelleVL1) m_tab->setTextAt(row, SpalteAusl, FS_AusloesenText(f));
            }
        } else if (col == SpalteAusl && (f.Quelle == FSQuelleVL2 || f.Quelle == FSQuelleVLSwitch)) {
            m_rm->FSTRMAdrTxt->setText(QString::number(Ausloesen_Adresse(f.Ausloesen)));
            Optionen_abwaehlen(m_rm->RMStat);
            const int code = Ausloesen_Code(f.Ausloesen);
            if (code == AusloesenFrei) m_rm->RMStatOpt[0]->setChecked(true);
            if (code == AusloesenBelegt) m_rm->RMStatOpt[1]->setChecked(true);
            if (fragen(m_rm, s) && FS_RmSetzen(f, m_rm->adresse(), m_rm->status())) {
                geaendert();
                m_tab->setTextAt(row, SpalteAusl, FS_AusloesenTextNachFrage(f));
            }
        }
    }
    m_tab->setCurrent(1, row);
}

void FaStrEditForm::FSSetBut_Click() {
    const int s = aktSlot();
    if (s < 0) return;
    FSAusloeseBefehl b;
    if (!FS_AusloeseBefehl(FS[s].Ausloesen, b)) return;
    if (FSVerwaltung.senden) FSVerwaltung.senden(b);
}

void FaStrEditForm::FSChgBut_Click() {
    const int s = aktSlot();
    if (s < 0) return;
    if (!m_chg) {
        m_chg = new FaStrChgForm(this);
        connect(m_chg, &FaStrChgForm::gespeichert, this, &FaStrEditForm::slotZeigen);
    }
    m_chg->bearbeiten(s);
}

void FaStrEditForm::slotZeigen(int s) {
    // The row that shows the slot, wherever the current row has gone since.
    for (int i = 0; i < int(m_zeilen.size()); ++i)
        if (m_zeilen[size_t(i)] == s) zeileFuellen(i + 1, s);
}

void FaStrEditForm::FSClearBut_Click() {
    const int s = aktSlot();
    if (s < 0) return;
    FS_BefehleLoeschen(FS[s]);
    geaendert();
    m_tab->setTextAt(m_tab->Row(), SpalteDaten, QString());
}

void FaStrEditForm::FS_But_Click(int index) {
    static const int16_t quellen[3] = {FSQuelleVL1, FSQuelleVL2, FSQuelleOV};
    FSLoadForm::zeigen(quellen[index]);
}

void FaStrEditForm::auffrischen() {
    // A waiting question keeps the grid as it was.
    if (g_fenster && g_fenster->isVisible() && !g_fenster->m_fragt) g_fenster->Form_Activate();
}

void FaStrEditForm::OK_But_Click() {
    hide();
    if (!FSVerwaltung.setBhf) return;
    for (int b = 1; b <= 20; ++b)
        if (FSVerwaltung.bhfBenannt && FSVerwaltung.bhfBenannt(b)) FSVerwaltung.setBhf(b);
}
