/*
 * Builds the general exit manager window on the shared Zid_Manager_allg frame: exit-order radio
 * buttons, the link to an entry manager, two signal address boxes per station track for several
 * block sections, and the bypass page. The overrides connect it to the shared frame: laden and
 * schreiben pass straight to AusfAllg_laden and AusfAllg_schreiben, zeigen copies a
 * ManagerAllgEingabe into the widgets, eingabe reads it back and vorOK checks it. The link box and
 * the block-sections box exclude each other: ticking the link unticks and locks several block
 * sections, and ticking several block sections disables the link frame. The protocol's zaehlt
 * predicate counts the track and bypass boxes only while their box is ticked, and each checkbox
 * handler ends with m_prot->pruefen. One window is kept in g_fenster and reused.
 */
#include "stations/forms/zidausfallg.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/globals.h"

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
// A QPointer becomes null once the window is destroyed, so instanz then builds a new one.
QPointer<Zid_Ausf_allg> g_fenster;
// Text written into an address box that is emptied because its section is switched off;
// BhfGlClr_But_Click empties to "" instead.
const QString Strich = QStringLiteral("-");
const QString PerMaus = QStringLiteral("per Maus im Gleisplan:");
const QString ZumManager = QStringLiteral("Fahrstraße vom Bahnhofsgleis zum Ausfahrmanager :");
} // namespace

