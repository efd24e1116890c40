/*
 * One class builds either the entry or the exit manager window of a universal-controller block,
 * chosen by UniManagerSeite, with one instance per side. zeigen binds the window to a block cell,
 * sets DlgStatus to DlgOeffnen and shows it; the protocol's laden callback runs Form_Activate,
 * which fills one tab per station track and a bypass tab from UniManager_laden. Track cells are
 * edited in BhfGlX and BhfGlY, while m_bhfGlX and m_bhfGlY keep the station's own cells, so
 * zelleAbgeloest can tell a picked track from a loaded one. OK checks the fields, including
 * UniManager_gueltig, writes with UniManager_schreiben, and zurueck either returns to the block
 * dialog or ends it when its block has gone. m_pick lets only one pick run at a time, and
 * hideEvent ends a running pick.
 */
#include "unictl/forms/uni_manager_fst.h"

#include "automation/forms/magartstatus.h"
#include "automation/mausauswahl.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "plan/planauswahl.h"
#include "stations/forms/loklisteaendern.h"
#include "stations/lokliste.h"
#include "stations/managerallg.h"
#include "unictl/forms/uni_block.h"
#include "unictl/forms/uni_grundeinst.h"
#include "unictl/unilncv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// One window per side; QPointer turns null on destruction, so instanz builds it anew.
QPointer<Uni_Manager_Fst> g_einf;
QPointer<Uni_Manager_Fst> g_ausf;

// The two subclasses only fix the side that the base constructor builds for.
class Uni_Einf_Fst : public Uni_Manager_Fst {
public:
    explicit Uni_Einf_Fst(QWidget* p) : Uni_Manager_Fst(UniManagerSeite::Einfahrt, p) {}
};
class Uni_Ausf_Fst : public Uni_Manager_Fst {
public:
    explicit Uni_Ausf_Fst(QWidget* p) : Uni_Manager_Fst(UniManagerSeite::Ausfahrt, p) {}
};

QPushButton* knopf(QWidget* eltern, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    return b;
}

QLineEdit* feld(QWidget* eltern, const QString& name) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(name);
    f->setMaximumWidth(80);
    return f;
}

// Builds object names such as idx("FSListe", 2), which gives "FSListe_2".
QString idx(const char* name, int k) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k);
}

// Two exclusive options `name_0`, `name_1` laid into `lay`, as one group with ids 0 and 1.
QButtonGroup* zweiOptionen(QObject* besitzer, QWidget* rahmen, QBoxLayout* lay, const QString (&t)[2],
                           const char* name, QRadioButton* (&opt)[2]) {
    auto* gruppe = new QButtonGroup(besitzer);
    for (int i = 0; i < 2; ++i) {
        opt[i] = new QRadioButton(t[i], rahmen);
        opt[i]->setObjectName(idx(name, i));
        // The ids equal the option index, so checkedId can be stored and later used to index the
        // array again in Form_Activate.
        gruppe->addButton(opt[i], i);
        lay->addWidget(opt[i]);
    }
    return gruppe;
}

// Replaces the whole list, so nothing from an earlier block remains.
void fuellen(QListWidget* l, const QStringList& t) {
    l->clear();
    l->addItems(t);
}

QStringList texte(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// A field that was never created reads as "-".
QString wert(const QLineEdit* f) {
    return f ? f->text() : QStringLiteral("-");
}
} // namespace

