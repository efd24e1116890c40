/*
 * Edits the settings of one universal-controller block cell: three signal addresses, the report
 * address and report type, the block-automatic choice with its travel time and receiver sources,
 * the wait time and an accessory that switches the automatic off. One dialog instance is kept and
 * pointed at a cell by Uni_Block_oeffnen, which shows it and waits. The protocol's `laden` fills
 * it through Uni_Block_laden. OK gathers the boxes with eingabe, checks them, hides the dialog and
 * writes them with Uni_Block_schreiben. Two flags, m_pick (a plan pick is running) and m_uebergabe
 * (handing over to a manager window), are set around waits and read in hideEvent.
 */
#include "unictl/forms/uni_block.h"

#include "automation/forms/magartstatus.h"
#include "automation/mausauswahl.h"
#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/twips.h"
#include "plan/planauswahl.h"
#include "unictl/forms/uni_grundeinst.h"
#include "unictl/forms/uni_manager_fst.h"
#include "unictl/forms/unifelder.h"
#include "unictl/uniblock.h"
#include "unictl/unilncv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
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
// Becomes null when the dialog is destroyed, so instanz then builds a fresh one.
QPointer<Uni_Block> g_block;

// Widths of the label before the previous block's box, in twips.
constexpr int BlkautoLblBreite = 3465;
// Used when the cell is an exit manager: its label holds a whole sentence and stands alone,
// because the previous block's box beside it is hidden.
constexpr int BlkautoLblBreiteAusf = 5000;

// Each button click runs inside abgesichert under the place name "Uni_Block : " plus the handler
// name. The name is built once and captured by value, so it outlives the call.
template <typename F> void handler(Uni_Block* d, QPushButton* b, const char* name, F f) {
    const QString ort = QStringLiteral("Uni_Block : ") + QLatin1String(name);
    QObject::connect(b, &QPushButton::clicked, d, [ort, f] { abgesichert(ort, f); });
}
} // namespace

// The caption names the manager kind from the cell's mode. For example, FktUniAusf at 3,7 gives
// "Universalsteuerung - Block - Ausfahrmanager 3,7", while any mode that is not a manager gives
// "Universalsteuerung - Block 3,7".
QString Uni_Block_Titel(int betr, int x, int y) {
    QString art;
    if (betr == FktUniEinfBlock || betr == FktUniEinfBhf)
        art = QStringLiteral("- Einfahrmanager ");
    else if (betr == FktUniAusf)
        art = QStringLiteral("- Ausfahrmanager ");
    return QStringLiteral("Universalsteuerung - Block ") + art + QStringLiteral("%1,%2").arg(x).arg(y);
}

