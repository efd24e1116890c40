/*
 * Asks which of up to three addresses of a picked solenoid element, and which state, a route
 * command line uses. Magadr_Maus_Ausw drives it. It runs a plan pick limited to switchable
 * elements, lets MagArtStatus_Belegung fill the choices, waits in MagArtStatus::fragen and builds
 * the line with Magadr_Befehl. fragen blocks until FrageAntwort leaves 0: OK sets it to 1, while
 * the frame or Escape sets it to -1, and both hide the window. Adresse_picken and
 * Pick_Escape_binden give other dialogs the same one-pick-at-a-time flag and an Escape that gives
 * up the pick.
 */
#include "automation/forms/magartstatus.h"

#include "automation/mausauswahl.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/adressen.h"
#include "plan/planauswahl.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A QPointer becomes null when the window is destroyed, so instanz then builds a new one.
QPointer<MagArtStatus> g_fenster;
constexpr int TasteF1 = 112;
constexpr int16_t AntwortOK = 1;
// FrageAntwort stays 0 while fragen waits; any other value ends the wait.
constexpr int16_t AntwortKeine = -1; // closed without OK
} // namespace

MagArtStatus::MagArtStatus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MagArtStatus"));
    auto* prot = new DialogProtokoll(this, QString());
    prot->setTitel(QStringLiteral("Magnetartikel Status"));
    // The frame and Escape give the pick up.
    prot->abbrechen = [this] {
        FrageAntwort = AntwortKeine;
        hide();
    };
    auto* haupt = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Adresse 1 oder 2:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* l1 = new QVBoxLayout(Frame1);
    m_adr = new QButtonGroup(this);
    // AdrOpt[0] stays null. The buttons 1..3 carry ids equal to their index, so checkedId is the
    // address number returned in Antwort.
    for (int n = 1; n <= 3; ++n) {
        AdrOpt[n] = new QRadioButton(QStringLiteral("Adresse:"), Frame1);
        AdrOpt[n]->setObjectName(QStringLiteral("AdrOpt(%1)").arg(n));
        m_adr->addButton(AdrOpt[n], n);
        l1->addWidget(AdrOpt[n]);
    }
    Frame2 = new QGroupBox(QStringLiteral("Status:"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QHBoxLayout(Frame2);
    m_stat = new QButtonGroup(this);
    const char* const stat[2] = {"rot", "grün"};
    // StatOpt[1] is "grün"; fragen reports it as `gruen`.
    for (int n = 0; n < 2; ++n) {
        StatOpt[n] = new QRadioButton(QString::fromUtf8(stat[n]), Frame2);
        StatOpt[n]->setObjectName(QStringLiteral("StatOpt(%1)").arg(n));
        m_stat->addButton(StatOpt[n], n);
        l2->addWidget(StatOpt[n]);
    }
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(Frame1, 1);
    zeile->addWidget(Frame2, 1);
    haupt->addLayout(zeile);
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    haupt->addWidget(OK_But, 0, Qt::AlignRight);
    // An error in OK_But_Click is reported under this name.
    connect(OK_But, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("MagArtStatus : OK_But_Click"), [this] { OK_But_Click(); });
    });
}

MagArtStatus* MagArtStatus::instanz() {
    if (!g_fenster) g_fenster = new MagArtStatus(Dialog_Elternfenster());
    return g_fenster;
}

std::optional<MagArtStatus::Antwort> MagArtStatus::fragen(const MagArtWahl& w) {
    FEHLER_ORT("MagArtStatus : Form_Activate");
    // Loaded once per opening: coming back to the window keeps the user's choice.
    for (int n = 1; n <= 3; ++n) {
        // w.text and w.aktiv are indexed 1..3, like AdrOpt.
        AdrOpt[n]->setText(w.text[size_t(n)]);
        AdrOpt[n]->setEnabled(w.aktiv[size_t(n)]);
    }
    // Magadr_Maus_Ausw returns before calling fragen when gewaehlt is 0, so here it names one of
    // the buttons 1..3.
    AdrOpt[w.gewaehlt]->setChecked(true);
    // Each opening starts with the state "rot".
    StatOpt[0]->setChecked(true);
    QPointer<MagArtStatus> p(this);
    // Reset before showing, so the answer of an earlier opening cannot end this wait at once.
    FrageAntwort = 0;
    show();
    Fenster_vorholen(this);
    // Gone without an answer (hidden, destroyed): nothing chosen.
    if (!Fenster_abwarten(this, [] { return FrageAntwort != 0; }) || !p || FrageAntwort != AntwortOK)
        return std::nullopt;
    return Antwort{m_adr->checkedId(), StatOpt[1]->isChecked()};
}

void MagArtStatus::OK_But_Click() {
    FrageAntwort = AntwortOK;
    hide();
}

// Every key release calls HelpMainWin; F1 also opens its help page.
void MagArtStatus::keyReleaseEvent(QKeyEvent* e) {
    HelpMainWin();
    if (e->key() == Qt::Key_F1) HelpF1(TasteF1);
}

QString Magadr_Maus_Ausw() {
    FEHLER_ORT("ZidoKonfig : Magadr_Maus_Ausw$");
    // The pick object lives until the function returns; when it is not accepted, for example
    // because another pick runs, nothing is picked.
    PlanAuswahl pick; // the question arrow stays until the choice is made
    if (!pick.angenommen()) return QString();
    if (!Element_waehlen(pick, QStringLiteral("Magnetartikel auswählen"),
                         QStringLiteral("Magnetartikel auswählen: kein Magnetartikel!!"),
                         [](int art) { return art >= ElementGleisLetzter && art <= ElementMagnetLetzter; }))
        return QString();
    const int x = MausAuswX, y = MausAuswY;
    const int art = Zellen_Elementart(x, y);
    const MagArtWahl w = MagArtStatus_Belegung(Zelle(x, y), art);
    // 0 means the element offers no address to choose.
    if (w.gewaehlt == 0) return QString();
    const auto a = MagArtStatus::instanz()->fragen(w);
    if (!a) return QString();
    const XYZelle& z = Zelle(x, y);
    // Slot 0 fills the gap, so answer 1..3 indexes ADR1..ADR3 directly; for example, address 2
    // gives z.ADR2.
    const int adr[4] = {0, z.ADR1, z.ADR2, z.ADR3};
    return Magadr_Befehl(art, adr[a->adresse], a->gruen);
}

void Adresse_picken(QWidget* dialog, QLineEdit* feld, bool& laeuft, std::optional<int> (*picker)()) {
    // One pick at a time: a second one would hang behind the first.
    if (PlanAuswahl_laeuft()) return;
    laeuft = true;
    // The destructor resets `laeuft` on every way out of the function, including an exception from
    // `picker`.
    struct Ende {
        bool& l;
        ~Ende() { l = false; }
    } ende{laeuft};
    const std::optional<int> adr = picker();
    // A dialog hidden while the pick ran keeps its field unchanged.
    if (!dialog->isVisible()) return;
    feld->setText(adr ? QString::number(*adr) : QString());
}

void Pick_Escape_binden(DialogProtokoll* prot, const bool& laeuft) {
    // The flag is read by reference at each Escape. The result is true only when a pick was
    // running and was given up, so that Escape does not close the dialog.
    prot->escape = [&laeuft] {
        if (!laeuft) return false;
        PlanAuswahl_aufgeben();
        return true;
    };
}
