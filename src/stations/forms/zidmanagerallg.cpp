/*
 * Provides the shared window for a general station manager of one module cell: direction, exit
 * signal, one tab per station track with its block module and route list, and a bypass tab that
 * subclasses fill. Opening binds the window to cell (m_x, m_y), and the protocol's laden hook
 * loads that cell through the virtual laden and shows it. OK collects eingabe, checks it, applies
 * the options and writes through the virtual schreiben. Plan picks run one at a time and set
 * m_pick while they run, so Escape and hiding end them, and the optional hooks in BhfAutomatik are
 * called only when set.
 */
#include "stations/forms/zidmanagerallg.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/okabbruch.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/helpers.h"
#include "base/notifier.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Optional hooks filled elsewhere; every use below tests a hook before calling it, so an unset
// hook just skips that step.
BhfAutomatikAnschluss BhfAutomatik;

namespace {
QLabel* umbrechend(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

// Marks a pick of the window as running until the handler ends.
struct PickLaeuft {
    bool& l;
    explicit PickLaeuft(bool& b) : l(b) { l = true; }
    ~PickLaeuft() { l = false; }
};

// An index below zero or above KATALOG_MAX yields ElementLeer instead of reading outside the
// catalog.
int elementart(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) return ElementLeer;
    return ElementKatalog[size_t(z.ElementIDX)].ElementNr;
}
} // namespace