Uni_Manager_Fst::Uni_Manager_Fst(UniManagerSeite seite, QWidget* parent) : QDialog(parent), m_seite(seite) {
    // The name also prefixes the error location of every click handler below.
    const QString name = einfahrt() ? QStringLiteral("Uni_Einf_Fst") : QStringLiteral("Uni_Ausf_Fst");
    setObjectName(name);
    // The controller's dialogs have no help chapter of their own.
    m_prot = new DialogProtokoll(this, QString());
    m_prot->setTitel(einfahrt() ? QStringLiteral("Universalsteuerung - Einfahrmanager")
                                : QStringLiteral("Universalsteuerung - Ausfahrmanager"));
    // Boxes of every tab count, as long as their frame is in use.
    m_prot->zaehlt = [this](const QLineEdit* f) { return f->isEnabledTo(this); };
    // Each click runs inside abgesichert with a location such as "Uni_Einf_Fst : BhfGl_But_Click".
    auto handler = [this, name](QAbstractButton* b, const char* h, std::function<void()> f) {
        const QString ort = name + QStringLiteral(" : ") + QLatin1String(h);
        connect(b, &QAbstractButton::clicked, this, [ort, f] { abgesichert(ort, f); });
    };
    auto* haupt = new QVBoxLayout(this);

    if (einfahrt()) {
        EinfSigFrame = new QGroupBox(QStringLiteral("Einfahrsignal für den Bahnhof:"), this);
        EinfSigFrame->setObjectName(QStringLiteral("EinfSigFrame"));
        auto* l = new QHBoxLayout(EinfSigFrame);
        l->addWidget(new QLabel(QStringLiteral("Mag.Art.Adr. des Einfahrsignal des Bahnhofs:")));
        EinfSigTxt = feld(EinfSigFrame, QStringLiteral("EinfSigTxt"));
        l->addWidget(EinfSigTxt);
        EinfSigAuswBut = knopf(EinfSigFrame, QStringLiteral("Auswählen"), QStringLiteral("EinfSigAuswBut"));
        l->addWidget(EinfSigAuswBut);
        l->addWidget(new QLabel(QStringLiteral("(wird auf ROT gesetzt, wenn der Bhf, voll ist)")));
        haupt->addWidget(EinfSigFrame);
        m_prot->feld(EinfSigTxt, UniMagAdrMax);
        // Every pick of the window shares m_pick, so a pick cannot start while another runs.
        handler(EinfSigAuswBut, "EinfSigAuswBut_Click",
                [this] { Adresse_picken(this, EinfSigTxt, m_pick, Signaladr_Maus_Ausw); });
    } else {
        auto* man = new QGroupBox(QStringLiteral("manuelle Bahnhofsausfahrt:"), this);
        auto* l = new QHBoxLayout(man);
        AktAusfManTxt = feld(man, QStringLiteral("AktAusfManTxt"));
        l->addWidget(AktAusfManTxt);
        l->addWidget(
            new QLabel(QStringLiteral("Magnetart.adr. zum aktivieren des Ausfahrmanagers. Mit \"Grün\" "
                                      "kann ein Zug aus dem Bhf, geholt werden.")));
        haupt->addWidget(man);
        m_prot->feld(AktAusfManTxt, UniMagAdrMax);
        auto* mod = new QGroupBox(QStringLiteral("Ausfahrten aus dem Bahnhof"), this);
        auto* ml = new QHBoxLayout(mod);
        const QString t[2] = {QStringLiteral("Gleise zyklisch nacheinander"),
                              QStringLiteral("zufällige Ausfahrt")};
        m_ausfmod = zweiOptionen(this, mod, ml, t, "AusfmodOpt", AusfmodOpt);
        haupt->addWidget(mod);
    }

    BhfGlTab = new QTabWidget(this);
    BhfGlTab->setObjectName(QStringLiteral("BhfGlTab"));
    haupt->addWidget(BhfGlTab);
    // Index k runs from 0 to BhfUniGleisMax - 1 for the tracks, and BhfUniGleisMax is used for the
    // bypass, so FSListe and its buttons need BhfUniGleisMax + 1 entries.
    auto routen = [&](QWidget* eltern, int k, const QString& text) {
        auto* fr = new QGroupBox(QStringLiteral("Fahrstraße:"), eltern);
        auto* g = new QGridLayout(fr);
        g->addWidget(new QLabel(text), 0, 0, 1, 2);
        FSListe[k] = new QListWidget(fr);
        FSListe[k]->setObjectName(idx("FSListe", k));
        g->addWidget(FSListe[k], 1, 0, 2, 1);
        FsAendern_But[k] = knopf(fr, QStringLiteral("Hinzufügen"), idx("FsAendern_But", k));
        FsLoesch_But[k] = knopf(fr, QStringLiteral("Löschen"), idx("FsLoesch_But", k));
        g->addWidget(FsAendern_But[k], 1, 1);
        g->addWidget(FsLoesch_But[k], 2, 1);
        handler(FsAendern_But[k], "FsAendern_But_Click", [this, k] { FsAendern_But_Click(k); });
        handler(FsLoesch_But[k], "FsLoesch_But_Click", [this, k] { FsLoesch_But_Click(k); });
        return fr;
    };
    // Only the entry side calls this, so on the exit side the LokListe entries are never created,
    // and the code that reaches them on both sides checks for null first.
    auto loks = [&](QWidget* eltern, int k, const QString& titel, const QString& text) {
        auto* fr = new QGroupBox(titel, eltern);
        auto* g = new QGridLayout(fr);
        if (!text.isEmpty()) g->addWidget(new QLabel(text), 0, 0, 1, 2);
        LokListe[k] = new QListWidget(fr);
        LokListe[k]->setObjectName(idx("LokListe", k));
        g->addWidget(LokListe[k], 1, 0, 2, 1);
        LokListeAendern_But[k] = knopf(fr, QStringLiteral("Hinzufügen"), idx("LokListeAendern_But", k));
        LokListeLoesch_But[k] = knopf(fr, QStringLiteral("Löschen"), idx("LokListeLoesch_But", k));
        g->addWidget(LokListeAendern_But[k], 1, 1);
        g->addWidget(LokListeLoesch_But[k], 2, 1);
        handler(LokListeAendern_But[k], "LokListeAendern_But_Click",
                [this, k] { LokListeAendern_But_Click(k); });
        handler(LokListeLoesch_But[k], "LokListeLoesch_But_Click",
                [this, k] { LokListeLoesch_But_Click(k); });
        return fr;
    };
    // Tab k shows station track k + 1, which is also the number BhfGlClr_But_Click passes on.
    for (int k = 0; k < BhfUniGleisMax; ++k) {
        auto* blatt = new QWidget;
        auto* g = new QGridLayout(blatt);
        auto* modul = new QGroupBox(QStringLiteral("Modul im  Bahnhofsgleis:"), blatt);
        auto* ml = new QHBoxLayout(modul);
        // Both managers name the track's block with the same words.
        ml->addWidget(new QLabel(QStringLiteral("Blockstrecke für dieses Einfahrgleis:")));
        BhfGlKoor_Lbl[k] = new QLabel(QStringLiteral("-"), modul);
        BhfGlKoor_Lbl[k]->setObjectName(idx("BhfGlKoor_Lbl", k));
        ml->addWidget(BhfGlKoor_Lbl[k]);
        BhfGl_But[k] = knopf(modul, QStringLiteral("Auswählen"), idx("BhfGl_But", k));
        ml->addWidget(BhfGl_But[k]);
        g->addWidget(modul, 0, 0);
        g->addWidget(routen(blatt, k,
                            einfahrt()
                                ? QStringLiteral("Fahrstraße vom Einfahrts- manager ins Bahnhofsgleis:")
                                : QStringLiteral("Fahrstraße vom Bahnhofsgleis zum Ausfahrmanager :")),
                     1, 0);
        if (einfahrt())
            g->addWidget(loks(blatt, k, QStringLiteral("Lokliste:"),
                              QStringLiteral("Liste der Loks die das Gleis befahren dürfen:")),
                         2, 0);
        auto* clr = new QGroupBox(QStringLiteral("Löschen"), blatt);
        clr->setObjectName(idx("FrClr", k));
        auto* cl = new QHBoxLayout(clr);
        cl->addWidget(new QLabel(QStringLiteral("Bahnhofsgleis ")));
        BhfGlClr_But[k] = knopf(clr, QStringLiteral("Löschen"), idx("BhfGlClr_But", k));
        cl->addWidget(BhfGlClr_But[k]);
        g->addWidget(clr, 3, 0);
        BhfGlTab->addTab(blatt, QString::number(k + 1));
        handler(BhfGl_But[k], "BhfGl_But_Click", [this, k] { BhfGl_But_Click(k); });
        handler(BhfGlClr_But[k], "BhfGlClr_But_Click", [this, k] { BhfGlClr_But_Click(k); });
    }

    // The bypass tab.
    constexpr int U = BhfUniGleisMax;
    auto* umf = new QWidget;
    auto* ug = new QVBoxLayout(umf);
    UmfahrChk = new QCheckBox(QStringLiteral("Umfahrgleis benutzen"), umf);
    UmfahrChk->setObjectName(QStringLiteral("UmfahrChk"));
    ug->addWidget(UmfahrChk);
    handler(UmfahrChk, "UmfahrChk_Click", [this] { UmfahrChk_Click(); });
    // Entry-only frames; the exit side builds the two signal frames instead, so each side leaves
    // the other's frame pointers unset, and the checks below and in UmfahrChk_Click test them
    // before use.
    if (einfahrt()) {
        UmfLokListFr =
            loks(umf, U, QStringLiteral("Liste der Loks die das Umfahrgleis befahren:"), QString());
        UmfLokListFr->setObjectName(QStringLiteral("UmfLokListFr"));
        ug->addWidget(UmfLokListFr);
        UmfvirtAdrFr = new QGroupBox(QStringLiteral("virtuelle Rückmelde-Adresse:"), umf);
        auto* vl = new QHBoxLayout(UmfvirtAdrFr);
        ZIDAdrTxt = feld(UmfvirtAdrFr, QStringLiteral("ZIDAdrTxt"));
        vl->addWidget(ZIDAdrTxt);
        vl->addWidget(
            new QLabel(QStringLiteral("mit der das Umfahrgleis gemeldet wird (darf mit keiner realen "
                                      "Rückm.-Adresse übereinstimmen):")));
        UmfMagFr = new QGroupBox(QStringLiteral("Umfahrgleis per Magnetartikelbefehl steuern:"), umf);
        UmfMagFr->setObjectName(QStringLiteral("UmfMagFr"));
        auto* gl = new QGridLayout(UmfMagFr);
        gl->addWidget(new QLabel(QStringLiteral("Magnetartikeladresse")), 0, 0);
        MagAdrTxt = feld(UmfMagFr, QStringLiteral("MagAdrTxt"));
        gl->addWidget(MagAdrTxt, 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("grün = Alle Züge benutzen das Umfahrgleis")), 1, 0, 1, 2);
        gl->addWidget(
            new QLabel(QStringLiteral("rot = nur die Züge aus der Lokliste benutzen das Umfahrgleis")), 2, 0,
            1, 2);
        m_prot->feld(MagAdrTxt, UniMagAdrMax);
    } else {
        UmfvirtAdrFr = new QGroupBox(QStringLiteral("virtuelle Rückm.- Adresse für das Umfahrgleis:"), umf);
        auto* vl = new QHBoxLayout(UmfvirtAdrFr);
        ZIDAdrTxt = feld(UmfvirtAdrFr, QStringLiteral("UmfZIDAdrTxt"));
        vl->addWidget(ZIDAdrTxt);
        vl->addWidget(
            new QLabel(QStringLiteral("zugehörigen Einfahrmanager per Maus im Gleisplan auswählen:")));
        UmfZIDAdrBut = knopf(UmfvirtAdrFr, QStringLiteral("Auswählen"), QStringLiteral("UmfZIDAdrBut"));
        vl->addWidget(UmfZIDAdrBut);
        handler(UmfZIDAdrBut, "UmfZIDAdrBut_Click", [this] { UmfZIDAdrBut_Click(); });
        // Builds the frame of bypass signal address i, with i being 1 or 2, which also indexes
        // Ausw_But.
        auto sig = [&](int i, const QString& titel, const QString& text, QLineEdit*& f) {
            auto* fr = new QGroupBox(titel, umf);
            auto* l = new QHBoxLayout(fr);
            f = feld(fr, QStringLiteral("UmfMagAdr%1Txt").arg(i));
            l->addWidget(f);
            l->addWidget(new QLabel(QStringLiteral("per Maus im Gleisplan:")));
            Ausw_But[i] = knopf(fr, QStringLiteral("Auswählen"), idx("Ausw_But", i));
            l->addWidget(Ausw_But[i]);
            l->addWidget(new QLabel(text));
            m_prot->feld(f, UniMagAdrMax);
            // The click lambda keeps the field pointer itself, by value, rather than the lambda's
            // reference parameter.
            QLineEdit* ziel = f;
            handler(Ausw_But[i], "Ausw_But_Click",
                    [this, ziel] { Adresse_picken(this, ziel, m_pick, Signaladr_Maus_Ausw); });
            return fr;
        };
        UmfMagAdr1Fr = sig(1, QStringLiteral("Ausfahrtsignal des Einfahrmanager-Blocks:"),
                           QStringLiteral("Adresse des Ausfahrtsignals des Einfahrmanagers."), UmfMagAdr1Txt);
        UmfMagAdr2Fr = sig(2, QStringLiteral("Einfahrtsignal des Einfahrmanager-Blocks:"),
                           QStringLiteral("Adresse des Einfahrtsignals des Einfahrmanagers."), UmfMagAdr2Txt);
    }
    UmfvirtAdrFr->setObjectName(QStringLiteral("UmfvirtAdrFr"));
    // Both sides check the virtual report address against the same limit.
    m_prot->feld(ZIDAdrTxt, UniMeldeAdrMax);
    ug->addWidget(UmfvirtAdrFr);
    if (UmfMagFr) ug->addWidget(UmfMagFr);
    if (UmfMagAdr1Fr) ug->addWidget(UmfMagAdr1Fr);
    if (UmfMagAdr2Fr) ug->addWidget(UmfMagAdr2Fr);
    // The bypass route list is the one at index U.
    UmfFSFr = routen(umf, U,
                     einfahrt() ? QStringLiteral("Fahrstraße vom Einfahrmanger zum Umfahrgleis :")
                                : QStringLiteral("Fahrstraße vom Umfahrgleis zum Ausfahrmanager :"));
    UmfFSFr->setObjectName(QStringLiteral("UmfFSFr"));
    ug->addWidget(UmfFSFr);
    if (einfahrt()) {
        UmfOptFrame = new QGroupBox(QStringLiteral("Bhf. Steuerung über alle Gleise:"), umf);
        UmfOptFrame->setObjectName(QStringLiteral("UmfOptFrame"));
        auto* ol = new QVBoxLayout(UmfOptFrame);
        const QString t[2] = {QStringLiteral("wenn Bahnhof voll, fahre über Umfahrgleis"),
                              QStringLiteral("wenn Bahnhof voll, halte am Einfahrsignal")};
        m_umfOpt = zweiOptionen(this, UmfOptFrame, ol, t, "UmfOpt", UmfOpt);
        ug->addWidget(UmfOptFrame);
    }
    BhfGlTab->addTab(umf, QStringLiteral("Umf"));

    Abbruch_But = knopf(this, QStringLiteral("abbrechen"), QStringLiteral("Abbruch_But"));
    OK_But = knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    auto* kn = new QHBoxLayout;
    kn->addStretch();
    kn->addWidget(Abbruch_But);
    kn->addWidget(OK_But);
    haupt->addLayout(kn);
    handler(Abbruch_But, "Abbruch_But_Click", [this] { Abbruch_But_Click(); });
    handler(OK_But, "OK_But_Click", [this] { OK_But_Click(); });

    // The bypass address must name a report (1..4095) while the bypass is
    // used; the protocol alone accepts 0. The manager's check is part of the
    // protocol's, so every judgement of the window, whoever starts it, gives
    // OK the state its click acts on.
    m_prot->untergrenze = [this] { return UniManager_gueltig(m_seite, eingabe()); };
    auto pruefen = [this] { m_prot->pruefen(); };
    // Only the line edits that exist at this point are connected; a field added later would not
    // trigger a check when its text changes.
    for (QLineEdit* f : findChildren<QLineEdit*>())
        connect(f, &QLineEdit::textChanged, this, pruefen);
    connect(UmfahrChk, &QCheckBox::toggled, this, pruefen);
    // Loading comes first and the check afterwards, so OK's state reflects the loaded values.
    m_prot->laden = [this, pruefen] {
        abgesichert(objectName() + QStringLiteral(" : Form_Activate"), [this] { Form_Activate(); });
        pruefen();
    };
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    Pick_Escape_binden(m_prot, m_pick);
    // Lets an open window react when a module cell is replaced in the plan.
    connect(&notifier(), &Notifier::modulAbgeloest, this, &Uni_Manager_Fst::zelleAbgeloest);
}

