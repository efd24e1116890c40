/*
 * Builds and runs the exit manager dialog as one window kept in a guarded pointer and reused for
 * each module cell it is opened for. Zid_Ausfahrm_oeffnen stores the job with setAuftrag, binds
 * the window to that module and waits. Form_Activate fills the controls from the cell's LNCVs and
 * from the station record. OK first checks the protocol and any open extra-functions window; only
 * then does it write direction, signal address and exit mode into the cell and, for a station
 * index in 1..BHF_MAX, the entry-manager link and the HALT route into the station record. Hiding
 * the window in any way abandons a running plan pick.
 */
#include "automation/forms/zidausfahrm.h"

#include "automation/forms/bhffenster.h"
#include "automation/forms/magartstatus.h"
#include "automation/forms/optionen.h"
#include "automation/forms/zusschaltfkt.h"
#include "automation/mausauswahl.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "plan/planauswahl.h"
#include "stations/bhf.h"

#include <QButtonGroup>
#include <QCheckBox>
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
// QPointer becomes null when the window is destroyed, so instanz() builds a new one instead of
// returning a dangling pointer.
QPointer<Zid_Ausfahrm> g_fenster;
constexpr int16_t CodeZyklisch = 9;  // the station tracks in turn
constexpr int16_t CodeZufall = 10;   // at random
// OK writes the mode code with this bit set: 9 | 16 = 25 for "in turn" and 10 | 16 = 26 for "at
// random".
constexpr int16_t BitBlockZust = 16; // block-state report
} // namespace

Zid_Ausfahrm::Zid_Ausfahrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zid_Ausfahrm"));
    m_prot = new DialogProtokoll(this, QStringLiteral("#Kapitel_3_5_3"));
    auto* haupt = new QVBoxLayout(this);
    Bhf_Richtung(this, haupt, RichtOpt);
    SigAdrTxt = Bhf_Signalrahmen(this, haupt, m_prot, Ausw_But, QStringLiteral("Ausw_But"));

    auto* modus = new QGroupBox(QStringLiteral("Ausfahrten aus dem Bahnhof"), this);
    auto* modLay = new QVBoxLayout(modus);
    auto* gruppe = new QButtonGroup(this);
    const char* const texte[2] = {"Gleise zyklisch nacheinander", "zufällige Ausfahrt"};
    // Button ids 0 and 1 are the indices into AusfmodOpt that Form_Activate and OK_But_Click read
    // as "in turn" and "at random".
    for (int i = 0; i < 2; ++i) {
        AusfmodOpt[i] = new QRadioButton(QString::fromUtf8(texte[i]), modus);
        AusfmodOpt[i]->setObjectName(QStringLiteral("AusfmodOpt(%1)").arg(i));
        gruppe->addButton(AusfmodOpt[i], i);
        modLay->addWidget(AusfmodOpt[i]);
    }
    AusfmodChk = new QCheckBox(QStringLiteral("mit dem Einfahrtsmanager verknüpfen"), modus);
    AusfmodChk->setObjectName(QStringLiteral("AusfmodChk"));
    modLay->addWidget(AusfmodChk);
    haupt->addWidget(modus);

    auto* fs = new QGroupBox(QStringLiteral("Signale Bahnhofsgleise \"HALT\":"), this);
    auto* fsLay = new QGridLayout(fs);
    fsLay->addWidget(new QLabel(QStringLiteral("Fahrstr.um alle Bahnhofsgleise auf HALT zu setzen:"), fs), 0,
                     0, 1, 2);
    FSListe = Bhf_Liste(fs, QStringLiteral("FSListe"));
    fsLay->addWidget(FSListe, 1, 0, 1, 2);
    AuswListe_But = Bhf_Knopf(fs, QStringLiteral("Hinzufügen"), QStringLiteral("AuswListe_But"));
    LoeschBut = Bhf_Knopf(fs, QStringLiteral("Löschen"), QStringLiteral("LoeschBut(0)"));
    fsLay->addWidget(AuswListe_But, 2, 0);
    fsLay->addWidget(LoeschBut, 2, 1);
    haupt->addWidget(fs);

    SchaltfktBut = Bhf_Knopf(this, QStringLiteral("zusätzl. Schaltfkten."), QStringLiteral("SchaltfktBut"));
    Opt_But = Bhf_Knopf(this, QStringLiteral("Optionen"), QStringLiteral("Opt_But"));
    OK_But = Bhf_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    Abbruch_But = Bhf_Knopf(this, QStringLiteral("abbrechen"), QStringLiteral("Abbruch_But"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Opt_But);
    knoepfe->addWidget(SchaltfktBut);
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_But);
    haupt->addLayout(knoepfe);

    Bhf_Handler(this, OK_But, QStringLiteral("Zid_Ausfahrm : OK_But_Click"), [this] { OK_But_Click(); });
    Bhf_Handler(this, Abbruch_But, QStringLiteral("Zid_Ausfahrm : Abbruch_But_Click"),
                [this] { Abbruch_But_Click(); });
    Bhf_Handler(this, Ausw_But, QStringLiteral("Zid_Ausfahrm : Ausw_But_Click"),
                [this] { Ausw_But_Click(); });
    Bhf_Handler(this, AuswListe_But, QStringLiteral("Zid_Ausfahrm : AuswListe_But_Click"),
                [this] { AuswListe_But_Click(); });
    Bhf_Handler(this, LoeschBut, QStringLiteral("Zid_Ausfahrm : LoeschBut_Click"),
                [this] { LoeschBut_Click(); });
    Bhf_Handler(this, SchaltfktBut, QStringLiteral("Zid_Ausfahrm : SchaltfktBut_Click"),
                [this] { SchaltfktBut_Click(); });
    Bhf_Handler(this, Opt_But, QStringLiteral("Zid_Ausfahrm : Opt_But_Click"), [this] { Opt_But_Click(); });
    // Form_Activate is handed to the protocol as the fill step and the cancel handler as its close
    // step, together with the pick flag.
    Bhf_Protokoll(
        m_prot, QStringLiteral("Zid_Ausfahrm"), QStringLiteral("Ausfahrmanager"), m_pick,
        [this] { Form_Activate(); }, [this] { Abbruch_But_Click(); });
}