Zid_Manager_allg::Zid_Manager_allg(const char* name, const QString& titel, const QString& kapitel,
                                   QWidget* parent)
    : QDialog(parent), m_name(QLatin1String(name)) {
    setObjectName(m_name);
    m_prot = new DialogProtokoll(this, kapitel);
    auto* haupt = new QVBoxLayout(this);
    m_kopf = new QGridLayout;
    haupt->addLayout(m_kopf);

    RichtFrame = new QGroupBox(QStringLiteral("Fahrtrichtung für die Automatikfunktion"), this);
    RichtFrame->setObjectName(QStringLiteral("RichtFrame"));
    auto* richtLay = new QVBoxLayout(RichtFrame);
    // Button ids 0 and 1 match ManagerAllgEingabe::richtung, so zeigen can check
    // RichtOpt[richtung] and eingabe can read checkedId directly.
    m_richt = new QButtonGroup(this);
    const char* const richtungen[2] = {"von Sensor 1 nach 2", "von Sensor 2 nach 1"};
    for (int i = 0; i < 2; ++i) {
        RichtOpt[i] = new QRadioButton(QString::fromUtf8(richtungen[i]), RichtFrame);
        RichtOpt[i]->setObjectName(QStringLiteral("RichtOpt(%1)").arg(i));
        m_richt->addButton(RichtOpt[i], i);
        richtLay->addWidget(RichtOpt[i]);
    }
    m_kopf->addWidget(RichtFrame, 0, 0);
    SigAdrTxt = zahlFeld(this, QStringLiteral("SigAdrTxt"), ManagerAdrMax);
    m_kopf->addWidget(
        adressRahmen(QStringLiteral("Ausfahrtsignal des Blockes"),
                     QStringLiteral("Adresse des Ausfahrtsignals vor dem der Zug im Block anhält."),
                     SigAdrTxt, Ausw_But[0], QStringLiteral("Ausw_But(0)"),
                     QStringLiteral("Auswahl per Maus im Gleisplan:")),
        0, 1);

    haupt->addWidget(new QLabel(QStringLiteral("Einstellungen für die Bahnhofsgleise:"), this));
    BhfGlTab = new QTabWidget(this);
    BhfGlTab->setObjectName(QStringLiteral("BhfGlTab"));
    haupt->addWidget(BhfGlTab, 1);
    // The tab labelled k uses index i = k-1 in every per-track array; m_raster[i] lets subclasses
    // add their frames to the same page.
    for (int k = 1; k <= BhfGleisMax; ++k) {
        const int i = k - 1;
        auto* seite = new QWidget;
        seite->setObjectName(QStringLiteral("Gleis%1").arg(k));
        auto* raster = new QGridLayout(seite);
        m_raster[i] = raster;

        auto* modul = new QGroupBox(QStringLiteral("Modul im  Bahnhofsgleis:"), seite);
        auto* modulLay = new QGridLayout(modul);
        modulLay->addWidget(umbrechend(QStringLiteral("Blockstrecke für dieses Einfahrgleis:")), 0, 0, 1, 2);
        BhfGlKoor_Lbl[i] = new QLabel(QStringLiteral("-"), modul);
        BhfGlKoor_Lbl[i]->setObjectName(QStringLiteral("BhfGlKoor_Lbl(%1)").arg(i));
        BhfGl_But[i] = new QPushButton(QStringLiteral("Auswählen"), modul);
        BhfGl_But[i]->setObjectName(QStringLiteral("BhfGl_But(%1)").arg(i));
        modulLay->addWidget(BhfGlKoor_Lbl[i], 1, 0);
        modulLay->addWidget(BhfGl_But[i], 1, 1);
        handler(BhfGl_But[i], QStringLiteral("BhfGl_But_Click"), [this, i] { BhfGl_But_Click(i); });
        raster->addWidget(modul, 0, 0);

        FrClr[i] = new QGroupBox(QStringLiteral("Löschen"), seite);
        FrClr[i]->setObjectName(QStringLiteral("FrClr(%1)").arg(i));
        auto* clrLay = new QHBoxLayout(FrClr[i]);
        auto* clrLbl = new QLabel(QStringLiteral("Bahnhofsgleis "), FrClr[i]);
        clrLbl->setObjectName(QStringLiteral("ClrLbl"));
        BhfGlClr_But[i] = new QPushButton(QStringLiteral("Löschen"), FrClr[i]);
        BhfGlClr_But[i]->setObjectName(QStringLiteral("BhfGlClr_But(%1)").arg(i));
        clrLay->addWidget(clrLbl);
        clrLay->addWidget(BhfGlClr_But[i]);
        handler(BhfGlClr_But[i], QStringLiteral("BhfGlClr_But_Click"), [this, i] { BhfGlClr_But_Click(i); });
        raster->addWidget(FrClr[i], 1, 0);
        // Row 2 stays empty and takes the spare height, which keeps the module and delete frames
        // at the top.
        raster->setRowStretch(2, 1);
        BhfGlTab->addTab(seite, QString::number(k));
    }
    // The bypass tab comes after the track tabs at index BhfGleisMax, which umfahrTabSetzen relies
    // on.
    m_umfSeite = new QWidget;
    m_umfSeite->setObjectName(QStringLiteral("Umf"));
    auto* umfLay = new QVBoxLayout(m_umfSeite);
    UmfahrChk = new QCheckBox(QStringLiteral("Umfahrgleis benutzen"), m_umfSeite);
    UmfahrChk->setObjectName(QStringLiteral("UmfahrChk"));
    umfLay->addWidget(UmfahrChk);
    BhfGlTab->addTab(m_umfSeite, QStringLiteral("Umf"));
    // A switched-off tab cannot be opened, not even by the keyboard.
    connect(BhfGlTab, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && !BhfGlTab->isTabEnabled(i)) BhfGlTab->setCurrentIndex(0);
    });

    Opt_But = new QPushButton(QStringLiteral("Optionen"), this);
    Opt_But->setObjectName(QStringLiteral("Opt_But"));
    OkAbbruch_Knoepfe(this, OK_But, Abbruch_But);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Opt_But);
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_But);
    haupt->addLayout(knoepfe);
    handler(Opt_But, QStringLiteral("Opt_But_Click"), [this] { Opt_But_Click(); });
    handler(OK_But, QStringLiteral("OK_But_Click"), [this] { OK_But_Click(); });
    handler(Abbruch_But, QStringLiteral("Abbruch_But_Click"), [this] { Abbruch_But_Click(); });
    handler(Ausw_But[0], QStringLiteral("Ausw_But_Click"), [this] { Ausw_But_Click(0); });

    // A protocol load reruns Form_Activate under abgesichert, a protocol cancel acts like the
    // cancel button, and Escape first ends a running pick, returning true to mark the key as used.
    m_prot->laden = [this] {
        abgesichert(m_name + QStringLiteral(" : Form_Activate"), [this] { Form_Activate(); });
    };
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    m_prot->escape = [this] {
        if (!m_pick) return false;
        PlanAuswahl_aufgeben();
        return true;
    };
    // Boxes on every tab count; a disabled one is not used.
    m_prot->zaehlt = [this](const QLineEdit* f) { return f->isEnabledTo(this); };
    m_prot->setTitel(titel);
    // Every module replaced on the plan reaches zelleAbgeloest, which ignores it unless this
    // window is shown and still bound to its module.
    connect(&notifier(), &Notifier::modulAbgeloest, this, &Zid_Manager_allg::zelleAbgeloest);
}