Uni_Manager_Fst* Uni_Manager_Fst::instanz(UniManagerSeite seite) {
    // A reference to the global, so the new window is stored there.
    QPointer<Uni_Manager_Fst>& p = seite == UniManagerSeite::Einfahrt ? g_einf : g_ausf;
    if (!p) {
        if (seite == UniManagerSeite::Einfahrt)
            p = new Uni_Einf_Fst(Dialog_Elternfenster());
        else
            p = new Uni_Ausf_Fst(Dialog_Elternfenster());
    }
    return p;
}

void Uni_Manager_Fst::zeigen(UniManagerSeite seite, int x, int y) {
    Uni_Manager_Fst* d = instanz(seite);
    d->m_x = x;
    d->m_y = y;
    Modulfenster_binden(d, x, y);
    // A visible window is hidden first, so the show below is a new opening for the new cell.
    DlgStatus = DlgOeffnen;
    if (d->isVisible()) d->hide();
    d->show();
    Fenster_vorholen(d);
}

void Uni_Manager_Fst::koordinaten(int k) {
    BhfGlKoor_Lbl[k]->setText(ManagerAllg_Koordinaten(BhfGlX[k], BhfGlY[k]));
}

void Uni_Manager_Fst::zelleAbgeloest(int x, int y) {
    // A window ending with its own block writes nothing anyway.
    if (!isVisible() || !Modulfenster_gilt(this)) return;
    // Reading the station names it in AktBhf and AktGleis: the plan edit
    // that is still running keeps its own.
    const int16_t bhf = AktBhf, gleis = AktGleis;
    // The station as it is stored now; UniManager_laden overwrites AktBhf and AktGleis, which are
    // restored right after.
    const UniManagerEingabe jetzt = UniManager_laden(m_seite, m_x, m_y);
    AktBhf = bhf;
    AktGleis = gleis;
    // A track picked on the plan holds that block only: once it has gone or
    // another stands there, the track shows what the station has now, as if
    // the pick had not been made. A track as the station had it follows the
    // station: the plan edit may have taken it out. A track the station
    // still has there stays as the user left it.
    for (int k = 0; k < BhfUniGleisMax; ++k) {
        const UniManagerGleis& g = jetzt.gleis[size_t(k)];
        // A track that still matches the station's current cell needs nothing.
        if (g.x == BhfGlX[k] && g.y == BhfGlY[k]) continue;
        const bool desBahnhofs = BhfGlX[k] == m_bhfGlX[k] && BhfGlY[k] == m_bhfGlY[k];
        // Example: track 2 was loaded at (5, 7) and picked to (9, 3). If the replaced cell is (9,
        // 3), track 2 takes what the station has now; if it is another cell, track 2 stays at (9,
        // 3).
        if (!desBahnhofs && !(BhfGlX[k] == x && BhfGlY[k] == y)) continue;
        // Both copies take the new cell, so from now on it counts as the station's own.
        BhfGlX[k] = m_bhfGlX[k] = g.x;
        BhfGlY[k] = m_bhfGlY[k] = g.y;
        koordinaten(k);
        fuellen(FSListe[k], g.fs);
        if (LokListe[k]) fuellen(LokListe[k], g.lok);
    }
}

