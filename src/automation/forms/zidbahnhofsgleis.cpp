/*
 * Runs the station-track dialog of a module: direction, signal address, the track's entry and exit
 * route lists and the list of locos allowed on the track. A single window held in a guarded
 * pointer is bound to one job per opening, and Form_Activate fills it from the cell, the station
 * record and the loco list. All writing goes through schreiben, which both OK and the
 * extended-functions button use. It checks the protocol and the options sheet first, then applies
 * the sheet if it is open for this module, and writes the LNCVs, the routes the station uses, the
 * loco list and Set_bhf. The extended-functions button writes first, waits for that window to
 * close, and then shows this dialog again if it still belongs to the same project and module.
 */
#include "automation/forms/zidbahnhofsgleis.h"

#include "automation/erwfkt.h"
#include "automation/forms/bhffenster.h"
#include "automation/forms/magartstatus.h"
#include "automation/forms/optionen.h"
#include "automation/mausauswahl.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/helpers.h"
#include "base/warten.h"
#include "plan/planauswahl.h"
#include "stations/bhf.h"
#include "stations/lokliste.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPointer<Zid_Bahnhofsgleis> g_fenster;
// 7 | 16 = 23.
constexpr int16_t CodeBhfGleis = 23; // function 7 with the block-state bit
} // namespace

Zid_Bahnhofsgleis::Zid_Bahnhofsgleis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zid_Bahnhofsgleis"));
    m_prot = new DialogProtokoll(this, QStringLiteral("#Kapitel_3_5_1"));
    auto* haupt = new QVBoxLayout(this);
    Bhf_Richtung(this, haupt, RichtOpt);
    SigAdrTxt = Bhf_Signalrahmen(this, haupt, m_prot, Ausw_But[0], QStringLiteral("Ausw_But(0)"));

    auto* fs = new QGroupBox(QStringLiteral("Fahrstraßen zum und aus dem Bahnhofsgleis:"), this);
    auto* fsLay = new QGridLayout(fs);
    const char* const titel[2] = {"Fahrstr.vom Einfahrtsmanger ins Bahnhofsgleis:",
                                  "Fahrstr.vom Bahnhofsgleis zum Ausfahrtsmanger:"};
    // Column pair 2*i holds list i. Its add button is Ausw_But[i + 1], because Ausw_But[0] is the
    // signal-address pick.
    for (int i = 0; i < 2; ++i) {
        fsLay->addWidget(new QLabel(QString::fromUtf8(titel[i]), fs), 0, 2 * i, 1, 2);
        FSListe[i] = Bhf_Liste(fs, QStringLiteral("FSListe(%1)").arg(i));
        fsLay->addWidget(FSListe[i], 1, 2 * i, 1, 2);
        Ausw_But[i + 1] =
            Bhf_Knopf(fs, QStringLiteral("Hinzufügen"), QStringLiteral("Ausw_But(%1)").arg(i + 1));
        LoeschBut[i] = Bhf_Knopf(fs, QStringLiteral("Löschen"), QStringLiteral("LoeschBut(%1)").arg(i));
        fsLay->addWidget(Ausw_But[i + 1], 2, 2 * i);
        fsLay->addWidget(LoeschBut[i], 2, 2 * i + 1);
    }
    haupt->addWidget(fs);

    Bhf_LokListenRahmen(this, haupt, QStringLiteral("Liste der Loks die das Gleis befahren dürfen:"),
                        LokListe, LokListeAendernBut, LokListeLoescheElementBut);

    Opt_But = Bhf_Knopf(this, QStringLiteral("Optionen"), QStringLiteral("Opt_But"));
    ErwFkt_But = Bhf_Knopf(this, QStringLiteral("erweiterte Funktionen"), QStringLiteral("ErwFkt_But"));
    OK_But = Bhf_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    Abbruch_But = Bhf_Knopf(this, QStringLiteral("abbrechen"), QStringLiteral("Abbruch_But"));
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {Opt_But, ErwFkt_But})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_But);
    haupt->addLayout(knoepfe);

    Bhf_Handler(this, OK_But, QStringLiteral("Zid_Bahnhofsgleis : OK_But_Click"), [this] { OK_But_Click(); });
    Bhf_Handler(this, Abbruch_But, QStringLiteral("Zid_Bahnhofsgleis : Abbruch_But_Click"),
                [this] { Abbruch_But_Click(); });
    // The index is captured by value, so each button reports its own slot: 0 for the signal, 1 and
    // 2 for the route lists.
    for (int i = 0; i < 3; ++i)
        Bhf_Handler(this, Ausw_But[i], QStringLiteral("Zid_Bahnhofsgleis : Ausw_But_Click"),
                    [this, i] { Ausw_But_Click(i); });
    for (int i = 0; i < 2; ++i)
        Bhf_Handler(this, LoeschBut[i], QStringLiteral("Zid_Bahnhofsgleis : LoeschBut_Click"),
                    [this, i] { LoeschBut_Click(i); });
    Bhf_Handler(this, LokListeAendernBut, QStringLiteral("Zid_Bahnhofsgleis : LokListeAendernBut_Click"),
                [this] { LokListeAendernBut_Click(); });
    Bhf_Handler(this, LokListeLoescheElementBut,
                QStringLiteral("Zid_Bahnhofsgleis : LokListeLoescheElementBut_Click"),
                [this] { LokListeLoescheElementBut_Click(); });
    Bhf_Handler(this, Opt_But, QStringLiteral("Zid_Bahnhofsgleis : Opt_But_Click"),
                [this] { Opt_But_Click(); });
    Bhf_Handler(this, ErwFkt_But, QStringLiteral("Zid_Bahnhofsgleis : ErwFkt_But_Click"),
                [this] { ErwFkt_But_Click(); });
    Bhf_Protokoll(
        m_prot, QStringLiteral("Zid_Bahnhofsgleis"), QStringLiteral("Bahnhofsgleis"), m_pick,
        [this] { Form_Activate(); }, [this] { Abbruch_But_Click(); });
}