// BhfGlX/BhfGlY hold the track shown and m_bhfGlX/m_bhfGlY the track as last loaded, and a pick
// changes only the first pair. Example: track 1 loaded as (4,2) and left alone; if the station now
// reports (0,0), tab 1 shows (0,0) and that track's route list.
void Zid_Manager_allg::zelleAbgeloest(int x, int y) {
    // A window ending with its own module writes nothing anyway.
    if (!isVisible() || !Modulfenster_gilt(this)) return;
    const ManagerAllgEingabe jetzt = laden(m_x, m_y);
    // A track picked on the plan holds that module only: once it has gone
    // or another stands there, the track shows what the station has now, as
    // if the pick had not been made. A track as the station had it follows
    // the station: the plan edit may have taken it out. A track the station
    // still has there stays as the user left it.
    for (int i = 0; i < BhfGleisMax; ++i) {
        const ManagerGleis& g = jetzt.gleis[size_t(i)];
        if (g.x == BhfGlX[i] && g.y == BhfGlY[i]) continue;
        const bool desBahnhofs = BhfGlX[i] == m_bhfGlX[i] && BhfGlY[i] == m_bhfGlY[i];
        if (desBahnhofs || (BhfGlX[i] == x && BhfGlY[i] == y)) gleisZeigen(i, g);
    }
    modulGegangen(x, y, jetzt);
}

// Both the shown and the station copy are set, so the track counts as the station's again, and its
// route list is refilled.
void Zid_Manager_allg::gleisZeigen(int i, const ManagerGleis& g) {
    BhfGlX[i] = m_bhfGlX[i] = g.x;
    BhfGlY[i] = m_bhfGlY[i] = g.y;
    BhfGlKoor_Lbl[i]->setText(ManagerAllg_Koordinaten(g.x, g.y));
    listeFuellen(FSListe[i], g.fs);
}

// Each click runs under abgesichert with the place "window : handler" for error reports.
void Zid_Manager_allg::handler(QPushButton* b, const QString& name, std::function<void()> f) {
    const QString ort = m_name + QStringLiteral(" : ") + name;
    connect(b, &QPushButton::clicked, this, [ort, f] { abgesichert(ort, f); });
}

// The box holds at most four characters and is registered with the protocol under the limit
// grenze, which pruefen then checks.
QLineEdit* Zid_Manager_allg::zahlFeld(QWidget* eltern, const QString& name, int grenze) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(name);
    f->setMaxLength(4);
    f->setAlignment(Qt::AlignCenter);
    f->setFixedWidth(60);
    m_prot->feld(f, grenze);
    return f;
}

// knopf is a reference so that the caller's slot, such as Ausw_But[0], receives the new button;
// the field is moved into the frame.
QGroupBox* Zid_Manager_allg::adressRahmen(const QString& titel, const QString& text, QLineEdit* feld,
                                          QPushButton*& knopf, const QString& knopfName,
                                          const QString& auswahlText) {
    auto* rahmen = new QGroupBox(titel, this);
    auto* lay = new QGridLayout(rahmen);
    if (!text.isEmpty()) lay->addWidget(umbrechend(text), 0, 0, 1, 3);
    feld->setParent(rahmen);
    lay->addWidget(feld, 1, 0);
    lay->addWidget(new QLabel(auswahlText), 1, 1, Qt::AlignRight);
    knopf = new QPushButton(QStringLiteral("Auswählen"), rahmen);
    knopf->setObjectName(knopfName);
    lay->addWidget(knopf, 1, 2);
    lay->setColumnStretch(1, 1);
    return rahmen;
}

QGroupBox* Zid_Manager_allg::routenRahmen(int i, const QString& text) {
    auto* rahmen = new QGroupBox(QStringLiteral("Fahrstraße:"), this);
    auto* lay = new QGridLayout(rahmen);
    lay->addWidget(umbrechend(text), 0, 0, 1, 2);
    FSListe[i] = new QListWidget(rahmen);
    FSListe[i]->setObjectName(QStringLiteral("FSListe(%1)").arg(i));
    FSListe[i]->setMinimumHeight(90);
    FSListe[i]->setMaximumHeight(180);
    lay->addWidget(FSListe[i], 1, 0, 2, 1);
    FsAendern_But[i] = new QPushButton(QStringLiteral("Hinzufügen"), rahmen);
    FsAendern_But[i]->setObjectName(QStringLiteral("FsAendern_But(%1)").arg(i));
    FsLoesch_But[i] = new QPushButton(QStringLiteral("Löschen"), rahmen);
    FsLoesch_But[i]->setObjectName(QStringLiteral("FsLoesch_But(%1)").arg(i));
    lay->addWidget(FsAendern_But[i], 1, 1);
    lay->addWidget(FsLoesch_But[i], 2, 1, Qt::AlignTop);
    handler(FsAendern_But[i], QStringLiteral("FsAendern_But_Click"), [this, i] { FsAendern_But_Click(i); });
    handler(FsLoesch_But[i], QStringLiteral("FsLoesch_But_Click"), [this, i] { FsLoesch_But_Click(i); });
    return rahmen;
}