void Uni_Manager_Fst::Form_Activate() {
    const UniManagerEingabe e = UniManager_laden(m_seite, m_x, m_y);
    for (int k = 0; k < BhfUniGleisMax; ++k) {
        const UniManagerGleis& g = e.gleis[size_t(k)];
        // m_bhfGlX and m_bhfGlY remember the loaded cells for the comparison in zelleAbgeloest.
        BhfGlX[k] = m_bhfGlX[k] = g.x;
        BhfGlY[k] = m_bhfGlY[k] = g.y;
        koordinaten(k);
        fuellen(FSListe[k], g.fs);
        if (LokListe[k]) fuellen(LokListe[k], g.lok);
    }
    UmfahrChk->setChecked(e.umfahr);
    ZIDAdrTxt->setText(e.virtAdr);
    fuellen(FSListe[BhfUniGleisMax], e.umfFS);
    const bool jeder = UniManager_JederBlock(m_x, m_y);
    if (einfahrt()) {
        fuellen(LokListe[BhfUniGleisMax], e.umfLok);
        MagAdrTxt->setText(e.magAdr);
        // The entry signal and the bypass option follow the block that runs
        // the manager, as LNCV50 does.
        EinfSigFrame->setEnabled(jeder);
        EinfSigTxt->setText(e.einfSig);
        // Otherwise the options keep their earlier state, but UmfOptFrame stays disabled and
        // eingabe then reports -1.
        if (e.umfahr && jeder) {
            Optionen_abwaehlen(m_umfOpt);
            if (e.umfOpt >= 0) UmfOpt[e.umfOpt]->setChecked(true);
        }
    } else {
        Optionen_abwaehlen(m_ausfmod);
        if (e.ausfmod >= 0) AusfmodOpt[e.ausfmod]->setChecked(true);
        AktAusfManTxt->setText(e.aktAusf);
        UmfMagAdr1Txt->setText(e.umfMag1);
        UmfMagAdr2Txt->setText(e.umfMag2);
    }
    // Applies the enabled state for the loaded checkbox and runs the check.
    UmfahrChk_Click();
}

