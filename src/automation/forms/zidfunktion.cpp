/*
 * Runs the four automation functions a single module cell can get: the two shuttle ends, the stop
 * point and the block section, which also shows the station entry (function 4). Each member is one
 * window, created on first use by instanz and stored in g_fenster. Zid_Funktion_oeffnen gives it
 * the module and waits. When the dialog protocol loads it, Form_Activate chooses the function and
 * fills the fields from the cell. OK runs schreiben, which checks the input, the options sheet and
 * the extra switching functions, then writes the options and the function values into the cell.
 */
#include "automation/forms/zidfunktion.h"

#include "automation/forms/magartstatus.h"
#include "automation/forms/optionen.h"
#include "automation/forms/zusschaltfkt.h"
#include "automation/lncvlayout.h"
#include "automation/mausauswahl.h"
#include "automation/zidokonfig.h"
#include "automation/zusschalt.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/okabbruch.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/warten.h"
#include "plan/planauswahl.h"
#include "stations/bhf.h"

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
// Function 4 has no window of its own: it is shown in the block window (member 3), which
// Form_Activate switches to 4 when the cell is a station entry.
constexpr int FktBlock = 3;
constexpr int FktBhfEinfahrt = 4;

// Indexed by m_art 0..3; each Namen entry is both the window's object name and the prefix of every
// error location its handlers report.
const char* const Namen[4] = {"Zid_Pendel_Zeit", "Zid_Pendel_Signal", "Zid_Aufenthalt", "Zid_Blockstrecke"};
const char* const Titel[4] = {"zeitgesteuerte Pendelzugendstelle", "signalgesteuerte Pendelzugendstelle",
                              "Aufenthaltsstelle", "Blockstrecke"};
const char* const Kapitel[4] = {"#Kapitel_3_1", "#Kapitel_3_2", "#Kapitel_3_3", "#Kapitel_3_5_2"};
// ZidFkt_Richtungen(m_art) decides how many of these become radio buttons; the slots not built
// stay null in RichtOpt.
const char* const Richtungen[3] = {"von Sensor 1 nach 2", "von Sensor 2 nach 1", "in beiden Richtungen"};

// QPointer, so a destroyed window reads as null and instanz builds a new one instead of returning
// a dangling pointer.
QPointer<Zid_Funktion> g_fenster[4];

QLabel* umbrechend(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}
} // namespace

// laenge only limits how many characters can be typed (4 for a signal address, 3 for the stay
// time); the range is registered separately through m_prot->feld.
QLineEdit* Zid_Funktion::zahlFeld(const char* name, int laenge) {
    auto* f = new QLineEdit(this);
    f->setObjectName(QLatin1String(name));
    f->setMaxLength(laenge);
    f->setAlignment(Qt::AlignCenter);
    f->setFixedWidth(60);
    return f;
}

// Wraps a click in abgesichert under a location such as "Zid_Blockstrecke : OK_But_Click" and
// calls the member function through its pointer.
void Zid_Funktion::handler(QPushButton* b, const char* name, void (Zid_Funktion::*f)()) {
    const QString ort = QLatin1String(Namen[m_art]) + QStringLiteral(" : ") + QLatin1String(name);
    connect(b, &QPushButton::clicked, this,
            [this, ort, f] { abgesichert(ort, [this, f] { (this->*f)(); }); });
}