// All widgets are built before the two click handlers at the end run, since those handlers touch
// every frame and box.
Zid_Ausf_allg::Zid_Ausf_allg(QWidget* parent)
    : Zid_Manager_allg("Zid_Ausf_allg", QStringLiteral("Ausfahrmanger allgemein"),
                       QStringLiteral("#Kapitel_3_7"), parent) {
    auto* ausf = new QGroupBox(QStringLiteral("Ausfahrten aus dem Bahnhof"), this);
    auto* ausfLay = new QVBoxLayout(ausf);
    m_ausfmod = new QButtonGroup(this);
    // The button id is the array index, so checkedId gives 0 for cyclic, 1 for random and -1 when
    // none is checked, which vorOK turns away.
    const char* const arten[2] = {"Gleise zyklisch nacheinander", "zufällige Ausfahrt"};
    for (int i = 0; i < 2; ++i) {
        AusfmodOpt[i] = new QRadioButton(QString::fromUtf8(arten[i]), ausf);
        AusfmodOpt[i]->setObjectName(QStringLiteral("AusfmodOpt(%1)").arg(i));
        m_ausfmod->addButton(AusfmodOpt[i], i);
        ausfLay->addWidget(AusfmodOpt[i]);
    }
    kopfRaster()->addWidget(ausf, 1, 0);

    VerkEinfFr = new QGroupBox(QStringLiteral("Verknüpfung mit dem Einfahrmanager:"), this);
    VerkEinfFr->setObjectName(QStringLiteral("VerkEinfFr"));
    auto* verkLay = new QGridLayout(VerkEinfFr);
    VerkEinfChk = new QCheckBox(QStringLiteral("Verknüpfung mit dem Einfahrmanager aktivieren"), VerkEinfFr);
    VerkEinfChk->setObjectName(QStringLiteral("VerkEinfChk"));
    VerkEinfLbl1 = new QLabel(QStringLiteral("Blockstrecke für dieses Einfahrgleis:"), VerkEinfFr);
    VerkEinfLbl1->setObjectName(QStringLiteral("VerkEinfLbl1"));
    VerkEinfLbl = new QLabel(Strich, VerkEinfFr);
    VerkEinfLbl->setObjectName(QStringLiteral("VerkEinfLbl"));
    VerkEinfLbl2 = new QLabel(QStringLiteral("Auswahl per Maus im Gleisplan:"), VerkEinfFr);
    VerkEinfLbl2->setObjectName(QStringLiteral("VerkEinfLbl2"));
    VerkEinfBut = new QPushButton(QStringLiteral("Auswählen"), VerkEinfFr);
    VerkEinfBut->setObjectName(QStringLiteral("VerkEinfBut"));
    verkLay->addWidget(VerkEinfChk, 0, 0, 1, 3);
    verkLay->addWidget(VerkEinfLbl1, 1, 0);
    verkLay->addWidget(VerkEinfLbl, 1, 1);
    verkLay->addWidget(VerkEinfLbl2, 2, 0);
    verkLay->addWidget(VerkEinfBut, 2, 1);
    kopfRaster()->addWidget(VerkEinfFr, 1, 1);

    MultiBlockChk = new QCheckBox(QStringLiteral("Mehrer Blockabschnitte in den Bahnhofsgleisen"), this);
    MultiBlockChk->setObjectName(QStringLiteral("MultiBlockChk"));
    kopfRaster()->addWidget(MultiBlockChk, 2, 0);
    SchaltfktBut = new QPushButton(QStringLiteral("zusätzl. Schaltfkten."), this);
    SchaltfktBut->setObjectName(QStringLiteral("SchaltfktBut"));
    kopfRaster()->addWidget(SchaltfktBut, 2, 1, Qt::AlignRight);

    // The slot after the last track, index BhfGleisMax, holds the HALT route list; zeigen and
    // eingabe use FSListe[BhfGleisMax] for it.
    auto* halt =
        routenRahmen(BhfGleisMax, QStringLiteral("Fahrstr.um alle Bahnhofsgleise auf HALT zu setzen:"));
    halt->setTitle(QStringLiteral("Signale Bahnhofsgleise \"HALT\":"));
    kopfRaster()->addWidget(halt, 0, 2, 3, 1);

    // k is the 1-based track row for gleisRaster, i the 0-based array index: track 1 fills
    // GlBlkSig1Txt[0] and GlBlkSig2Txt[0].
    for (int k = 1; k <= BhfGleisMax; ++k) {
        const int i = k - 1;
        gleisRaster(k)->addWidget(routenRahmen(i, ZumManager), 0, 1, 2, 1);
        GlBlkSig1Txt[i] = zahlFeld(this, QStringLiteral("GlBlkSig1Txt(%1)").arg(i), ManagerAdrMax);
        GlBlkSig2Txt[i] = zahlFeld(this, QStringLiteral("GlBlkSig2Txt(%1)").arg(i), ManagerAdrMax);
        GlBlkSig1Fr[i] =
            adressRahmen(QStringLiteral("Ausfahrtsignal des Gleises:"),
                         QStringLiteral("Adresse des Ausfahrtsignals des Gleises."), GlBlkSig1Txt[i],
                         Ausw1Gl_But[i], QStringLiteral("Ausw1Gl_But(%1)").arg(i), PerMaus);
        GlBlkSig1Fr[i]->setObjectName(QStringLiteral("GlBlkSig1Fr(%1)").arg(i));
        GlBlkSig2Fr[i] =
            adressRahmen(QStringLiteral("Einfahrtsignal des Gleises:"),
                         QStringLiteral("Adresse des Einfahrtsignals des Gleises."), GlBlkSig2Txt[i],
                         Ausw2Gl_But[i], QStringLiteral("Ausw2Gl_But(%1)").arg(i), PerMaus);
        GlBlkSig2Fr[i]->setObjectName(QStringLiteral("GlBlkSig2Fr(%1)").arg(i));
        gleisRaster(k)->addWidget(GlBlkSig1Fr[i], 0, 2);
        gleisRaster(k)->addWidget(GlBlkSig2Fr[i], 1, 2);
        // Without a signalPicken hook the pick buttons do nothing; a picked address lands in this
        // track's own box.
        handler(Ausw1Gl_But[i], QStringLiteral("Ausw1Gl_But_Click"), [this, i] {
            if (BhfAutomatik.signalPicken) BhfAutomatik.signalPicken(this, GlBlkSig1Txt[i], m_pick);
        });
        handler(Ausw2Gl_But[i], QStringLiteral("Ausw2Gl_But_Click"), [this, i] {
            if (BhfAutomatik.signalPicken) BhfAutomatik.signalPicken(this, GlBlkSig2Txt[i], m_pick);
        });
    }

    auto* umf = static_cast<QVBoxLayout*>(umfahrSeite()->layout());
    UmfvirtAdrFr =
        new QGroupBox(QStringLiteral("virtuelle ZIDO Adresse für das Umfahrgleis:"), umfahrSeite());
    UmfvirtAdrFr->setObjectName(QStringLiteral("UmfvirtAdrFr"));
    auto* virtLay = new QGridLayout(UmfvirtAdrFr);
    UmfZIDAdrTxt = zahlFeld(UmfvirtAdrFr, QStringLiteral("UmfZIDAdrTxt"), ManagerVirtAdrMax);
    UmfZIDAdrBut = new QPushButton(QStringLiteral("Auswählen"), UmfvirtAdrFr);
    UmfZIDAdrBut->setObjectName(QStringLiteral("UmfZIDAdrBut"));
    virtLay->addWidget(UmfZIDAdrTxt, 0, 0);
    virtLay->addWidget(
        new QLabel(QStringLiteral("zugehörigen Einfahrmanager per Maus im Gleisplan auswählen:")), 0, 1,
        Qt::AlignRight);
    virtLay->addWidget(UmfZIDAdrBut, 0, 2);
    virtLay->setColumnStretch(1, 1);
    umf->addWidget(UmfvirtAdrFr);
    UmfMagAdr1Txt = zahlFeld(this, QStringLiteral("UmfMagAdr1Txt"), ManagerAdrMax);
    UmfMagAdr2Txt = zahlFeld(this, QStringLiteral("UmfMagAdr2Txt"), ManagerAdrMax);
    // Ausw_But[1] and Ausw_But[2] share their numbers with auswFeld's table, where 1 is
    // UmfMagAdr1Txt and 2 is UmfMagAdr2Txt.
    UmfMagAdr1Fr = adressRahmen(QStringLiteral("Ausfahrtsignal des Einfahrmanager-Blocks:"),
                                QStringLiteral("Adresse des Ausfahrtsignals des Einfahrmanagers."),
                                UmfMagAdr1Txt, Ausw_But[1], QStringLiteral("Ausw_But(1)"), PerMaus);
    UmfMagAdr1Fr->setObjectName(QStringLiteral("UmfMagAdr1Fr"));
    UmfMagAdr2Fr = adressRahmen(QStringLiteral("Einfahrtsignal des Einfahrmanager-Blocks:"),
                                QStringLiteral("Adresse des Einfahrtsignals des Einfahrmanagers."),
                                UmfMagAdr2Txt, Ausw_But[2], QStringLiteral("Ausw_But(2)"), PerMaus);
    UmfMagAdr2Fr->setObjectName(QStringLiteral("UmfMagAdr2Fr"));
    auto* signale = new QHBoxLayout;
    signale->addWidget(UmfMagAdr1Fr);
    signale->addWidget(UmfMagAdr2Fr);
    umf->addLayout(signale);
    // The BhfUmfIdx slot holds the bypass route list.
    UmfFSFr = routenRahmen(BhfUmfIdx, ZumManager);
    UmfFSFr->setObjectName(QStringLiteral("UmfFSFr"));
    umf->addWidget(UmfFSFr);
    umf->addStretch();

    for (int i = 1; i <= 2; ++i)
        handler(Ausw_But[i], QStringLiteral("Ausw_But_Click"), [this, i] { Ausw_But_Click(i); });
    handler(VerkEinfBut, QStringLiteral("VerkEinfBut_Click"), [this] { VerkEinfBut_Click(); });
    handler(UmfZIDAdrBut, QStringLiteral("UmfZIDAdrBut_Click"), [this] { UmfZIDAdrBut_Click(); });
    handler(SchaltfktBut, QStringLiteral("SchaltfktBut_Click"), [this] { SchaltfktBut_Click(); });
    // Each box's toggled signal runs its handler under abgesichert, labelled with m_name and the
    // handler's name. toggled fires only on a real change, also from setChecked in code.
    auto klick = [this](QCheckBox* c, const char* name, void (Zid_Ausf_allg::*f)()) {
        const QString ort = m_name + QStringLiteral(" : ") + QLatin1String(name);
        connect(c, &QCheckBox::toggled, this,
                [this, ort, f] { abgesichert(ort, [this, f] { (this->*f)(); }); });
    };
    klick(MultiBlockChk, "MultiBlockChk_Click", &Zid_Ausf_allg::MultiBlockChk_Click);
    klick(VerkEinfChk, "VerkEinfChk_Click", &Zid_Ausf_allg::VerkEinfChk_Click);
    klick(UmfahrChk, "UmfahrChk_Click", &Zid_Ausf_allg::UmfahrChk_Click);
    // The track signal boxes count only with several block sections, the
    // bypass boxes only with the bypass.
    m_prot->zaehlt = [this](const QLineEdit* f) {
        for (int i = 0; i < BhfGleisMax; ++i)
            if (f == GlBlkSig1Txt[i] || f == GlBlkSig2Txt[i]) return MultiBlockChk->isChecked();
        if (f == UmfZIDAdrTxt || f == UmfMagAdr1Txt || f == UmfMagAdr2Txt) return UmfahrChk->isChecked();
        // Every other box always counts.
        return true;
    };
    // With both boxes still unticked, this hides and disables the track signal frames, fills their
    // boxes with "-", hides the bypass frames and empties the bypass route list.
    MultiBlockChk_Click();
    UmfahrChk_Click();
}