// Builds two equal columns over a button row, and registers each numeric box with the protocol
// together with its upper bound.
Uni_Block::Uni_Block(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Uni_Block"));
    // No help chapter: the window has no help key.
    m_prot = new DialogProtokoll(this, QString());
    auto* haupt = new QVBoxLayout(this);
    auto* spalten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(rechts, 1);
    haupt->addLayout(spalten);

    // ---- the three signals
    SigAdrTxt = Uni_Zahlfeld(this, "SigAdrTxt", 4, false);
    SigAdr2Txt = Uni_Zahlfeld(this, "SigAdr2Txt", 4, false);
    SigAdr3Txt = Uni_Zahlfeld(this, "SigAdr3Txt", 4, false);
    // Index i ties a box to its frame title, its text and Ausw_But[i]. Ausw_But_Click relies on
    // the same order in its own array.
    QLineEdit* const signale[3] = {SigAdrTxt, SigAdr2Txt, SigAdr3Txt};
    const QString sigRahmen[3] = {QStringLiteral("Ausfahrtsignal des Blockes"),
                                  QStringLiteral("Ausfahrtsignal des vorherigen Blockes"),
                                  QStringLiteral("Einfahrtsignal des vorherigen Blockes")};
    const QString sigText[3] = {
        QStringLiteral("Adresse des Ausfahrtsignals vor dem der Zug im Block anhält."),
        QStringLiteral("Ausfahrtssignal des vorherigen Blockes, das beim Eintreffen des Zuges im Block auf "
                       "'rot' geschaltet wird."),
        QStringLiteral("Einfahrtssignal des vorherigen Blockes, das beim Eintreffen des Zuges im Block auf "
                       "'grün' geschaltet wird.")};
    for (int i = 0; i < 3; ++i) {
        auto* rahmen = new QGroupBox(sigRahmen[i], this);
        auto* lay = new QGridLayout(rahmen);
        lay->addWidget(Uni_Umbrechend(sigText[i]), 0, 0, 1, 3);
        lay->addWidget(signale[i], 1, 0);
        lay->addWidget(new QLabel(QStringLiteral("Auswahl per Maus im Gleisplan:")), 1, 1, Qt::AlignRight);
        Ausw_But[i] = new QPushButton(QStringLiteral("Auswählen"), rahmen);
        Ausw_But[i]->setObjectName(QStringLiteral("Ausw_But(%1)").arg(i));
        lay->addWidget(Ausw_But[i], 1, 2);
        lay->setColumnStretch(1, 1);
        // i is captured by value, so each button fills its own signal box.
        handler(this, Ausw_But[i], "Ausw_But_Click", [this, i] { Ausw_But_Click(i); });
        links->addWidget(rahmen);
        m_prot->feld(signale[i], UniMagAdrMax);
    }

    // ---- reports
    auto* meldRahmen = new QGroupBox(QStringLiteral("Rückmeldung und ZIDO/QUENDO Meldungen:"), this);
    auto* meldLay = new QGridLayout(meldRahmen);
    BlkZidADr_Chk =
        new QCheckBox(QStringLiteral("Rückmeldung bzw. ZIDO/QUENDO Meldungen senden"), meldRahmen);
    BlkZidADr_Chk->setObjectName(QStringLiteral("BlkZidADr_Chk"));
    BlkZidADr_Txt = Uni_Zahlfeld(this, "BlkZidADr_Txt", 4, false);
    meldLay->addWidget(BlkZidADr_Chk, 0, 0, 1, 2);
    meldLay->addWidget(Uni_Umbrechend(QStringLiteral("Adresse für Rückmeldung und  ZIDO/QUENDO Meldung:")), 1,
                       0);
    meldLay->addWidget(BlkZidADr_Txt, 1, 1);
    // The button ids are the indexes 0 and 1, and they double as the stored report type: eingabe
    // reads checkedId, and laden checks ZIDOOpt[e.meldeart].
    m_meldeart = new QButtonGroup(this);
    const QString meldeart[2] = {QStringLiteral("Sende Rückmeldung und ZIDO/QUENDO Meldung"),
                                 QStringLiteral("Sende nur Rückmeldung")};
    for (int i = 0; i < 2; ++i) {
        ZIDOOpt[i] = new QRadioButton(meldeart[i], meldRahmen);
        ZIDOOpt[i]->setObjectName(QStringLiteral("ZIDOOpt(%1)").arg(i));
        m_meldeart->addButton(ZIDOOpt[i], i);
        meldLay->addWidget(ZIDOOpt[i], 2 + i, 0, 1, 2);
    }
    meldLay->setColumnStretch(0, 1);
    links->addWidget(meldRahmen);
    links->addStretch();
    m_prot->feld(BlkZidADr_Txt, UniMeldeAdrMax);
    connect(BlkZidADr_Chk, &QCheckBox::clicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Block : BlkZidADr_Chk_Click"), [this] { BlkZidADr_Chk_Click(); });
    });

    // ---- block automatic
    auto* autoRahmen = new QGroupBox(QStringLiteral("Blockautomatik:"), this);
    auto* autoLay = new QGridLayout(autoRahmen);
    // Ids 0 to 2 follow the option order. BlkSt_Opt_Click enables the boxes that belong to id 1 or
    // id 2.
    m_automatik = new QButtonGroup(this);
    const QString automatik[3] = {
        QStringLiteral("Blockautomatik nur für Züge ohne ZIDO/QUENDO Sender"),
        QStringLiteral("Daten für die Blockautomatik vom vorherigen Block übernehmen"),
        QStringLiteral("automatische Erkennung von Zügen mit und ohne ZIDO/QUENDO Sender")};
    for (int i = 0; i < 3; ++i) {
        BlkSt_Opt[i] = new QRadioButton(automatik[i], autoRahmen);
        BlkSt_Opt[i]->setObjectName(QStringLiteral("BlkSt_Opt(%1)").arg(i));
        m_automatik->addButton(BlkSt_Opt[i], i);
        autoLay->addWidget(BlkSt_Opt[i], i, 0, 1, 4);
    }
    BlkStZeit_Txt = Uni_Zahlfeld(this, "BlkStZeit_Txt", 5, true);
    autoLay->addWidget(
        Uni_Umbrechend(QStringLiteral("Fahrzeit zwischen dem ZIDO/QUENDO Empf. und der Blockeinfahrt:")), 3,
        0);
    autoLay->addWidget(BlkStZeit_Txt, 3, 1);
    autoLay->addWidget(new QLabel(QStringLiteral("s")), 3, 2);
    for (int i = 0; i < 2; ++i) {
        BlkStAdr_Txt[i] = Uni_Zahlfeld(this, i == 0 ? "BlkStAdr_Txt(0)" : "BlkStAdr_Txt(1)", 4, false);
        AuswZido_But[i] = new QPushButton(QStringLiteral("Auswählen"), autoRahmen);
        AuswZido_But[i]->setObjectName(QStringLiteral("AuswZido_But(%1)").arg(i));
        handler(this, AuswZido_But[i], "AuswZido_But_Click", [this, i] { AuswZido_But_Click(i); });
        m_prot->feld(BlkStAdr_Txt[i], UniMeldeAdrMax);
    }
    autoLay->addWidget(Uni_Umbrechend(QStringLiteral("Erkennung durch den ZIDO/QUENDO Empfänger:")), 4, 0);
    autoLay->addWidget(BlkStAdr_Txt[0], 4, 1);
    autoLay->addWidget(AuswZido_But[0], 4, 3);
    // The text and minimum width are set per mode in Form_Activate, not here.
    BlkautoLbl = Uni_Umbrechend(QString());
    BlkautoLbl->setObjectName(QStringLiteral("BlkautoLbl"));
    autoLay->addWidget(BlkautoLbl, 5, 0);
    autoLay->addWidget(BlkStAdr_Txt[1], 5, 1);
    autoLay->addWidget(AuswZido_But[1], 5, 3);
    autoLay->setColumnStretch(0, 1);
    rechts->addWidget(autoRahmen);
    m_prot->feld(BlkStZeit_Txt, UniFahrzeitMax, Lesart::Halbe);
    // idClicked fires only on a user's click, so laden calls BlkSt_Opt_Click itself after setting
    // the choice.
    connect(m_automatik, &QButtonGroup::idClicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Block : BlkSt_Opt_Click"), [this] { BlkSt_Opt_Click(); });
    });

    // ---- wait
    auto* warteRahmen = new QGroupBox(QStringLiteral("Wartezeit"), this);
    auto* warteLay = new QHBoxLayout(warteRahmen);
    WartezeitTxt = Uni_Zahlfeld(this, "WartezeitTxt", 5, true);
    warteLay->addWidget(Uni_Umbrechend(QStringLiteral(
                            "Wartezeit bis die Lok losfährt, nachdem das Ausfahrsignal \"grün\" zeigt:")),
                        1);
    warteLay->addWidget(WartezeitTxt);
    warteLay->addWidget(new QLabel(QStringLiteral("s")));
    rechts->addWidget(warteRahmen);
    m_prot->feld(WartezeitTxt, UniWartezeitMax, Lesart::Halbe);

    // ---- switch-off accessory
    auto* abRahmen =
        new QGroupBox(QStringLiteral("Abschaltung der Automatik durch einen Magnetartikel:"), this);
    auto* abLay = new QGridLayout(abRahmen);
    AutoAbschaltChk = new QCheckBox(
        QStringLiteral("Die Automatikfunktion soll durch eine Magnetartikeladresse abschaltbar sein"),
        abRahmen);
    AutoAbschaltChk->setObjectName(QStringLiteral("AutoAbschaltChk"));
    AbschaltMag_Txt = Uni_Zahlfeld(this, "AbschaltMag_Txt", 4, false);
    abLay->addWidget(AutoAbschaltChk, 0, 0, 1, 2);
    abLay->addWidget(new QLabel(QStringLiteral("verwendete Magnetartikeladresse:")), 1, 0);
    abLay->addWidget(AbschaltMag_Txt, 1, 1);
    abLay->setColumnStretch(0, 1);
    rechts->addWidget(abRahmen);
    m_prot->feld(AbschaltMag_Txt, UniMagAdrMax);
    connect(AutoAbschaltChk, &QCheckBox::clicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Block : AutoAbschaltChk_Click"), [this] { AutoAbschaltChk_Click(); });
    });

    // ---- manager hand-over
    EinAusFrame = new QGroupBox(this);
    EinAusFrame->setObjectName(QStringLiteral("EinAusFrame"));
    auto* eaLay = new QHBoxLayout(EinAusFrame);
    eaLay->addWidget(Uni_Umbrechend(QStringLiteral("Blockabschnitte, Fahrstraßen und Loklisten editieren:")),
                     1);
    EinAus_But = new QPushButton(EinAusFrame);
    EinAus_But->setObjectName(QStringLiteral("EinAus_But"));
    eaLay->addWidget(EinAus_But);
    rechts->addWidget(EinAusFrame);
    rechts->addStretch();
    handler(this, EinAus_But, "EinAus_But_Click", [this] { EinAus_But_Click(); });

    // ---- buttons
    Opt_But = new QPushButton(QStringLiteral("Grundeinstellungen"), this);
    Opt_But->setObjectName(QStringLiteral("Opt_But"));
    Abbruch_But = new QPushButton(QStringLiteral("abbrechen"), this);
    Abbruch_But->setObjectName(QStringLiteral("Abbruch_But"));
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Opt_But);
    knoepfe->addStretch();
    knoepfe->addWidget(Abbruch_But);
    knoepfe->addWidget(OK_But);
    haupt->addLayout(knoepfe);
    handler(this, Opt_But, "Opt_But_Click", [this] { Opt_But_Click(); });
    handler(this, Abbruch_But, "Abbruch_But_Click", [this] { Abbruch_But_Click(); });
    handler(this, OK_But, "OK_But_Click", [this] { OK_But_Click(); });

    // Form_Activate runs first, so the caption, label and hidden boxes match the cell's mode
    // before its values are loaded.
    m_prot->laden = [this] {
        abgesichert(QStringLiteral("Uni_Block : Form_Activate"), [this] {
            Form_Activate();
            laden();
        });
    };
    // Cancelling through the protocol goes through the same path as the abbrechen button, so
    // DlgStatus and the window position are handled alike.
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    Pick_Escape_binden(m_prot, m_pick);
}