UniManagerEingabe Uni_Manager_Fst::eingabe() const {
    UniManagerEingabe e;
    for (int k = 0; k < BhfUniGleisMax; ++k) {
        UniManagerGleis& g = e.gleis[size_t(k)];
        g.x = BhfGlX[k];
        g.y = BhfGlY[k];
        g.fs = texte(FSListe[k]);
        // On the exit side g.lok stays empty.
        if (LokListe[k]) g.lok = texte(LokListe[k]);
    }
    e.umfahr = UmfahrChk->isChecked();
    e.virtAdr = ZIDAdrTxt->text();
    e.umfFS = texte(FSListe[BhfUniGleisMax]);
    if (einfahrt()) {
        e.umfLok = texte(LokListe[BhfUniGleisMax]);
        e.magAdr = MagAdrTxt->text();
        e.einfSig = EinfSigTxt->text();
        // The frame is enabled only when UniManager_JederBlock held for this block at loading.
        e.einfSigBenutzt = EinfSigFrame->isEnabled();
        // -1 when the frame is disabled, that is with the bypass off or UniManager_JederBlock
        // false.
        e.umfOpt = UmfOptFrame->isEnabled() ? m_umfOpt->checkedId() : -1;
    } else {
        e.ausfmod = m_ausfmod->checkedId();
        e.aktAusf = wert(AktAusfManTxt);
        e.umfMag1 = wert(UmfMagAdr1Txt);
        e.umfMag2 = wert(UmfMagAdr2Txt);
    }
    return e;
}

