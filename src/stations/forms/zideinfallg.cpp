/*
 * Builds the general entry manager window on top of the shared manager window. It adds the
 * previous block's exit and entry signal addresses, a locomotive list beside each track's route
 * list, and, on the bypass tab, a magnet article address, a virtual address and a bypass
 * locomotive list. Loading and storing go through EinfAllg_laden and EinfAllg_schreiben, while
 * zeigen and eingabe extend the base versions with these fields. UmfahrChk_Click keeps the bypass
 * fields shown, enabled and filled in step with the box, and a single window kept in g_fenster is
 * reused by Zid_Einf_allg_oeffnen.
 */
#include "stations/forms/zideinfallg.h"

#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/helpers.h"
#include "stations/forms/loklisteaendern.h"
#include "stations/lokliste.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// QPointer becomes null if the window is destroyed, so instanz builds a new one then.
QPointer<Zid_Einf_allg> g_fenster;
// Text written into both bypass address boxes while the bypass is off.
const QString Strich = QStringLiteral("-");
} // namespace

Zid_Einf_allg::Zid_Einf_allg(QWidget* parent)
    : Zid_Manager_allg("Zid_Einf_allg", QStringLiteral("Einfahrmanger allgemein"),
                       QStringLiteral("#Kapitel_3_6"), parent) {
    const QString auswahl = QStringLiteral("Auswahl per Maus im Gleisplan:");
    SigAdr2Txt = zahlFeld(this, QStringLiteral("SigAdr2Txt"), ManagerAdrMax);
    SigAdr3Txt = zahlFeld(this, QStringLiteral("SigAdr3Txt"), ManagerAdrMax);
    kopfRaster()->addWidget(
        adressRahmen(QStringLiteral("Ausfahrtsignal des vorherigen Blockees"),
                     QStringLiteral("Ausfahrtssignal des vorherigen Blockes, das beim "
                                    "Eintreffen des Zuges im Block auf 'rot' geschaltet wird."),
                     SigAdr2Txt, Ausw_But[1], QStringLiteral("Ausw_But(1)"), auswahl),
        1, 0);
    kopfRaster()->addWidget(
        adressRahmen(QStringLiteral("Einfahrtsignal des vorherigen Blocks"),
                     QStringLiteral("Einfahrtssignal des vorherigen Blockes, das beim "
                                    "Eintreffen des Zuges im Block auf 'grün' geschaltet wird."),
                     SigAdr3Txt, Ausw_But[2], QStringLiteral("Ausw_But(2)"), auswahl),
        1, 1);
    // Buttons 1 and 2 pick the signals for SigAdr2Txt and SigAdr3Txt (see auswFeld); the base
    // window wires button 0.
    for (int i = 1; i <= 2; ++i)
        handler(Ausw_But[i], QStringLiteral("Ausw_But_Click"), [this, i] { Ausw_But_Click(i); });

    // Tab k holds track index k-1; its route frame and locomotive list take columns 1 and 2, each
    // spanning two rows beside the base window's module and delete frames.
    for (int k = 1; k <= BhfGleisMax; ++k) {
        const int i = k - 1;
        gleisRaster(k)->addWidget(
            routenRahmen(i, QStringLiteral("Fahrstraße vom Einfahrts- manager ins Bahnhofsgleis:")), 0, 1, 2,
            1);
        gleisRaster(k)->addWidget(lokRahmen(i, QStringLiteral("Lokliste:"),
                                            QStringLiteral("Liste der Loks die das Gleis befahren dürfen:")),
                                  0, 2, 2, 1);
    }

    // The bypass tab's layout is the QVBoxLayout the base window made, so these frames go below
    // UmfahrChk and the closing stretch pushes them up.
    auto* umf = static_cast<QVBoxLayout*>(umfahrSeite()->layout());
    UmfMagFr = new QGroupBox(QStringLiteral("Umfahrgleis per Magnetartikelbefehl steuern:"), umfahrSeite());
    UmfMagFr->setObjectName(QStringLiteral("UmfMagFr"));
    auto* magLay = new QGridLayout(UmfMagFr);
    MagAdrTxt = zahlFeld(UmfMagFr, QStringLiteral("MagAdrTxt"), ManagerAdrMax);
    magLay->addWidget(new QLabel(QStringLiteral("Magnetartikeladresse")), 0, 0);
    magLay->addWidget(MagAdrTxt, 0, 1);
    magLay->addWidget(new QLabel(QStringLiteral("grün = Alle Züge benutzen das Umfahrgleis")), 1, 0, 1, 3);
    magLay->addWidget(
        new QLabel(QStringLiteral("rot = nur die Züge aus der Lokliste benutzen das Umfahrgleis")), 2, 0, 1,
        3);
    magLay->setColumnStretch(2, 1);
    umf->addWidget(UmfMagFr);
    UmfvirtAdrFr = new QGroupBox(QStringLiteral("virtuelle ZIDO Adresse:"), umfahrSeite());
    UmfvirtAdrFr->setObjectName(QStringLiteral("UmfvirtAdrFr"));
    auto* virtLay = new QGridLayout(UmfvirtAdrFr);
    ZIDAdrTxt = zahlFeld(UmfvirtAdrFr, QStringLiteral("ZIDAdrTxt"), ManagerVirtAdrMax);
    auto* virtText =
        new QLabel(QStringLiteral("mit der das Umfahrgleis gemeldet wird (darf mit keiner realen ZIDO "
                                  "Adresse übereinstimmen):"));
    virtText->setWordWrap(true);
    virtLay->addWidget(virtText, 0, 0);
    virtLay->addWidget(ZIDAdrTxt, 0, 1);
    umf->addWidget(UmfvirtAdrFr);
    // The bypass list uses the slot after the last track, index BhfGleisMax, so lokRahmen and the
    // list handlers serve it like a track.
    UmfLokListFr =
        lokRahmen(BhfGleisMax, QStringLiteral("Liste der Loks die das Umfahrgleis befahren:"), QString());
    UmfLokListFr->setObjectName(QStringLiteral("UmfLokListFr"));
    umf->addWidget(UmfLokListFr);
    umf->addStretch();
    // The direct call afterwards sets the starting state, because the box starts unchecked and no
    // toggle fires for it.
    connect(UmfahrChk, &QCheckBox::toggled, this, [this] {
        abgesichert(m_name + QStringLiteral(" : UmfahrChk_Click"), [this] { UmfahrChk_Click(); });
    });
    UmfahrChk_Click();
}