Uni_Block* Uni_Block::instanz() {
    // Created once, under the dialogs' common parent window.
    if (!g_block) g_block = new Uni_Block(Dialog_Elternfenster());
    return g_block;
}

bool Uni_Block::event(QEvent* e) {
    // The caption and the manager frame follow the mode at every activation;
    // the values only at an opening (the protocol's `laden`).
    if (e->type() == QEvent::WindowActivate && isVisible())
        abgesichert(QStringLiteral("Uni_Block : Form_Activate"), [this] { Form_Activate(); });
    return QDialog::event(e);
}

// False only for an exit manager, whose previous-block box is hidden. Validation and writing both
// receive this flag, so they ignore that box.
bool Uni_Block::mitVorherBlock() const {
    return Zelle(m_x, m_y).BETR != FktUniAusf;
}

void Uni_Block::Form_Activate() {
    FEHLER_ORT("Uni_Block : Form_Activate");
    const XYZelle& z = Zelle(m_x, m_y);
    const int betr = z.BETR;
    const bool einf = betr == FktUniEinfBlock || betr == FktUniEinfBhf;
    const bool ausf = betr == FktUniAusf;
    // A block pasted without its controller's main cell runs no manager.
    EinAusFrame->setVisible((einf || ausf) && z.SenX >= 1 && z.SenY >= 1);
    if (einf) {
        EinAusFrame->setTitle(QStringLiteral("Einfahrmanager konfigurieren:"));
        EinAus_But->setText(QStringLiteral("Einfahrmanager"));
    } else if (ausf) {
        EinAusFrame->setTitle(QStringLiteral("Ausfahrmanager konfigurieren:"));
        EinAus_But->setText(QStringLiteral("Ausfahrmanager"));
    }
    // An exit manager picks its previous block itself, so the label explains this instead of
    // asking for an address.
    BlkautoLbl->setText(
        ausf ? QStringLiteral("Der Ausfahrmanager wählt den vorherigen Block automatisch. aus!")
             : QStringLiteral("vorheriger Block (Universalsteuerung) :"));
    BlkautoLbl->setMinimumWidth(TwipsZuPixel(ausf ? BlkautoLblBreiteAusf : BlkautoLblBreite));
    // Hidden only, not cleared: whatever the box holds still goes into eingabe.
    AuswZido_But[1]->setVisible(!ausf);
    BlkStAdr_Txt[1]->setVisible(!ausf);
    m_prot->setTitel(Uni_Block_Titel(betr, m_x, m_y));
}