void Uni_Manager_Fst::UmfahrChk_Click() {
    const bool an = UmfahrChk->isChecked();
    UmfFSFr->setEnabled(an);
    UmfvirtAdrFr->setEnabled(an);
    if (UmfMagFr) UmfMagFr->setEnabled(an);
    if (UmfLokListFr) UmfLokListFr->setEnabled(an);
    if (UmfMagAdr1Fr) UmfMagAdr1Fr->setEnabled(an);
    if (UmfMagAdr2Fr) UmfMagAdr2Fr->setEnabled(an);
    if (UmfOptFrame) UmfOptFrame->setEnabled(an && UniManager_JederBlock(m_x, m_y));
    // Checks only after the frames are set, since the protocol's zaehlt counts only enabled
    // fields.
    m_prot->pruefen();
}

void Uni_Manager_Fst::BhfGl_But_Click(int k) {
    // A click while any pick of this window runs does nothing.
    if (m_pick) return;
    PlanAuswahl pick;
    if (!pick.angenommen()) return;
    m_pick = true;
    // Each round takes the cell picked in MausAuswX and MausAuswY; a cell that is no track block
    // asks whether to cancel the pick.
    while (pick.warten()) {
        const int x = MausAuswX, y = MausAuswY;
        if (UniManager_Gleisblock(x, y)) {
            // A refused block keeps the track as it was; so does a block of
            // another station that the user leaves there.
            if (isVisible() && UniManager_Gleis_waehlbar(m_seite, m_x, m_y, x, y) &&
                UniManager_GleisNehmen(m_seite, m_x, m_y, x, y) && isVisible()) {
                BhfGlX[k] = int16_t(x);
                BhfGlY[k] = int16_t(y);
                koordinaten(k);
            }
            // Any track block ends the pick, whether or not it was taken.
            break;
        }
        if (pick.abbrechenFragen()) break;
    }
    // Reached on every way out of the loop, so a later click can pick again.
    m_pick = false;
}