Zid_Bahnhofsgleis* Zid_Bahnhofsgleis::instanz() {
    if (!g_fenster) g_fenster = new Zid_Bahnhofsgleis(Dialog_Elternfenster());
    return g_fenster;
}

void Zid_Bahnhofsgleis::Form_Activate() {
    XYZelle& z = Zelle(m_a.x, m_a.y);
    // As in the exit manager, the report is forced to 1 on opening, and the project is marked only
    // if it changes.
    if (z.BlkZustMeld != 1) {
        z.BlkZustMeld = 1;
        Zid_geaendert();
    }
    Optionen_abwaehlen(RichtOpt[0]->group());
    const int16_t r = z.LNCV[LNCV_Fahrtrichtung];
    if (r == 0 || r == 1) RichtOpt[r]->setChecked(true);
    SigAdrTxt->setText(QString::number(z.LNCV[LNCV_SigAdr]));
    // The loco list is read from the station and track of this window.
    AktBhf = m_a.bhf;
    AktGleis = m_a.gleis;
    const BhfSatz& b = Bhf[size_t(m_a.bhf)];
    // Only tracks 1..BhfUmfIdx have route slots; outside that range both lists show empty, for
    // example for track 0.
    const bool gleisOk = m_a.gleis >= 1 && m_a.gleis <= BhfUmfIdx;
    Bhf_Liste_fuellen(FSListe[0], gleisOk ? FS_laden(b.EinfFS[size_t(m_a.gleis)]) : QStringList());
    Bhf_Liste_fuellen(FSListe[1], gleisOk ? FS_laden(b.AusfFS[size_t(m_a.gleis)]) : QStringList());
    // The add and delete buttons follow whether the station uses the entry or exit manager, but
    // the lists are filled either way.
    Ausw_But[1]->setEnabled(b.EinfBenutzen != 0);
    LoeschBut[0]->setEnabled(b.EinfBenutzen != 0);
    Ausw_But[2]->setEnabled(b.AusfBenutzen != 0);
    LoeschBut[1]->setEnabled(b.AusfBenutzen != 0);
    Bhf_Liste_fuellen(LokListe, LokListe_laden());
    m_prot->setTitel(QStringLiteral("Bahnhofsgleis: %1 - %2 - Position: %3, %4")
                         .arg(m_a.gleis)
                         .arg(b.Name)
                         .arg(m_a.x)
                         .arg(m_a.y));
}