void Uni_Block::laden() {
    const UniBlockEingabe e = Uni_Block_laden(m_x, m_y);
    // The group is cleared first, so a stored choice of -1 leaves no option checked rather than
    // the previous cell's choice.
    Optionen_abwaehlen(m_automatik);
    if (e.automatik >= 0) BlkSt_Opt[e.automatik]->setChecked(true);
    BlkStZeit_Txt->setText(e.fahrzeit);
    BlkStAdr_Txt[0]->setText(e.quelle[0]);
    BlkStAdr_Txt[1]->setText(e.quelle[1]);
    SigAdrTxt->setText(e.sigAdr);
    SigAdr2Txt->setText(e.sigAdr2);
    SigAdr3Txt->setText(e.sigAdr3);
    BlkZidADr_Chk->setChecked(e.melden);
    BlkZidADr_Txt->setText(e.meldeAdr);
    Optionen_abwaehlen(m_meldeart);
    if (e.meldeart >= 0) ZIDOOpt[e.meldeart]->setChecked(true);
    WartezeitTxt->setText(e.wartezeit);
    AutoAbschaltChk->setChecked(e.abschalten);
    AbschaltMag_Txt->setText(e.abschaltMag);
    // Programmatic setChecked emits no clicked signal, so the enabled states are derived from the
    // loaded values here, in the same way a click would derive them.
    BlkSt_Opt_Click();
    BlkZidADr_Chk_Click();
    AutoAbschaltChk_Click();
}

