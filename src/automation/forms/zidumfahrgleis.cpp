/*
 * Runs the bypass-track dialog of one station; the single window is created on demand and reused.
 * Zid_Umfahrgleis_oeffnen passes it a request through setAuftrag, which also binds the station's
 * entry and exit managers by their cells, and then waits until the window closes. Form_Activate
 * fills the route list, loco list, both addresses and the title from the station record in Bhf. OK
 * validates the two address boxes through m_prot, then stores the route, the loco list and both
 * addresses in that record. If either bound manager stops being valid, the window ends as
 * cancelled: at once while it is visible, and otherwise when OK is pressed.
 */
#include "automation/forms/zidumfahrgleis.h"

#include "automation/forms/bhffenster.h"
#include "automation/forms/magartstatus.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/globals.h"
#include "base/helpers.h"
#include "base/notifier.h"
#include "plan/planauswahl.h"
#include "stations/bhf.h"
#include "stations/lokliste.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// QPointer turns null when the window is destroyed, so instanz then builds a new one instead of
// returning a dangling pointer.
QPointer<Zid_Umfahrgleis> g_fenster;
constexpr int VirtAdrMax = 4095;

QLabel* text(QWidget* eltern, const QString& t) {
    auto* l = new QLabel(t, eltern);
    l->setWordWrap(true);
    return l;
}
// Four characters are enough for both limits used here, 4095 and 2047.
QLineEdit* zahlFeld(QWidget* eltern, const QString& name) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(name);
    f->setMaxLength(4);
    f->setFixedWidth(60);
    f->setAlignment(Qt::AlignCenter);
    return f;
}
} // namespace

Zid_Umfahrgleis::Zid_Umfahrgleis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zid_Umfahrgleis"));
    setMinimumWidth(440);
    m_prot = new DialogProtokoll(this, QStringLiteral("#Kapitel_3_5_4"));
    auto* haupt = new QVBoxLayout(this);

    auto* zid = new QGroupBox(QStringLiteral("virtuelle ZIDO Adresse:"), this);
    auto* zidLay = new QHBoxLayout(zid);
    zidLay->addWidget(
        text(zid, QStringLiteral("mit der das Umfahrgleis gemeldet wird (darf mit keiner realen "
                                 "ZIDO Adresse übereinstimmen):")),
        1);
    ZIDAdrTxt = zahlFeld(zid, QStringLiteral("ZIDAdrTxt"));
    zidLay->addWidget(ZIDAdrTxt);
    haupt->addWidget(zid);

    Bhf_LokListenRahmen(this, haupt, QStringLiteral("Liste der Loks die das Umfahrgleis befahren:"), LokListe,
                        LokListeAendernBut, LokListeLoescheElementBut);

    auto* fs = new QGroupBox(QStringLiteral("Fahrstraße Umfahrgleis:"), this);
    auto* fsLay = new QGridLayout(fs);
    fsLay->addWidget(
        text(fs, QStringLiteral("Fahrstr.vom Einfahrts- zum Ausfahrtsmanger über das Umfahrgleis:")), 0, 0, 1,
        2);
    FSListe = Bhf_Liste(fs, QStringLiteral("FSListe"));
    fsLay->addWidget(FSListe, 1, 0, 1, 2);
    Ausw_But = Bhf_Knopf(fs, QStringLiteral("Hinzufügen"), QStringLiteral("Ausw_But"));
    LoeschBut = Bhf_Knopf(fs, QStringLiteral("Löschen"), QStringLiteral("LoeschBut"));
    fsLay->addWidget(Ausw_But, 2, 0);
    fsLay->addWidget(LoeschBut, 2, 1);
    haupt->addWidget(fs);

    auto* mag = new QGroupBox(QStringLiteral("Umfahrgleis per Magnetartikelbefehl steuern:"), this);
    auto* magLay = new QGridLayout(mag);
    magLay->addWidget(new QLabel(QStringLiteral("Magnetartikeladresse"), mag), 0, 0);
    MagAdrTxt = zahlFeld(mag, QStringLiteral("MagAdrTxt"));
    magLay->addWidget(MagAdrTxt, 0, 1);
    magLay->addWidget(
        text(mag, QStringLiteral("rot = nur die Züge aus der Lokliste benutzen das Umfahrgleis")), 1, 0, 1,
        2);
    magLay->addWidget(text(mag, QStringLiteral("grün = Alle Züge benutzen das Umfahrgleis")), 2, 0, 1, 2);
    haupt->addWidget(mag);

    OK_But = Bhf_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    Abbruch_But = Bhf_Knopf(this, QStringLiteral("abbrechen"), QStringLiteral("Abbruch_But"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_But);
    haupt->addLayout(knoepfe);

    // Judged together: OK stays off while either box holds a bad value.
    m_prot->feld(ZIDAdrTxt, VirtAdrMax);
    // SignalAdrMax is 2047, so an accessory address above that keeps OK from accepting the dialog.
    m_prot->feld(MagAdrTxt, SignalAdrMax);
    Bhf_Handler(this, OK_But, QStringLiteral("Zid_Umfahrgleis : OK_But_Click"), [this] { OK_But_Click(); });
    Bhf_Handler(this, Abbruch_But, QStringLiteral("Zid_Umfahrgleis : Abbruch_But_Click"),
                [this] { Abbruch_But_Click(); });
    Bhf_Handler(this, Ausw_But, QStringLiteral("Zid_Umfahrgleis : Ausw_But_Click"),
                [this] { Ausw_But_Click(); });
    Bhf_Handler(this, LoeschBut, QStringLiteral("Zid_Umfahrgleis : LoeschBut_Click"),
                [this] { LoeschBut_Click(); });
    Bhf_Handler(this, LokListeAendernBut, QStringLiteral("Zid_Umfahrgleis : LokListeAendernBut_Click"),
                [this] { LokListeAendernBut_Click(); });
    Bhf_Handler(this, LokListeLoescheElementBut,
                QStringLiteral("Zid_Umfahrgleis : LokListeLoescheElementBut_Click"),
                [this] { LokListeLoescheElementBut_Click(); });
    Bhf_Protokoll(
        m_prot, QStringLiteral("Zid_Umfahrgleis"), QStringLiteral("Umfahrgleis"), m_pick,
        [this] { Form_Activate(); }, [this] { Abbruch_But_Click(); });
    // A hidden window is left alone here; OK_But_Click checks the bindings again before it stores
    // anything.
    connect(&notifier(), &Notifier::modulAbgeloest, this, [this] {
        if (isVisible() && !managerGilt()) Abbruch_But_Click();
    });
}