// Created with Dialog_Elternfenster as parent on first use only.
Zid_Ausf_allg* Zid_Ausf_allg::instanz() {
    if (!g_fenster) g_fenster = new Zid_Ausf_allg(Dialog_Elternfenster());
    return g_fenster;
}

// Maps 0, 1 and 2 to SigAdrTxt, UmfMagAdr1Txt and UmfMagAdr2Txt; any other index, e.g. 3 or -1,
// gives nullptr.
QLineEdit* Zid_Ausf_allg::auswFeld(int i) const {
    QLineEdit* const f[3] = {SigAdrTxt, UmfMagAdr1Txt, UmfMagAdr2Txt};
    return i >= 0 && i < 3 ? f[i] : nullptr;
}

ManagerAllgEingabe Zid_Ausf_allg::laden(int x, int y) const {
    return AusfAllg_laden(x, y);
}

ManagerOK Zid_Ausf_allg::schreiben(int x, int y, const ManagerAllgEingabe& e) {
    return AusfAllg_schreiben(x, y, e);
}

void Zid_Ausf_allg::zeigen(const ManagerAllgEingabe& e) {
    Zid_Manager_allg::zeigen(e);
    MultiBlockChk->setVisible(e.multiBlockSichtbar);
    // All radio buttons are cleared first, so an ausfmod of -1 shows neither order chosen.
    Optionen_abwaehlen(m_ausfmod);
    if (e.ausfmod >= 0) AusfmodOpt[e.ausfmod]->setChecked(true);
    // The link first: checking it would uncheck several block sections.
    VerkEinfX = e.verkX;
    VerkEinfY = e.verkY;
    VerkEinfLbl->setText(ManagerAllg_Koordinaten(e.verkX, e.verkY));
    // The handler is also called by hand, because setChecked emits toggled only when the state
    // changes and the widgets must match it either way.
    VerkEinfChk->setChecked(e.verkEinf);
    VerkEinfChk_Click();
    MultiBlockChk->setChecked(e.multiBlock);
    MultiBlockChk_Click();
    // The signal texts are set after the click handlers, which may have written "-" into them, so
    // the stored values are what shows.
    for (int i = 0; i < BhfGleisMax; ++i) {
        GlBlkSig1Txt[i]->setText(e.gleis[size_t(i)].sig1);
        GlBlkSig2Txt[i]->setText(e.gleis[size_t(i)].sig2);
    }
    listeFuellen(FSListe[BhfGleisMax], e.haltFS);
    UmfahrChk->setChecked(e.umfahr);
    UmfahrChk_Click();
    // With the bypass off, UmfahrChk_Click has already set its boxes to "-" and emptied its route
    // list.
    if (e.umfahr) {
        UmfZIDAdrTxt->setText(e.zidAdr);
        UmfMagAdr1Txt->setText(e.umfMag1);
        UmfMagAdr2Txt->setText(e.umfMag2);
        listeFuellen(FSListe[BhfUmfIdx], e.umfFS);
    }
    // Checked only after every field holds its final value.
    m_prot->pruefen();
}