Zid_Einf_allg* Zid_Einf_allg::instanz() {
    if (!g_fenster) g_fenster = new Zid_Einf_allg(Dialog_Elternfenster());
    return g_fenster;
}

// The label is left out when text is empty, as for the bypass list; the add and delete buttons
// capture index i.
QGroupBox* Zid_Einf_allg::lokRahmen(int i, const QString& titel, const QString& text) {
    auto* rahmen = new QGroupBox(titel, this);
    auto* lay = new QGridLayout(rahmen);
    if (!text.isEmpty()) {
        auto* l = new QLabel(text);
        l->setWordWrap(true);
        lay->addWidget(l, 0, 0, 1, 2);
    }
    LokListe[i] = new QListWidget(rahmen);
    LokListe[i]->setObjectName(QStringLiteral("LokListe(%1)").arg(i));
    LokListe[i]->setMinimumHeight(90);
    lay->addWidget(LokListe[i], 1, 0, 2, 1);
    LokListeAendern_But[i] = new QPushButton(QStringLiteral("Hinzufügen"), rahmen);
    LokListeAendern_But[i]->setObjectName(QStringLiteral("LokListeAendern_But(%1)").arg(i));
    LokListeLoesch_But[i] = new QPushButton(QStringLiteral("Löschen"), rahmen);
    LokListeLoesch_But[i]->setObjectName(QStringLiteral("LokListeLoesch_But(%1)").arg(i));
    lay->addWidget(LokListeAendern_But[i], 1, 1);
    lay->addWidget(LokListeLoesch_But[i], 2, 1, Qt::AlignTop);
    handler(LokListeAendern_But[i], QStringLiteral("LokListeAendern_But_Click"),
            [this, i] { LokListeAendern_But_Click(i); });
    handler(LokListeLoesch_But[i], QStringLiteral("LokListeLoesch_But_Click"),
            [this, i] { LokListeLoesch_But_Click(i); });
    return rahmen;
}

// Index 0 is the block's exit signal and 1 and 2 are the previous block's signals; any other index
// gives null, and Ausw_But_Click then does nothing.
QLineEdit* Zid_Einf_allg::auswFeld(int i) const {
    QLineEdit* const f[3] = {SigAdrTxt, SigAdr2Txt, SigAdr3Txt};
    return i >= 0 && i < 3 ? f[i] : nullptr;
}

ManagerAllgEingabe Zid_Einf_allg::laden(int x, int y) const {
    return EinfAllg_laden(x, y);
}

