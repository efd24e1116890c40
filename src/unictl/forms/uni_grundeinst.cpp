/*
 * One window edits a universal controller's basic settings, held by its main cell. zeigen takes
 * that cell from SenX and SenY of the block cell it gets, binds the window to it and loads the
 * values through Form_Activate and Uni_Grundeinst_laden. OK checks every field with the dialog
 * protocol, then writes with Uni_Grundeinst_schreiben to the same main cell. The cell is kept in
 * m_hx and m_hy from the opening on, so a later call for the same controller while the window is
 * visible keeps unsaved entries. The short-circuit options decide whether the address field is
 * enabled.
 */
#include "unictl/forms/uni_grundeinst.h"

#include "unictl/forms/unifelder.h"

#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/okabbruch.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "unictl/unigrundeinst.h"
#include "unictl/unilncv.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPointer<Uni_Grundeinst> g_fenster;
// Id of the third short-circuit option, the one that sends a command to PwrOffAdrTxt's address.
constexpr int OptMagArt = 2;

} // namespace

Uni_Grundeinst::Uni_Grundeinst(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Uni_Grundeinst"));
    // No help chapter: the window has no help key.
    m_prot = new DialogProtokoll(this, QString());
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    haupt->addLayout(oben);

    StartupZeitTxt = Uni_Zahlfeld(this, "StartupZeitTxt", 5, true);
    oben->addWidget(Uni_Umbrechend(QStringLiteral("Wartezeit beim Einschalten des Moduls in Sek.:")), 0, 0);
    oben->addWidget(StartupZeitTxt, 0, 1);

    auto* ksRahmen =
        new QGroupBox(QStringLiteral("Verhalten bei einem Kurzschluss auf einer Bremsstrecke:"), this);
    auto* ksLay = new QGridLayout(ksRahmen);
    m_ks = new QButtonGroup(this);
    const QString ks[3] = {QStringLiteral("sende kein LocoNet Kommando"),
                           QStringLiteral("sende STOP Kommando"),
                           QStringLiteral("sende Mag.Art.Kommando 'rot' mit der Adresse:")};
    for (int i = 0; i < 3; ++i) {
        BooKsOpt[i] = new QRadioButton(ks[i], ksRahmen);
        BooKsOpt[i]->setObjectName(QStringLiteral("BooKsOpt(%1)").arg(i));
        m_ks->addButton(BooKsOpt[i], i);
        ksLay->addWidget(BooKsOpt[i], i, 0);
    }
    PwrOffAdrTxt = Uni_Zahlfeld(ksRahmen, "PwrOffAdrTxt", 4, false);
    // The address box sits in row 2, beside the third option it belongs to.
    ksLay->addWidget(PwrOffAdrTxt, 2, 1);
    ksLay->setColumnStretch(0, 1);
    oben->addWidget(ksRahmen, 1, 0, 1, 2);

    ClrZustTxt = Uni_Zahlfeld(this, "ClrZustTxt", 4, false);
    oben->addWidget(
        Uni_Umbrechend(QStringLiteral("Löschen der Gleiszustände des Ein- oder Ausfahrmanagers mit der "
                                      "Mag.Adr. (rot):")),
        2, 0);
    oben->addWidget(ClrZustTxt, 2, 1);
    StellzeitTxt = Uni_Zahlfeld(this, "StellzeitTxt", 3, false);
    oben->addWidget(
        Uni_Umbrechend(QStringLiteral("Stellzeit für einen Mag.Art.aus einer Fahrstraße des Moduls in 10 ms "
                                      "Schritten:")),
        3, 0);
    oben->addWidget(StellzeitTxt, 3, 1);
    oben->setColumnStretch(0, 1);

    // Each field gets its upper limit for the protocol's check; the startup time alone is read
    // with Lesart::Halbe.
    m_prot->feld(StartupZeitTxt, UniStartupZeitMax, Lesart::Halbe);
    m_prot->feld(PwrOffAdrTxt, UniMagAdrMax);
    m_prot->feld(ClrZustTxt, UniMagAdrMax);
    m_prot->feld(StellzeitTxt, UniStellzeitMax);

    haupt->addLayout(OkAbbruch_Zeile(this, OK_But, Abbruch_But, false));

    connect(m_ks, &QButtonGroup::idClicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Grundeinst : BooKsOpt_Click"), [this] { BooKsOpt_Click(); });
    });
    connect(OK_But, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Grundeinst : OK_But_Click"), [this] { OK_But_Click(); });
    });
    connect(Abbruch_But, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Grundeinst : Abbruch_But_Click"), [this] { Abbruch_But_Click(); });
    });
    // The protocol cancels through the same path as the button, so it writes nothing.
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    m_prot->setTitel(QStringLiteral("Universalsteuerung - Grundeinstellung"));
}

Uni_Grundeinst* Uni_Grundeinst::instanz() {
    if (!g_fenster) g_fenster = new Uni_Grundeinst(Dialog_Elternfenster());
    return g_fenster;
}

void Uni_Grundeinst::zeigen(int x, int y) {
    Uni_Grundeinst* d = instanz();
    const XYZelle& z = Zelle(x, y);
    // Open for this controller already: the entries stay.
    if (!d->isVisible() || d->m_hx != z.SenX || d->m_hy != z.SenY) {
        d->m_hx = z.SenX;
        d->m_hy = z.SenY;
        // The settings are the controller's, held by its main cell.
        Modulfenster_binden(d, d->m_hx, d->m_hy);
        abgesichert(QStringLiteral("Uni_Grundeinst : Form_Activate"), [d] { d->Form_Activate(); });
    }
    d->show();
    Fenster_vorholen(d);
}

void Uni_Grundeinst::Form_Activate() {
    const UniGrundeinstEingabe e = Uni_Grundeinst_laden(m_hx, m_hy);
    StartupZeitTxt->setText(e.startupZeit);
    ClrZustTxt->setText(e.clrZust);
    StellzeitTxt->setText(e.stellzeit);
    PwrOffAdrTxt->setText(e.pwrOffAdr);
    // All three options are cleared first, so a negative kurzschluss leaves none checked; a value
    // of 0 to 2 checks that option.
    Optionen_abwaehlen(m_ks);
    if (e.kurzschluss >= 0) BooKsOpt[e.kurzschluss]->setChecked(true);
    // Sets the address box's enabled state for the loaded option and rechecks the fields.
    BooKsOpt_Click();
}

UniGrundeinstEingabe Uni_Grundeinst::eingabe() const {
    UniGrundeinstEingabe e;
    e.startupZeit = StartupZeitTxt->text();
    // checkedId gives -1 when no option is checked.
    e.kurzschluss = m_ks->checkedId();
    e.pwrOffAdr = PwrOffAdrTxt->text();
    e.clrZust = ClrZustTxt->text();
    e.stellzeit = StellzeitTxt->text();
    return e;
}

void Uni_Grundeinst::BooKsOpt_Click() {
    PwrOffAdrTxt->setEnabled(BooKsOpt[OptMagArt]->isChecked());
    m_prot->pruefen();
}

void Uni_Grundeinst::OK_But_Click() {
    // A failed check or a failed write keeps the window open with the user's entries.
    if (!m_prot->pruefen()) return;
    if (!Uni_Grundeinst_schreiben(eingabe(), m_hx, m_hy)) return;
    hide();
}

void Uni_Grundeinst::Abbruch_But_Click() {
    hide();
}

void Uni_Grundeinst_schliessen() {
    // Goes through the cancel path, so nothing is written; a hidden or destroyed window is left
    // alone.
    if (g_fenster && g_fenster->isVisible()) g_fenster->Abbruch_But_Click();
}