Zid_Ausfahrm* Zid_Ausfahrm::instanz() {
    // Built on first use, or again after deletion, with the common dialog parent.
    if (!g_fenster) g_fenster = new Zid_Ausfahrm(Dialog_Elternfenster());
    return g_fenster;
}

void Zid_Ausfahrm::Form_Activate() {
    XYZelle& z = Zelle(m_a.x, m_a.y);
    // The station index is taken from the cell on every activation, overwriting the one in the
    // job, so OK works on the cell's current station.
    AktBhf = m_a.bhf = z.BhfIDX;
    // The block-state report is forced to 1 as soon as the window opens, but the project is marked
    // changed only when the value really differs.
    if (z.BlkZustMeld != 1) {
        z.BlkZustMeld = 1;
        Zid_geaendert();
    }
    // The group is cleared first, so a code whose low four bits are neither 9 nor 10 leaves no
    // mode checked. For example, 0 checks none, and 26 gives 26 & 15 = 10, which checks "at
    // random".
    Optionen_abwaehlen(AusfmodOpt[0]->group());
    const int16_t code = z.LNCV[LNCV_Betriebscode];
    // Only the function bits count: 9 and 25 alike are "in turn".
    if (code != 0 && (code & 15) == CodeZyklisch) AusfmodOpt[0]->setChecked(true);
    if (code != 0 && (code & 15) == CodeZufall) AusfmodOpt[1]->setChecked(true);
    Optionen_abwaehlen(RichtOpt[0]->group());
    const int16_t r = z.LNCV[LNCV_Fahrtrichtung];
    // Any stored direction other than 0 or 1 leaves both buttons unchecked and never indexes past
    // RichtOpt.
    if (r == 0 || r == 1) RichtOpt[r]->setChecked(true);
    SigAdrTxt->setText(QString::number(z.LNCV[LNCV_SigAdr]));
    const bool mitBhf = m_a.bhf >= 1 && m_a.bhf <= BHF_MAX;
    // An out-of-range station falls back to record 0, which is read only for the title's name. The
    // link stays unchecked and the route list empty.
    const BhfSatz& b = Bhf[size_t(mitBhf ? m_a.bhf : 0)];
    AusfmodChk->setChecked(mitBhf && b.VerkEinf != 0);
    // The HALT route is kept in the station's exit-route slot at index BhfUmfIdx, not in a
    // per-track slot.
    Bhf_Liste_fuellen(FSListe, mitBhf ? FS_laden(b.AusfFS[BhfUmfIdx]) : QStringList());
    m_prot->setTitel(
        QStringLiteral("Ausfahrmanager: %1 - Position: %2, %3").arg(b.Name).arg(m_a.x).arg(m_a.y));
}