bool Zid_Bahnhofsgleis::schreiben() {
    // Everything valid first, the options sheet included: otherwise nothing is written.
    if (!m_prot->pruefen()) return false;
    // An unusable sheet value is brought forward and stops the write before anything changes.
    if (Optionen_ungueltig_vorholen(m_a.x, m_a.y)) return false;
    // The loco list editor is closed before the dialog hides and its list is read.
    Bhf_LokListe_schliessen();
    DlgStatus = DlgOK;
    m_prot->positionMerken();
    hide();
    // An open sheet decides the block-state report; LNCV2 is 23 whatever it says.
    const bool blatt = Optionen_offen_fuer(m_a.x, m_a.y);
    Optionen_uebernehmen(m_a.x, m_a.y);
    XYZelle& z = Zelle(m_a.x, m_a.y);
    // Without an open sheet the report is forced to 1; with one, the sheet's value stands.
    if (!blatt) z.BlkZustMeld = 1;
    z.LNCV[LNCV_Betriebscode] = CodeBhfGleis;
    if (RichtOpt[0]->isChecked()) z.LNCV[LNCV_Fahrtrichtung] = 0;
    if (RichtOpt[1]->isChecked()) z.LNCV[LNCV_Fahrtrichtung] = 1;
    z.LNCV[LNCV_SigAdr] = int16_t(m_prot->wert(SigAdrTxt));
    // Routes and loco list go to the station and track of this window.
    AktBhf = m_a.bhf;
    AktGleis = m_a.gleis;
    BhfSatz& b = Bhf[size_t(m_a.bhf)];
    // Route lists are saved only when the station's flag is exactly 1, as kind 1 for entry and
    // kind 2 for exit.
    if (b.EinfBenutzen == 1)
        FS_speichern(Bhf_Liste_zeilen(FSListe[0]), b.EinfFS[size_t(m_a.gleis)], 1, QStringLiteral("Einfahrt"),
                     BhfUmfIdx);
    if (b.AusfBenutzen == 1)
        FS_speichern(Bhf_Liste_zeilen(FSListe[1]), b.AusfFS[size_t(m_a.gleis)], 2, QStringLiteral("Ausfahrt"),
                     BhfUmfIdx);
    // The loco list is saved to the station and track just set in AktBhf and AktGleis.
    LokListe_speichern(Bhf_Liste_zeilen(LokListe));
    Set_bhf(m_a.bhf);
    Zid_geaendert();
    DlgStatus = DlgZu;
    // true tells ErwFkt_But_Click that everything was written and the dialog is hidden.
    return true;
}

void Zid_Bahnhofsgleis::OK_But_Click() {
    // The result is ignored; on failure the dialog stays open with its marked fields.
    schreiben();
}

void Zid_Bahnhofsgleis::Abbruch_But_Click() {
    Bhf_Abbrechen(this, m_prot);
}

void Zid_Bahnhofsgleis::hideEvent(QHideEvent* e) {
    if (m_pick) PlanAuswahl_aufgeben();
    QDialog::hideEvent(e);
}

void Zid_Bahnhofsgleis::Ausw_But_Click(int index) {
    // A second pick is refused while any mouse selection is running; indices other than 0..2 do
    // nothing.
    if (MausAuswLaeuft) return;
    if (index == 0)
        Adresse_picken(this, SigAdrTxt, m_pick, Signaladr_Maus_Ausw);
    else if (index == 1 || index == 2)
        Bhf_Zeile_picken(this, FSListe[index - 1], m_pick);
}

void Zid_Bahnhofsgleis::LoeschBut_Click(int index) {
    if (index == 0 || index == 1) Bhf_Liste_loeschen(FSListe[index]);
}

void Zid_Bahnhofsgleis::LokListeAendernBut_Click() {
    // The list edit is limited by the cell's category count and LokListeEmpfaengerMax.
    Bhf_LokListe_bearbeiten(LokListe, KatAnz(m_a.x, m_a.y), LokListeEmpfaengerMax);
}

void Zid_Bahnhofsgleis::LokListeLoescheElementBut_Click() {
    Bhf_Liste_loeschen(LokListe);
}

void Zid_Bahnhofsgleis::Opt_But_Click() {
    Optionen_einstellen(m_a.x, m_a.y);
}

void Zid_Bahnhofsgleis::ErwFkt_But_Click() {
    // Written as by OK; the track dialog comes back when the extended
    // functions close and must be closed once more. Open for another
    // module: this dialog stays as it is.
    if (!ErwFkt_frei(0, m_a.x, m_a.y)) return;
    if (!schreiben()) return;
    // The project number is kept so that a project switch during the wait can be detected.
    const int projekt = ProjektNr;
    ErwFkt(0, m_a.x, m_a.y);
    // p becomes null if this dialog is deleted while waiting, so the lambda and the later checks
    // never touch a destroyed window.
    QPointer<Zid_Bahnhofsgleis> p(this);
    // The wait ends when the extended-functions window closes, this dialog is gone, or the show
    // hook is unset.
    wartenBis([&p] { return ErwOffen == 0 || !p || !ErwFensterZeigenHook; });
    // Gone with the main window, the project or its module: nothing to come
    // back to (what it held was written before the extended functions opened).
    if (!p || ProjektNr != projekt || Programmende() || !Modulfenster_gilt(this)) return;
    // schreiben left the status at DlgZu, so it is set back to open before showing again.
    DlgStatus = DlgOffen;
    show();
    Fenster_vorholen(this);
}

void Zid_Bahnhofsgleis_oeffnen(const ZidAuftrag& a) {
    Zid_Bahnhofsgleis* d = Zid_Bahnhofsgleis::instanz();
    // The job is set before binding and showing, so Form_Activate reads the right cell and track.
    d->setAuftrag(a);
    Modulfenster_binden(d, a.x, a.y);
    Dlg_zeigen_und_warten(d);
}

void Zid_Bahnhofsgleis_oeffnen() {
    // Opens for the job that Zid_Auftrag_aktuell returns.
    Zid_Bahnhofsgleis_oeffnen(Zid_Auftrag_aktuell());
}