UniBlockEingabe Uni_Block::eingabe() const {
    UniBlockEingabe e;
    // -1 when no option is checked, matching what laden accepts.
    e.automatik = m_automatik->checkedId();
    e.fahrzeit = BlkStZeit_Txt->text();
    e.quelle[0] = BlkStAdr_Txt[0]->text();
    e.quelle[1] = BlkStAdr_Txt[1]->text();
    e.sigAdr = SigAdrTxt->text();
    e.sigAdr2 = SigAdr2Txt->text();
    e.sigAdr3 = SigAdr3Txt->text();
    e.melden = BlkZidADr_Chk->isChecked();
    e.meldeAdr = BlkZidADr_Txt->text();
    e.meldeart = m_meldeart->checkedId();
    e.wartezeit = WartezeitTxt->text();
    e.abschalten = AutoAbschaltChk->isChecked();
    e.abschaltMag = AbschaltMag_Txt->text();
    return e;
}

// Example: id 1 enables only the previous-block box and its pick button; id 2 enables the receiver
// box, the travel time and that box's button; id 0 or -1 disables all five. The protocol check
// then runs again because the set of enabled boxes changed.
void Uni_Block::BlkSt_Opt_Click() {
    const int opt = m_automatik->checkedId();
    BlkStAdr_Txt[1]->setEnabled(opt == 1);
    AuswZido_But[1]->setEnabled(opt == 1);
    BlkStAdr_Txt[0]->setEnabled(opt == 2);
    BlkStZeit_Txt->setEnabled(opt == 2);
    AuswZido_But[0]->setEnabled(opt == 2);
    m_prot->pruefen();
}

// With reports off, the address and both report types are disabled, but their contents are kept.
void Uni_Block::BlkZidADr_Chk_Click() {
    const bool an = BlkZidADr_Chk->isChecked();
    BlkZidADr_Txt->setEnabled(an);
    ZIDOOpt[0]->setEnabled(an);
    ZIDOOpt[1]->setEnabled(an);
    m_prot->pruefen();
}

void Uni_Block::AutoAbschaltChk_Click() {
    AbschaltMag_Txt->setEnabled(AutoAbschaltChk->isChecked());
    m_prot->pruefen();
}