// m_fkt starts equal to m_art; only Form_Activate can turn the block window into function 4.
Zid_Funktion::Zid_Funktion(int fkt, QWidget* parent) : QDialog(parent), m_art(fkt), m_fkt(fkt) {
    setObjectName(QLatin1String(Namen[m_art]));
    m_prot = new DialogProtokoll(this, QLatin1String(Kapitel[m_art]));
    auto* haupt = new QVBoxLayout(this);

    RichtFrame = new QGroupBox(QStringLiteral("Fahrtrichtung für die Automatikfunktion"), this);
    RichtFrame->setObjectName(QStringLiteral("RichtFrame"));
    auto* richtLay = new QVBoxLayout(RichtFrame);
    auto* richtGruppe = new QButtonGroup(this);
    // The loop fills RichtOpt only up to the member's direction count; eingabe checks each slot
    // for null because of this.
    for (int i = 0; i < ZidFkt_Richtungen(m_art); ++i) {
        RichtOpt[i] = new QRadioButton(QString::fromUtf8(Richtungen[i]), RichtFrame);
        RichtOpt[i]->setObjectName(QStringLiteral("RichtOpt(%1)").arg(i));
        richtGruppe->addButton(RichtOpt[i], i);
        richtLay->addWidget(RichtOpt[i]);
    }
    haupt->addWidget(RichtFrame);

    // One address frame: the box, its text, and a pick button.
    auto adressRahmen = [&](const QString& titel, const QString& text, QLineEdit* feld, int index) {
        auto* rahmen = new QGroupBox(titel, this);
        auto* lay = new QGridLayout(rahmen);
        lay->addWidget(umbrechend(text), 0, 0, 1, 3);
        lay->addWidget(feld, 1, 0);
        lay->addWidget(new QLabel(QStringLiteral("Auswahl per Maus im Gleisplan:")), 1, 1, Qt::AlignRight);
        Ausw_But[index] = new QPushButton(QStringLiteral("Auswählen"), rahmen);
        // Only the block window has three pick buttons, so only there do their names carry the
        // index.
        Ausw_But[index]->setObjectName(istBlock() ? QStringLiteral("Ausw_But(%1)").arg(index)
                                                  : QStringLiteral("Ausw_But"));
        lay->addWidget(Ausw_But[index], 1, 2);
        lay->setColumnStretch(1, 1);
        // The captured index tells Ausw_But_Click which address field the pick fills.
        connect(Ausw_But[index], &QPushButton::clicked, this, [this, index] {
            abgesichert(QLatin1String(Namen[m_art]) + QStringLiteral(" : Ausw_But_Click"),
                        [this, index] { Ausw_But_Click(index); });
        });
        haupt->addWidget(rahmen);
    };

    SigAdrTxt = zahlFeld("SigAdrTxt", 4);
    // The block member gets three signal addresses, each with its own pick button, and no stay
    // time.
    if (istBlock()) {
        SigAdr2Txt = zahlFeld("SigAdr2Txt", 4);
        SigAdr3Txt = zahlFeld("SigAdr3Txt", 4);
        adressRahmen(QStringLiteral("Ausfahrtsignal des Blockes"),
                     QStringLiteral("Adresse des Ausfahrtsignals vor dem der Zug im Block anhält."),
                     SigAdrTxt, 0);
        adressRahmen(
            QStringLiteral("Ausfahrtsignal des vorherigen Blockes"),
            QStringLiteral("Ausfahrtssignal des vorherigen Blockes, das beim Eintreffen des Zuges im "
                           "Block auf 'rot' geschaltet wird."),
            SigAdr2Txt, 1);
        adressRahmen(
            QStringLiteral("Einfahrtsignal des vorherigen Blockes"),
            QStringLiteral("Einfahrtssignal des vorherigen Blockes, das beim Eintreffen des Zuges im "
                           "Block auf 'grün' geschaltet wird."),
            SigAdr3Txt, 2);
        // Each field is registered with the dialog protocol together with its upper bound.
        m_prot->feld(SigAdrTxt, SignalAdrMax);
        m_prot->feld(SigAdr2Txt, SignalAdrMax);
        m_prot->feld(SigAdr3Txt, SignalAdrMax);
    } else {
        auto* zeitRahmen = new QGroupBox(QStringLiteral("Aufenthaltszeit"), this);
        auto* zeitLay = new QHBoxLayout(zeitRahmen);
        AufenthaltsZeitTxt = zahlFeld("AufenthaltsZeitTxt", 3);
        // Member 2 is the stop point; members 0 and 1 are the shuttle ends.
        zeitLay->addWidget(new QLabel(m_art == 2
                                          ? QStringLiteral("Aufenthaltszeit in der Aufenthaltsstelle:")
                                          : QStringLiteral("Aufenthaltszeit in der Pendelendstelle:")));
        zeitLay->addWidget(AufenthaltsZeitTxt);
        zeitLay->addWidget(new QLabel(QStringLiteral("Sek.")));
        zeitLay->addStretch();
        haupt->addWidget(zeitRahmen);
        // Only the signal-controlled shuttle end (member 1) describes the signal as the one the
        // train waits at.
        adressRahmen(QStringLiteral("Ausfahrtsignal"),
                     m_art == 1 ? QStringLiteral("Adresse des Ausfahrtsignals vor dem der Zug an der "
                                                 "Endhaltestelle wartet.")
                                : QStringLiteral("Adresse des Signals, das vom Zido Modul mitgeschaltet "
                                                 "werden soll:"),
                     SigAdrTxt, 0);
        m_prot->feld(AufenthaltsZeitTxt, AufenthaltszeitMax);
        m_prot->feld(SigAdrTxt, SignalAdrMax);
    }

    Opt_But = new QPushButton(QStringLiteral("Optionen"), this);
    Opt_But->setObjectName(QStringLiteral("Opt_But"));
    ErwFkt_But = new QPushButton(QStringLiteral("erweiterte Funktionen"), this);
    ErwFkt_But->setObjectName(QStringLiteral("ErwFkt_But"));
    OkAbbruch_Knoepfe(this, OK_But, Abbruch_But);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Opt_But);
    knoepfe->addWidget(ErwFkt_But);
    // The extra switching functions exist only outside the block member, so SchaltfktBut stays
    // null there.
    if (!istBlock()) {
        SchaltfktBut = new QPushButton(QStringLiteral("zusätzl. Schaltfkten."), this);
        SchaltfktBut->setObjectName(QStringLiteral("SchaltfktBut"));
        knoepfe->addWidget(SchaltfktBut);
        handler(SchaltfktBut, "SchaltfktBut_Click", &Zid_Funktion::SchaltfktBut_Click);
    }
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_But);
    haupt->addLayout(knoepfe);

    handler(OK_But, "OK_But_Click", &Zid_Funktion::OK_But_Click);
    handler(Abbruch_But, "Abbruch_But_Click", &Zid_Funktion::Abbruch_But_Click);
    handler(Opt_But, "Opt_But_Click", &Zid_Funktion::Opt_But_Click);
    handler(ErwFkt_But, "ErwFkt_But_Click", &Zid_Funktion::ErwFkt_But_Click);
    // The protocol's load step runs Form_Activate under the same error guard as the buttons. Its
    // cancel step takes the Cancel button's path, so the pick and the switching-function changes
    // are dropped there as well.
    m_prot->laden = [this] {
        abgesichert(QLatin1String(Namen[m_art]) + QStringLiteral(" : Form_Activate"),
                    [this] { Form_Activate(); });
    };
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    Pick_Escape_binden(m_prot, m_pick);
    m_prot->setTitel(QLatin1String(Titel[m_art]));
}