// Both bindings are reset first, so a request with no valid station leaves no binding from an
// earlier opening.
void Zid_Umfahrgleis::setAuftrag(const ZidAuftrag& a) {
    m_a = a;
    m_einf = m_ausf = Modulbindung{};
    if (a.bhf < 1 || a.bhf > BHF_MAX) return;
    const BhfSatz& b = Bhf[size_t(a.bhf)];
    // A manager is bound only when both of its coordinates are non-zero; for example, EinfX 3 with
    // EinfY 0 leaves m_einf unbound.
    if (b.EinfX != 0 && b.EinfY != 0) m_einf = Modul_binden(b.EinfX, b.EinfY);
    if (b.AusfX != 0 && b.AusfY != 0) m_ausf = Modul_binden(b.AusfX, b.AusfY);
}

Zid_Umfahrgleis* Zid_Umfahrgleis::instanz() {
    if (!g_fenster) g_fenster = new Zid_Umfahrgleis(Dialog_Elternfenster());
    return g_fenster;
}

void Zid_Umfahrgleis::Form_Activate() {
    // The loco list is read from the station of this window.
    AktBhf = m_a.bhf;
    // The request's track is forced to the bypass index, whatever track it arrived with.
    AktGleis = m_a.gleis = BhfUmfIdx;
    const bool mitBhf = m_a.bhf >= 1 && m_a.bhf <= BHF_MAX;
    // Without a valid station, Bhf[0] supplies the title name and both addresses, and the route
    // list stays empty.
    const BhfSatz& b = Bhf[size_t(mitBhf ? m_a.bhf : 0)];
    Bhf_Liste_fuellen(FSListe, mitBhf ? FS_laden(b.EinfFS[BhfUmfIdx]) : QStringList());
    Bhf_Liste_fuellen(LokListe, LokListe_laden());
    m_prot->setTitel(QStringLiteral("Umfahrgleis - %1 - Position: %2, %3").arg(b.Name).arg(m_a.x).arg(m_a.y));
    MagAdrTxt->setText(QString::number(b.UmfMagAdr));
    ZIDAdrTxt->setText(QString::number(b.UmfVirtAdr));
}