// Starts from the shared frame's fields and overwrites this window's own. The bypass fields are
// read even with the bypass off, and then carry "-" and an empty route list.
ManagerAllgEingabe Zid_Ausf_allg::eingabe() const {
    ManagerAllgEingabe e = Zid_Manager_allg::eingabe();
    e.ausfmod = m_ausfmod->checkedId();
    e.multiBlock = MultiBlockChk->isChecked();
    e.verkEinf = VerkEinfChk->isChecked();
    e.verkX = VerkEinfX;
    e.verkY = VerkEinfY;
    for (int i = 0; i < BhfGleisMax; ++i) {
        e.gleis[size_t(i)].sig1 = GlBlkSig1Txt[i]->text();
        e.gleis[size_t(i)].sig2 = GlBlkSig2Txt[i]->text();
    }
    e.haltFS = texte(FSListe[BhfGleisMax]);
    e.zidAdr = UmfZIDAdrTxt->text();
    e.umfMag1 = UmfMagAdr1Txt->text();
    e.umfMag2 = UmfMagAdr2Txt->text();
    e.umfFS = texte(FSListe[BhfUmfIdx]);
    return e;
}

bool Zid_Ausf_allg::vorOK(const ManagerAllgEingabe& e) {
    // Only 0 and 1 pass; -1, from no button checked, gets the message.
    if (e.ausfmod == 0 || e.ausfmod == 1) return true;
    // Without an exit order the manager cannot work: nothing is written and
    // the window stays open.
    MsgBox(QStringLiteral("'Ausfahrten aus dem Bahnhof' muss festgelegt werden,\r"
                          " sonst kann der Ausfahrmanager nicht arbeiten!"),
           vbCritical | vbOKOnly, QStringLiteral("Achtung!"));
    return false;
}