// Maps function 4 to the block member, for example instanz(4) returns g_fenster[3]. A value
// outside 0..4 returns nullptr.
Zid_Funktion* Zid_Funktion::instanz(int fkt) {
    const int art = fkt == FktBhfEinfahrt ? FktBlock : fkt;
    if (art < 0 || art > 3) return nullptr;
    if (!g_fenster[art]) g_fenster[art] = new Zid_Funktion(art, Dialog_Elternfenster());
    return g_fenster[art];
}

// For a station entry the title reads "Einfahrmanager: <name> - Position: x, y", for example
// "Position: 5, 3". The name is empty when m_a.bhf lies outside 1..BHF_MAX.
QString Zid_Funktion::normalTitel() const {
    if (m_fkt != FktBhfEinfahrt) return QLatin1String(Titel[m_art]);
    const QString name = (m_a.bhf >= 1 && m_a.bhf <= BHF_MAX) ? Bhf[size_t(m_a.bhf)].Name : QString();
    return QStringLiteral("Einfahrmanager: ") + name +
           QStringLiteral(" - Position: %1, %2").arg(m_a.x).arg(m_a.y);
}

// Reads the widgets as they stand now. Fields this member lacks, and a direction when no radio is
// checked, keep ZidFktEingabe's defaults.
ZidFktEingabe Zid_Funktion::eingabe() const {
    ZidFktEingabe e;
    for (int i = 0; i < 3; ++i)
        if (RichtOpt[i] && RichtOpt[i]->isChecked()) e.richtung = i;
    if (AufenthaltsZeitTxt) e.aufenthalt = AufenthaltsZeitTxt->text();
    e.sigAdr = SigAdrTxt->text();
    if (SigAdr2Txt) e.sigAdr2 = SigAdr2Txt->text();
    if (SigAdr3Txt) e.sigAdr3 = SigAdr3Txt->text();
    return e;
}