void Zid_Ausfahrm::OK_But_Click() {
    // Everything valid first, an open extra-functions window included.
    if (!m_prot->pruefen()) return;
    if (!ZusSchaltfkt_uebernehmen()) return;
    DlgStatus = DlgOK;
    m_prot->positionMerken();
    hide();
    XYZelle& z = Zelle(m_a.x, m_a.y);
    z.BlkZustMeld = 1;
    // If neither mode is checked, the existing mode code stays as it was; the same holds for the
    // direction below.
    if (AusfmodOpt[0]->isChecked()) z.LNCV[LNCV_Betriebscode] = CodeZyklisch | BitBlockZust;
    if (AusfmodOpt[1]->isChecked()) z.LNCV[LNCV_Betriebscode] = CodeZufall | BitBlockZust;
    if (RichtOpt[0]->isChecked()) z.LNCV[LNCV_Fahrtrichtung] = 0;
    if (RichtOpt[1]->isChecked()) z.LNCV[LNCV_Fahrtrichtung] = 1;
    // The protocol's value is narrowed to int16_t to fit the LNCV.
    z.LNCV[LNCV_SigAdr] = int16_t(m_prot->wert(SigAdrTxt));
    if (m_a.bhf >= 1 && m_a.bhf <= BHF_MAX) {
        BhfSatz& b = Bhf[size_t(m_a.bhf)];
        b.VerkEinf = AusfmodChk->isChecked() ? 1 : 0;
        AktBhf = m_a.bhf;
        // AktGleis points at the HALT slot before the route list is saved to it.
        AktGleis = BhfUmfIdx;
        FS_speichern(Bhf_Liste_zeilen(FSListe), b.AusfFS[BhfUmfIdx], 2,
                     QStringLiteral("Ausfahr-Sig. auf Halt"), BhfUmfIdx);
        // Set_bhf runs after the link flag and route are stored, so it sees the updated station
        // record.
        Set_bhf(m_a.bhf);
    }
    // Marked as changed even when no valid station was written, since the cell itself always
    // changes.
    Zid_geaendert();
    DlgStatus = DlgZu;
}

void Zid_Ausfahrm::Abbruch_But_Click() {
    // Extra functions edited in this use are discarded before the shared cancel handling.
    ZusSchaltfkt_verwerfen();
    Bhf_Abbrechen(this, m_prot);
}

void Zid_Ausfahrm::hideEvent(QHideEvent* e) {
    // A pick still running when the window hides, whether by OK, cancel or otherwise, is given up
    // so it cannot fill a hidden dialog.
    if (m_pick) PlanAuswahl_aufgeben();
    QDialog::hideEvent(e);
}

void Zid_Ausfahrm::Ausw_But_Click() {
    // A second pick is refused while any mouse selection is running.
    if (MausAuswLaeuft) return;
    Adresse_picken(this, SigAdrTxt, m_pick, Signaladr_Maus_Ausw);
}

void Zid_Ausfahrm::AuswListe_But_Click() {
    if (MausAuswLaeuft) return;
    Bhf_Zeile_picken(this, FSListe, m_pick);
}

void Zid_Ausfahrm::LoeschBut_Click() {
    Bhf_Liste_loeschen(FSListe);
}

void Zid_Ausfahrm::SchaltfktBut_Click() {
    // Only function 2: LNCV7 carries the HALT route's trigger.
    ZusSchaltfkt_oeffnen(m_a.x, m_a.y, true);
}

void Zid_Ausfahrm::Opt_But_Click() {
    // The sheet opens without waiting, and this dialog's OK does not apply it.
    Optionen_einstellen(m_a.x, m_a.y);
}

void Zid_Ausfahrm_oeffnen(const ZidAuftrag& a) {
    Zid_Ausfahrm* d = Zid_Ausfahrm::instanz();
    // The job is set before binding and showing, so Form_Activate reads the right cell.
    d->setAuftrag(a);
    Modulfenster_binden(d, a.x, a.y);
    Dlg_zeigen_und_warten(d);
}

void Zid_Ausfahrm_oeffnen() {
    // Opens for the job that Zid_Auftrag_aktuell returns.
    Zid_Ausfahrm_oeffnen(Zid_Auftrag_aktuell());
}