// Example: the link points at (3, 5) and cell (3, 5) goes. If the current record links elsewhere,
// the window takes that cell and shows ManagerAllg_Koordinaten of it. If the record still names
// (3, 5), or the link pointed at another cell, nothing changes.
void Zid_Ausf_allg::modulGegangen(int x, int y, const ManagerAllgEingabe& jetzt) {
    // The linked entry manager picked here has gone: the link is the
    // station's again (none when the plan edit took it); the tick stays, and
    // a tick without a picked manager links nothing.
    if (VerkEinfX != x || VerkEinfY != y || (jetzt.verkX == x && jetzt.verkY == y)) return;
    VerkEinfX = jetzt.verkX;
    VerkEinfY = jetzt.verkY;
    VerkEinfLbl->setText(ManagerAllg_Koordinaten(VerkEinfX, VerkEinfY));
}

// Acts on both frames of every track; leeren writes "-" into both boxes, and the texts are
// otherwise kept.
void Zid_Ausf_allg::gleisSignaleSetzen(bool sichtbar, bool aktiv, bool leeren) {
    for (int i = 0; i < BhfGleisMax; ++i) {
        for (QGroupBox* f : {GlBlkSig1Fr[i], GlBlkSig2Fr[i]}) {
            f->setVisible(sichtbar);
            f->setEnabled(aktiv);
        }
        if (leeren) {
            GlBlkSig1Txt[i]->setText(Strich);
            GlBlkSig2Txt[i]->setText(Strich);
        }
    }
}