void Uni_Manager_Fst::UmfZIDAdrBut_Click() {
    if (m_pick) return;
    PlanAuswahl pick;
    if (!pick.angenommen()) return;
    m_pick = true;
    while (pick.warten()) {
        const int x = MausAuswX, y = MausAuswY;
        if (UniManager_Gleisblock(x, y)) {
            if (isVisible())
                ZIDAdrTxt->setText(QString::number(
                    Int_to_Unsig(Uni_Hauptzelle_von(Zelle(x, y)).LNCV[size_t(UniLNCV_UmfVirtAdr)])));
            break;
        }
        if (pick.abbrechenFragen()) break;
    }
    m_pick = false;
}

void Uni_Manager_Fst::BhfGlClr_But_Click(int k) {
    FSListe[k]->clear();
    if (LokListe[k]) LokListe[k]->clear();
    // k + 1 is the track number of the tab.
    UniManager_GleisEntfernen(m_seite, m_x, m_y, k + 1, BhfGlX[k], BhfGlY[k]);
    // Zeroing both copies makes the cleared track count as the station's own, so zelleAbgeloest
    // lets it follow the station.
    BhfGlX[k] = BhfGlY[k] = m_bhfGlX[k] = m_bhfGlY[k] = 0;
    koordinaten(k);
}