void Zid_Funktion::Form_Activate() {
    FEHLER_ORT("Zid_Funktion : Form_Activate");
    const XYZelle& z = Zelle(m_a.x, m_a.y);
    // m_fkt is reset on every activation because the same block window can serve a plain block and
    // then a station entry. It is also set before ZidFkt_laden, so the values are loaded for the
    // right function.
    m_fkt = m_art;
    if (istBlock() && z.BETR == FktBhfEinfahrt) {
        m_fkt = FktBhfEinfahrt;
        // m_a.bhf is taken from the cell here, before normalTitel reads it for the title.
        AktBhf = m_a.bhf = z.BhfIDX;
    }
    const ZidFktEingabe e = ZidFkt_laden(m_fkt, m_a.x, m_a.y);
    // Clearing the group first means a cell without a direction (richtung < 0) shows no radio
    // checked, instead of the previous module's choice.
    Optionen_abwaehlen(RichtOpt[0]->group());
    if (e.richtung >= 0) RichtOpt[e.richtung]->setChecked(true);
    if (AufenthaltsZeitTxt) AufenthaltsZeitTxt->setText(e.aufenthalt);
    SigAdrTxt->setText(e.sigAdr);
    if (SigAdr2Txt) SigAdr2Txt->setText(e.sigAdr2);
    if (SigAdr3Txt) SigAdr3Txt->setText(e.sigAdr3);
    // A station entry offers no extended functions.
    ErwFkt_But->setVisible(m_fkt != FktBhfEinfahrt);
    m_prot->setTitel(normalTitel());
}

bool Zid_Funktion::schreiben() {
    // Checked first, with the options sheet and the extra switching functions
    // the dialog opened: a value not usable in any of them leaves every window
    // open and the cell untouched, and brings that window forward.
    if (!m_prot->pruefen() || !ZidFkt_gueltig(m_fkt, eingabe())) return false;
    if (Optionen_ungueltig_vorholen(m_a.x, m_a.y)) return false;
    if (!ZusSchaltfkt_uebernehmen()) return false;
    // The dialog closes with DlgOK before anything is written; DlgStatus is set to DlgZu only
    // after the write.
    m_prot->schliessen(DlgOK);
    // The sheet first, so that LNCV2 carries its block-state setting.
    Optionen_uebernehmen(m_a.x, m_a.y);
    ZidFkt_schreiben(m_fkt, eingabe(), m_a.x, m_a.y);
    DlgStatus = DlgZu;
    return true;
}

// When schreiben returns false, the window stays open with its input.
void Zid_Funktion::OK_But_Click() {
    schreiben();
}

// Nothing is written to the cell: the pick is given up and the extra switching-function changes
// are discarded before closing.
void Zid_Funktion::Abbruch_But_Click() {
    PlanAuswahl_aufgeben();
    ZusSchaltfkt_verwerfen();
    m_prot->schliessen(DlgZu);
}

void Zid_Funktion::hideEvent(QHideEvent* e) {
    // A hidden dialog takes no answer: its pick ends.
    if (m_pick) PlanAuswahl_aufgeben();
    QDialog::hideEvent(e);
}

void Zid_Funktion::Ausw_But_Click(int index) {
    QLineEdit* const felder[3] = {SigAdrTxt, SigAdr2Txt, SigAdr3Txt};
    // Index 0..2 selects SigAdrTxt, SigAdr2Txt or SigAdr3Txt. Outside the block member, index 1 or
    // 2 finds a null field and does nothing.
    if (index < 0 || index > 2 || !felder[index]) return;
    Adresse_picken(this, felder[index], m_pick, Signaladr_Maus_Ausw);
}

void Zid_Funktion::Opt_But_Click() {
    Optionen_einstellen(m_a.x, m_a.y);
}

void Zid_Funktion::SchaltfktBut_Click() {
    ZusSchaltfkt_oeffnen(m_a.x, m_a.y, false);
}

void Zid_Funktion::ErwFkt_But_Click() {
    // Extended functions open for another module: this dialog stays as it is.
    if (!ErwFkt_frei(0, m_a.x, m_a.y)) return;
    // The module is copied before schreiben closes the window. ErwFkt runs only after the cell was
    // written, so a rejected input opens no extended functions.
    const ZidAuftrag a = m_a;
    if (!schreiben()) return;
    ErwFkt(0, a.x, a.y);
}

void Zid_Funktion_oeffnen(int fkt, const ZidAuftrag& a) {
    Zid_Funktion* d = Zid_Funktion::instanz(fkt);
    if (!d) return;
    // The assignment is set before showing, so that the Form_Activate run on loading reads the new
    // cell.
    d->setAuftrag(a);
    Modulfenster_binden(d, a.x, a.y);
    Dlg_zeigen_und_warten(d);
}