// Ticked: the link frame is disabled, and the track frames are shown, enabled and keep their
// texts. Unticked: the link is usable again, and the track frames are hidden, disabled and reset
// to "-".
void Zid_Ausf_allg::MultiBlockChk_Click() {
    const bool an = MultiBlockChk->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{VerkEinfFr, VerkEinfChk, VerkEinfLbl1, VerkEinfLbl2})
        w->setEnabled(!an);
    // The pick button also needs the link box ticked.
    VerkEinfBut->setEnabled(!an && VerkEinfChk->isChecked());
    gleisSignaleSetzen(an, an, !an);
    m_prot->pruefen();
}

void Zid_Ausf_allg::VerkEinfChk_Click() {
    const bool an = VerkEinfChk->isChecked();
    VerkEinfBut->setEnabled(an);
    if (an) {
        gleisSignaleSetzen(false, false, true);
        // If the box was ticked, this setChecked runs MultiBlockChk_Click through toggled, which
        // re-enables the link frame; the setEnabled(false) below then locks the box.
        MultiBlockChk->setChecked(false);
        MultiBlockChk->setEnabled(false);
    } else {
        MultiBlockChk->setEnabled(true);
        // The frames are shown only while several block sections stay ticked, but enabled in any
        // case, and their texts are kept.
        gleisSignaleSetzen(MultiBlockChk->isChecked(), true, false);
    }
    m_prot->pruefen();
}

void Zid_Ausf_allg::UmfahrChk_Click() {
    const bool an = UmfahrChk->isChecked();
    for (QGroupBox* f : {UmfvirtAdrFr, UmfMagAdr1Fr, UmfMagAdr2Fr, UmfFSFr})
        f->setVisible(an);
    // Unticking resets the three bypass boxes to "-" and empties the bypass route list, so eingabe
    // returns them in that state.
    if (!an) {
        for (QLineEdit* f : {UmfZIDAdrTxt, UmfMagAdr1Txt, UmfMagAdr2Txt})
            f->setText(Strich);
        FSListe[BhfUmfIdx]->clear();
    }
    passend();
    m_prot->pruefen();
}

void Zid_Ausf_allg::BhfGlClr_But_Click(int i) {
    // Empties both signal boxes of this track before the shared frame handles the rest of the
    // track.
    GlBlkSig1Txt[i]->clear();
    GlBlkSig2Txt[i]->clear();
    Zid_Manager_allg::BhfGlClr_But_Click(i);
}

void Zid_Ausf_allg::VerkEinfBut_Click() {
    // Only a cell that ManagerAllg_Verknuepfbar accepts for this module can be picked; when the
    // pick fails, the previous link and label stay.
    if (!modulPicken([this](int x, int y) { return ManagerAllg_Verknuepfbar(modulX(), modulY(), x, y); }))
        return;
    VerkEinfX = int16_t(MausAuswX);
    VerkEinfY = int16_t(MausAuswY);
    VerkEinfLbl->setText(ManagerAllg_Koordinaten(MausAuswX, MausAuswY));
}

void Zid_Ausf_allg::UmfZIDAdrBut_Click() {
    if (!modulPicken(ManagerAllg_Managermodul)) return;
    // Reads LNCV 120 of the picked entry manager cell; Int_to_Unsig makes the shown number. A 0 is
    // still written into the box, followed by the warning.
    const int16_t adr = Zelle(MausAuswX, MausAuswY).LNCV[120];
    UmfZIDAdrTxt->setText(QString::number(Int_to_Unsig(adr)));
    if (adr == 0)
        MsgBox(QStringLiteral("Beim ausgewählten Einfahrmanager muss noch einer virtuelle Adresse für das "
                              "Umfahrgleis eingetragen werden"),
               vbCritical | vbOKOnly, QStringLiteral("Achtung"));
}

void Zid_Ausf_allg::SchaltfktBut_Click() {
    // Only the second function: LNCV7 is the HALT route's trigger.
    if (BhfAutomatik.zusSchaltOeffnen) BhfAutomatik.zusSchaltOeffnen(modulX(), modulY(), true);
}

void Zid_Ausf_allg_oeffnen(int x, int y) {
    // oeffnen comes from the shared frame and gets the module cell.
    Zid_Ausf_allg::instanz()->oeffnen(x, y);
}