void Uni_Manager_Fst::FsAendern_But_Click(int k) {
    if (m_pick) return;
    // The flag is set around the selection, so other picks are refused while it runs.
    m_pick = true;
    const QString zeile = Magadr_Maus_Ausw();
    m_pick = false;
    // A window hidden during the selection drops the picked line.
    if (!isVisible()) return;
    QStringList l = texte(FSListe[k]);
    // UniManager_Befehl_hinzufuegen judges the line against the current list; the line is added
    // only when it returns true.
    if (UniManager_Befehl_hinzufuegen(l, zeile)) FSListe[k]->addItem(zeile);
}

void Uni_Manager_Fst::FsLoesch_But_Click(int k) {
    // Deleting the item removes it from the list; with no current item this deletes a null pointer
    // and nothing happens.
    delete FSListe[k]->currentItem();
}

void Uni_Manager_Fst::LokListeAendern_But_Click(int k) {
    // These globals point the loco-list editor at this track's list and set its categories, sender
    // setting and maximum number of entries before it opens.
    LokListeZiel = LokListe[k];
    LokListeKatAnz = LokListeZugKatMax;
    LokListeOhneSender = true;
    LokListeMax = LokListeUniEintraegeMax;
    LokListeAendern::zeigen();
}

void Uni_Manager_Fst::LokListeLoesch_But_Click(int k) {
    delete LokListe[k]->currentItem();
}

void Uni_Manager_Fst::OK_But_Click() {
    if (!m_prot->pruefen()) return;
    // Any other result from UniManager_schreiben keeps the window open with its entries.
    if (UniManager_schreiben(m_seite, m_x, m_y, eingabe()) != UniManagerOK::Geschrieben) return;
    zurueck();
}

void Uni_Manager_Fst::Abbruch_But_Click() {
    zurueck();
}

void Uni_Manager_Fst::zurueck() {
    // The position is taken while the window is still visible.
    m_prot->positionMerken();
    hide();
    Uni_Block* b = Uni_Block::instanz();
    // Its block has gone: the block dialog ends as cancelled, with the
    // basic settings it opened, and its caller stops waiting.
    if (!Modulfenster_gilt(b)) {
        Uni_Grundeinst_schliessen();
        DlgStatus = DlgZu;
        return;
    }
    // The block dialog's caller still waits: it comes back as it was left
    // and answers again.
    DlgStatus = DlgOffen;
    b->show();
    Dlg_uebergeben(this, b);
    Fenster_vorholen(b);
}

void Uni_Manager_Fst::hideEvent(QHideEvent* e) {
    // A hidden window takes no answer: its pick and its loco-list editor end.
    if (m_pick) PlanAuswahl_aufgeben();
    // The editor is hidden and its open flag cleared, so a list that is gone gets no entries.
    if (LokListeOffen) {
        LokListeAendern::instanz()->hide();
        LokListeOffen = false;
    }
    QDialog::hideEvent(e);
}