// The order matters: the manager check, the validation and the station range come first, so an
// early return leaves the window open and nothing stored. Only then are the loco list closed and
// the window hidden, before storing.
void Zid_Umfahrgleis::OK_But_Click() {
    if (!managerGilt()) {
        Abbruch_But_Click();
        return;
    }
    if (!m_prot->pruefen()) return;
    if (m_a.bhf < 1 || m_a.bhf > BHF_MAX) return;
    Bhf_LokListe_schliessen();
    DlgStatus = DlgOK;
    m_prot->positionMerken();
    hide();
    BhfSatz& b = Bhf[size_t(m_a.bhf)];
    // These globals are set again just before storing, as they were for loading, because the loco
    // list save takes no station argument.
    AktBhf = m_a.bhf;
    AktGleis = BhfUmfIdx;
    FS_speichern(Bhf_Liste_zeilen(FSListe), b.EinfFS[BhfUmfIdx], 1, QStringLiteral("Umfahrgleis"), BhfUmfIdx);
    LokListe_speichern(Bhf_Liste_zeilen(LokListe));
    // The narrowing casts are safe because pruefen has already limited the values to 2047 and
    // 4095.
    b.UmfMagAdr = int16_t(m_prot->wert(MagAdrTxt));
    b.UmfVirtAdr = int16_t(m_prot->wert(ZIDAdrTxt));
    // A bypass the station uses reaches the managers at once: the station
    // dialog may still end with abbrechen. One it does not use yet reaches
    // them when the dialog stores its use (writing the station without it
    // now would empty the start of the bypass loco list just stored).
    if (b.UmfBenutzen == 1) Set_bhf(m_a.bhf);
    Zid_geaendert();
    // DlgZu is set only after every store, and Set_bhf where it applies, has finished.
    DlgStatus = DlgZu;
}

void Zid_Umfahrgleis::Abbruch_But_Click() {
    Bhf_Abbrechen(this, m_prot);
}

// A pick still running is given up whichever way the window gets hidden.
void Zid_Umfahrgleis::hideEvent(QHideEvent* e) {
    if (m_pick) PlanAuswahl_aufgeben();
    QDialog::hideEvent(e);
}

void Zid_Umfahrgleis::Ausw_But_Click() {
    // While another mouse pick is running, the click is ignored.
    if (MausAuswLaeuft) return;
    Bhf_Zeile_picken(this, FSListe, m_pick);
}

void Zid_Umfahrgleis::LoeschBut_Click() {
    Bhf_Liste_loeschen(FSListe);
}

void Zid_Umfahrgleis::LokListeAendernBut_Click() {
    // With no valid station there are no managers to take category counts from, so the list cannot
    // be edited.
    if (m_a.bhf < 1 || m_a.bhf > BHF_MAX) return;
    const BhfSatz& b = Bhf[size_t(m_a.bhf)];
    // The list must suit both managers: the smaller category count.
    Bhf_LokListe_bearbeiten(LokListe, std::min(KatAnz(b.AusfX, b.AusfY), KatAnz(b.EinfX, b.EinfY)),
                            LokListeUmfahrMax);
}

void Zid_Umfahrgleis::LokListeLoescheElementBut_Click() {
    Bhf_Liste_loeschen(LokListe);
}

void Zid_Umfahrgleis_oeffnen(const ZidAuftrag& a) {
    Zid_Umfahrgleis* d = Zid_Umfahrgleis::instanz();
    d->setAuftrag(a);
    Dlg_zeigen_und_warten(d);
}

void Zid_Umfahrgleis_oeffnen() {
    // Without an explicit request, the current one from Zid_Auftrag_aktuell is used.
    Zid_Umfahrgleis_oeffnen(Zid_Auftrag_aktuell());
}