// Index 0 to 2 follows the signal boxes in the constructor. Any other index does nothing.
void Uni_Block::Ausw_But_Click(int index) {
    QLineEdit* const felder[3] = {SigAdrTxt, SigAdr2Txt, SigAdr3Txt};
    if (index < 0 || index > 2) return;
    Adresse_picken(this, felder[index], m_pick, Signaladr_Maus_Ausw);
}

void Uni_Block::AuswZido_But_Click(int index) {
    if (index < 0 || index > 1) return;
    // One pick at a time: a second would wait behind the first for ever.
    if (PlanAuswahl_laeuft()) return;
    // Set while the receiver pick waits, so hideEvent can abort it.
    m_pick = true;
    // Resets m_pick on each way out of this method, including the early return after the wait.
    struct Ende {
        bool& l;
        ~Ende() { l = false; }
    } ende{m_pick};
    // Lets the code notice, after the wait, that the dialog was deleted meanwhile.
    QPointer<Uni_Block> selbst(this);
    // Empty when the user gives up the pick, and the box then keeps its text.
    const std::optional<int> adr = Uni_Empfaenger_Maus_Ausw();
    // A dialog closed meanwhile takes no answer; giving up leaves the box.
    if (!selbst || !isVisible() || !adr) return;
    BlkStAdr_Txt[index]->setText(QString::number(*adr));
}

void Uni_Block::EinAus_But_Click() {
    // The manager window takes over; this dialog waits hidden with what the
    // user typed, and its caller keeps waiting.
    const bool ausf = Zelle(m_x, m_y).BETR == FktUniAusf;
    // The position is saved before the dialog hides, so the next opening uses it.
    m_prot->positionMerken();
    // True only for the duration of hide(), so hideEvent keeps the basic-settings window open
    // during this hand-over.
    m_uebergabe = true;
    hide();
    m_uebergabe = false;
    // An exit manager opens the exit side of the manager window; both entry modes open the entry
    // side.
    const auto seite = ausf ? UniManagerSeite::Ausfahrt : UniManagerSeite::Einfahrt;
    Uni_Manager_Fst::zeigen(seite, m_x, m_y);
    Dlg_uebergeben(this, Uni_Manager_Fst::instanz(seite));
}

void Uni_Block::Opt_But_Click() {
    // Shown for the dialog's own cell, not for the current plan cell.
    Uni_Grundeinst::zeigen(m_x, m_y);
}

void Uni_Block::OK_But_Click() {
    // The protocol's range check runs first; mitVorherBlock decides whether the previous-block box
    // counts for Uni_Block_gueltig.
    if (!m_prot->pruefen() || !Uni_Block_gueltig(eingabe(), mitVorherBlock())) return;
    // The boxes are read before hide, because hideEvent may close other windows and the values
    // must come from the dialog as it stood.
    const UniBlockEingabe e = eingabe();
    const bool vorher = mitVorherBlock();
    // DlgStatus stays DlgOK while the values are written and becomes DlgZu only afterwards.
    DlgStatus = DlgOK;
    m_prot->positionMerken();
    hide();
    Uni_Block_schreiben(e, m_x, m_y, vorher);
    DlgStatus = DlgZu;
}

// Nothing is written: the typed values stay in the boxes until the next `laden`.
void Uni_Block::Abbruch_But_Click() {
    DlgStatus = DlgZu;
    m_prot->positionMerken();
    hide();
}

void Uni_Block::hideEvent(QHideEvent* e) {
    // A hidden dialog takes no answer: its pick ends. The basic settings of
    // its controller close with the dialog's end, not while it only hands
    // over to a manager window and waits for it with what was typed.
    if (m_pick) PlanAuswahl_aufgeben();
    if (!m_uebergabe) Uni_Grundeinst_schliessen();
    QDialog::hideEvent(e);
}

// The cell is set before binding and showing, so both Form_Activate and `laden` read the new cell.
void Uni_Block_oeffnen(int x, int y) {
    Uni_Block* d = Uni_Block::instanz();
    d->setZelle(x, y);
    Modulfenster_binden(d, x, y);
    Dlg_zeigen_und_warten(d);
}

void Uni_Block_oeffnen() {
    // Opens the dialog for the current module cell.
    Uni_Block_oeffnen(AktModulX, AktModulY);
}