ManagerOK Zid_Einf_allg::schreiben(int x, int y, const ManagerAllgEingabe& e) {
    return EinfAllg_schreiben(x, y, e);
}

// UmfahrChk_Click is called after setChecked because an unchanged state emits no toggle. With the
// bypass off it leaves the dash and an empty list; with it on, the stored values are filled in
// after it so it cannot overwrite them.
void Zid_Einf_allg::zeigen(const ManagerAllgEingabe& e) {
    Zid_Manager_allg::zeigen(e);
    SigAdr2Txt->setText(e.sigAdr2);
    SigAdr3Txt->setText(e.sigAdr3);
    for (int i = 0; i < BhfGleisMax; ++i)
        listeFuellen(LokListe[i], e.gleis[size_t(i)].lok);
    UmfahrChk->setChecked(e.umfahr);
    UmfahrChk_Click();
    if (e.umfahr) {
        ZIDAdrTxt->setText(e.zidAdr);
        MagAdrTxt->setText(e.magAdr);
        listeFuellen(LokListe[BhfGleisMax], e.umfLok);
    }
    m_prot->pruefen();
}

// The bypass values are read even when the bypass is off; they are then the dash and an empty
// list.
ManagerAllgEingabe Zid_Einf_allg::eingabe() const {
    ManagerAllgEingabe e = Zid_Manager_allg::eingabe();
    e.sigAdr2 = SigAdr2Txt->text();
    e.sigAdr3 = SigAdr3Txt->text();
    for (int i = 0; i < BhfGleisMax; ++i)
        e.gleis[size_t(i)].lok = texte(LokListe[i]);
    e.magAdr = MagAdrTxt->text();
    e.zidAdr = ZIDAdrTxt->text();
    e.umfLok = texte(LokListe[BhfGleisMax]);
    return e;
}

void Zid_Einf_allg::gleisZeigen(int i, const ManagerGleis& g) {
    Zid_Manager_allg::gleisZeigen(i, g);
    listeFuellen(LokListe[i], g.lok);
}

// LokListeOffen is state shared with the locomotive list editor, which is hidden only when marked
// open.
void Zid_Einf_allg::beimSchliessen() {
    if (!LokListeOffen) return;
    LokListeAendern::instanz()->hide();
    LokListeOffen = false;
}

// The fields are disabled as well as hidden because the protocol counts only fields enabled within
// the window, so a switched-off bypass address is not checked. Switching off also wipes the
// entered values; checking the box again does not restore them.
void Zid_Einf_allg::UmfahrChk_Click() {
    const bool an = UmfahrChk->isChecked();
    for (QGroupBox* f : {UmfMagFr, UmfvirtAdrFr, UmfLokListFr})
        f->setVisible(an);
    MagAdrTxt->setEnabled(an);
    ZIDAdrTxt->setEnabled(an);
    LokListe[BhfGleisMax]->setEnabled(an);
    if (!an) {
        MagAdrTxt->setText(Strich);
        ZIDAdrTxt->setText(Strich);
        LokListe[BhfGleisMax]->clear();
    }
    passend();
    m_prot->pruefen();
}

// The locomotive list is cleared here; the base then clears routes and coordinates and removes the
// track from the station at once.
void Zid_Einf_allg::BhfGlClr_But_Click(int i) {
    LokListe[i]->clear();
    Zid_Manager_allg::BhfGlClr_But_Click(i);
}

// The editor's shared target is set before it opens: the list to fill, this module's catalog
// count, and the limit, LokListeUmfahrMax for the bypass list (i == BhfGleisMax) or
// LokListeEmpfaengerMax for a track.
void Zid_Einf_allg::LokListeAendern_But_Click(int i) {
    LokListeZiel = LokListe[i];
    LokListeKatAnz = KatAnz(modulX(), modulY());
    LokListeOhneSender = false;
    LokListeMax = i == BhfGleisMax ? LokListeUmfahrMax : LokListeEmpfaengerMax;
    LokListeAendern::zeigen();
}

// Only a row that is both current and selected is removed; takeItem hands the item over, so it is
// deleted here.
void Zid_Einf_allg::LokListeLoesch_But_Click(int i) {
    QListWidget* l = LokListe[i];
    const int r = l->currentRow();
    if (r < 0 || !l->currentItem()->isSelected()) return;
    delete l->takeItem(r);
}

void Zid_Einf_allg_oeffnen(int x, int y) {
    Zid_Einf_allg::instanz()->oeffnen(x, y);
}