void Zid_Manager_allg::listeFuellen(QListWidget* l, const QStringList& t) {
    l->clear();
    l->addItems(t);
}

QStringList Zid_Manager_allg::texte(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Index BhfGleisMax is the bypass tab; switching it off while it is open moves to the first tab.
void Zid_Manager_allg::umfahrTabSetzen(bool an) {
    BhfGlTab->setTabEnabled(BhfGleisMax, an);
    if (!an && BhfGlTab->currentIndex() == BhfGleisMax) BhfGlTab->setCurrentIndex(0);
}

// The window grows to its size hint but never shrinks.
void Zid_Manager_allg::passend() {
    resize(size().expandedTo(sizeHint()));
}

// The cell is stored before showing because loading on show reads m_x and m_y.
void Zid_Manager_allg::oeffnen(int x, int y) {
    m_x = x;
    m_y = y;
    Modulfenster_binden(this, x, y);
    Dlg_zeigen_und_warten(this);
}

// Runs on each show through the protocol's laden hook, so every opening reloads the cell and
// starts on the first tab.
void Zid_Manager_allg::Form_Activate() {
    zeigen(laden(m_x, m_y));
    BhfGlTab->setCurrentIndex(0);
    passend();
}

// All options are cleared first, so a negative richtung leaves none checked and eingabe then reads
// -1.
void Zid_Manager_allg::zeigen(const ManagerAllgEingabe& e) {
    Optionen_abwaehlen(m_richt);
    if (e.richtung >= 0) RichtOpt[e.richtung]->setChecked(true);
    SigAdrTxt->setText(e.sigAdr);
    for (int i = 0; i < BhfGleisMax; ++i) {
        const ManagerGleis& g = e.gleis[size_t(i)];
        BhfGlX[i] = m_bhfGlX[i] = g.x;
        BhfGlY[i] = m_bhfGlY[i] = g.y;
        BhfGlKoor_Lbl[i]->setText(ManagerAllg_Koordinaten(g.x, g.y));
        listeFuellen(FSListe[i], g.fs);
    }
    umfahrTabSetzen(e.umfahrTab);
}

ManagerAllgEingabe Zid_Manager_allg::eingabe() const {
    ManagerAllgEingabe e;
    e.richtung = m_richt->checkedId();
    e.sigAdr = SigAdrTxt->text();
    for (int i = 0; i < BhfGleisMax; ++i) {
        ManagerGleis& g = e.gleis[size_t(i)];
        g.x = BhfGlX[i];
        g.y = BhfGlY[i];
        g.fs = texte(FSListe[i]);
    }
    e.umfahr = UmfahrChk->isChecked();
    return e;
}

void Zid_Manager_allg::OK_But_Click() {
    // Its module has gone: no station is made for it, no box asks about it.
    if (!Modulfenster_gilt(this)) return;
    const ManagerAllgEingabe e = eingabe();
    if (!vorOK(e)) return;
    // Every value is checked before anything is written, with the options
    // sheet and the extra switching functions this window opened: an
    // unusable one keeps every window open and the module untouched.
    if (!m_prot->pruefen()) return;
    if (BhfAutomatik.optionenUngueltig && BhfAutomatik.optionenUngueltig(m_x, m_y)) return;
    if (BhfAutomatik.zusSchaltUebernehmen && !BhfAutomatik.zusSchaltUebernehmen()) return;
    // Helper windows of the subclass close before the protocol closes this window; the options are
    // applied before the module is written.
    beimSchliessen();
    m_prot->schliessen(DlgOK);
    // The sheet first, so that LNCV2 carries its block-state setting.
    if (BhfAutomatik.optionenUebernehmen) BhfAutomatik.optionenUebernehmen(m_x, m_y);
    schreiben(m_x, m_y, e);
    SetzeText(m_x, m_y);
    DlgStatus = DlgZu;
}

// Cancel ends a running pick and discards the extra switching functions; tracks already removed
// with BhfGlClr_But stay removed.
void Zid_Manager_allg::Abbruch_But_Click() {
    beimSchliessen();
    PlanAuswahl_aufgeben();
    if (BhfAutomatik.zusSchaltVerwerfen) BhfAutomatik.zusSchaltVerwerfen();
    m_prot->schliessen(DlgZu);
}

void Zid_Manager_allg::hideEvent(QHideEvent* e) {
    // A hidden window takes no answer: its pick ends.
    if (m_pick) PlanAuswahl_aufgeben();
    QDialog::hideEvent(e);
}

void Zid_Manager_allg::Ausw_But_Click(int i) {
    QLineEdit* f = auswFeld(i);
    if (f && BhfAutomatik.signalPicken) BhfAutomatik.signalPicken(this, f, m_pick);
}

// Returns true only when a cell is accepted and the window is still visible. It returns false when
// another pick runs, the pick is not accepted, the user cancels, or waiting ends. When annehmen
// refuses a cell and the user does not cancel, the loop waits for the next click.
bool Zid_Manager_allg::modulPicken(const std::function<bool(int x, int y)>& annehmen) {
    // One pick at a time: a second one would hang behind the first.
    if (PlanAuswahl_laeuft()) return false;
    PickLaeuft laeuft{m_pick};
    PlanAuswahl pick;
    if (!pick.angenommen()) return false;
    while (pick.warten()) {
        if (annehmen(MausAuswX, MausAuswY)) return isVisible();
        if (pick.abbrechenFragen()) return false;
    }
    return false;
}

// Variant for plain functions that judge a cell by its record and element kind.
bool Zid_Manager_allg::modulPicken(bool (*annehmen)(const XYZelle&, int)) {
    return modulPicken([annehmen](int x, int y) {
        const XYZelle& z = Zelle(x, y);
        return annehmen(z, elementart(z));
    });
}

// Only the shown pair changes, not m_bhfGlX/m_bhfGlY, so zelleAbgeloest treats the track as
// picked; its route list is kept.
void Zid_Manager_allg::BhfGl_But_Click(int i) {
    if (!modulPicken([this](int x, int y) { return ManagerAllg_Gleiszelle(m_x, m_y, x, y); })) return;
    const int x = MausAuswX, y = MausAuswY;
    // A module of another station comes only when the user agrees.
    if (!ManagerAllg_GleisNehmen(m_x, m_y, x, y, einfahrt())) return;
    BhfGlX[i] = int16_t(x);
    BhfGlY[i] = int16_t(y);
    BhfGlKoor_Lbl[i]->setText(ManagerAllg_Koordinaten(x, y));
}

// All four coordinates become zero in both copies; the station call takes the 1-based track number
// i + 1.
void Zid_Manager_allg::BhfGlClr_But_Click(int i) {
    FSListe[i]->clear();
    BhfGlKoor_Lbl[i]->setText(QStringLiteral("-"));
    BhfGlX[i] = BhfGlY[i] = m_bhfGlX[i] = m_bhfGlY[i] = 0;
    // The track leaves the station at once; abbrechen does not bring it back.
    ManagerAllg_GleisEntfernen(m_x, m_y, i + 1);
}

// The line comes from befehlPicken while m_pick is set. It is added only if the window is still
// shown, the line is not empty and the list does not already hold it.
void Zid_Manager_allg::FsAendern_But_Click(int i) {
    if (PlanAuswahl_laeuft() || !BhfAutomatik.befehlPicken) return;
    PickLaeuft laeuft{m_pick};
    const QString zeile = BhfAutomatik.befehlPicken();
    if (!isVisible() || zeile.isEmpty()) return;
    if (Vorhanden(texte(FSListe[i]), zeile) < 0) FSListe[i]->addItem(zeile);
}

// Only a row that is both current and selected is removed, and the taken item is deleted here.
void Zid_Manager_allg::FsLoesch_But_Click(int i) {
    const int r = FSListe[i]->currentRow();
    if (r < 0 || !FSListe[i]->currentItem()->isSelected()) return;
    delete FSListe[i]->takeItem(r);
}

void Zid_Manager_allg::Opt_But_Click() {
    if (BhfAutomatik.optionenOeffnen) BhfAutomatik.optionenOeffnen(m_x, m_y);
}
