/*
 * Runs the non-modal, always-on-top dialog that initialises one module. The user picks an article,
 * enters one or two addresses and a sensor configuration. Start hands these to
 * Zid_Init_ausfuehren, which calls back to lock the buttons and move the progress bar. A single
 * instance is kept in a guarded pointer and reused by zeigen. Each show runs Form_Activate, which
 * rebuilds the field states from the chosen article and sensor option. Start is disabled while the
 * bus is reported busy, except during the dialog's own run, where knoepfeFreigeben controls it.
 */
#include "loconet/forms/zid_init.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/forms/checkwert.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "loconet/busbelegung.h"
#include "loconet/initialisieren.h"
#include "loconet/programmieren.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// QPointer turns null if the dialog is destroyed, so instanz then builds a new one.
QPointer<Zid_Init> g_dialog;

constexpr int BalkenStart = 10; // width of the progress bar at its start, pixels
// Full width of the bar background in pixels; the bar reaches it at LNCV 127.
constexpr int BalkenBreite = 300;

const QString WarnungEmpfaenger =
    QStringLiteral("Achtung: Es darf nur ein ZIDO oder QUENDO Modul mit dem LocoNet verbunden sein!");
const QString WarnungUni =
    QStringLiteral("Achtung: Es darf nur eine Universalsteuerung mit dem LocoNet verbunden sein!");

template <typename F> void handler(const char* ort, F f) {
    abgesichert(QString::fromUtf8(ort), f);
}
} // namespace

Zid_Init::Zid_Init(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zid_Init"));
    setWindowTitle(QStringLiteral("Modul initialisieren"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto benannt = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Label1 =
        new QLabel(QStringLiteral("Mit dieser Funktion können Sie ein neues Modul oder ein Modul mit einer "
                                  "unbekannten Moduladresse mit einer neuen Moduladresse programmieren und "
                                  "das Modul löschen."),
                   this);
    benannt(Label1, "Label1");
    Label1->setWordWrap(true);
    Label5 = new QLabel(QStringLiteral("Artikelnummer:"), this);
    benannt(Label5, "Label5");
    ArtNrCb = new QComboBox(this);
    benannt(ArtNrCb, "ArtNrCb");
    for (int32_t art : ZidInitArtikel)
        ArtNrCb->addItem(QString::number(art));
    ArtNrCb->setCurrentText(QStringLiteral("45270"));
    Label2 = new QLabel(QStringLiteral("Moduladresse 1"), this);
    benannt(Label2, "Label2");
    Adr_Txt1 = new QLineEdit(QStringLiteral("-"), this);
    benannt(Adr_Txt1, "Adr_Txt1");
    Label3 = new QLabel(QStringLiteral("Moduladresse 2"), this);
    benannt(Label3, "Label3");
    Adr_Txt2 = new QLineEdit(QStringLiteral("-"), this);
    benannt(Adr_Txt2, "Adr_Txt2");
    for (QLineEdit* f : {Adr_Txt1, Adr_Txt2}) {
        NurZiffernFilter(f);
        f->setMaximumWidth(90);
    }

    SensorFrame = new QGroupBox(QStringLiteral("Konfiguration der Sensoreingänge:"), this);
    benannt(SensorFrame, "SensorFrame");
    // Neither option starts checked, so senOpt stays -1 until the user picks one, and
    // Zid_Init_ausfuehren rejects a receiver without one.
    SenOpt[1] = new QRadioButton(QStringLiteral("ein Doppel-Sensor für Automatikfunktionen"), SensorFrame);
    SenOpt[1]->setObjectName(QStringLiteral("SenOpt(1)"));
    SenOpt[0] = new QRadioButton(QStringLiteral("zwei einzelne Sensoren"), SensorFrame);
    SenOpt[0]->setObjectName(QStringLiteral("SenOpt(0)"));
    auto* sensoren = new QVBoxLayout(SensorFrame);
    sensoren->addWidget(SenOpt[1]);
    sensoren->addWidget(SenOpt[0]);

    Label4 = new QLabel(WarnungEmpfaenger, this);
    benannt(Label4, "Label4");
    Label4->setWordWrap(true);
    Label4->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));

    ProzFrame = new QFrame(this);
    benannt(ProzFrame, "ProzFrame");
    // Width of the bar plus 70 px for the percentage label placed at BalkenBreite + 8.
    ProzFrame->setFixedSize(BalkenBreite + 70, 24);
    ProzHinterg = new QFrame(ProzFrame);
    benannt(ProzHinterg, "ProzHinterg");
    ProzHinterg->setGeometry(0, 2, BalkenBreite, 20);
    ProzHinterg->setFrameShape(QFrame::Panel);
    ProzHinterg->setFrameShadow(QFrame::Sunken);
    ProzHinterg->setStyleSheet(QStringLiteral("background: white;"));
    // Created after the background, so as a later sibling it is drawn on top of it.
    ProzBalken = new QFrame(ProzFrame);
    benannt(ProzBalken, "ProzBalken");
    ProzBalken->setGeometry(0, 2, BalkenStart, 20);
    ProzBalken->setStyleSheet(QStringLiteral("background: #1e4682;"));
    ProzTxt = new QLabel(QStringLiteral("0%"), ProzFrame);
    benannt(ProzTxt, "ProzTxt");
    ProzTxt->setGeometry(BalkenBreite + 8, 2, 60, 20);

    OK_But = new QPushButton(QStringLiteral("Start"), this);
    benannt(OK_But, "OK_But");
    Abbruch_Cmd = new QPushButton(QStringLiteral("abbrechen"), this);
    benannt(Abbruch_Cmd, "Abbruch_Cmd");
    // Not auto-default, so Enter in an address field does not press Start.
    for (QPushButton* b : {OK_But, Abbruch_Cmd})
        b->setAutoDefault(false);

    auto* felder = new QGridLayout;
    felder->addWidget(Label5, 0, 0);
    felder->addWidget(ArtNrCb, 0, 1);
    felder->addWidget(Label2, 1, 0);
    felder->addWidget(Adr_Txt1, 1, 1);
    felder->addWidget(Label3, 2, 0);
    felder->addWidget(Adr_Txt2, 2, 1);
    felder->setColumnStretch(2, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_Cmd);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Label1);
    haupt->addLayout(felder);
    haupt->addWidget(SensorFrame);
    haupt->addWidget(Label4);
    haupt->addWidget(ProzFrame);
    haupt->addLayout(knoepfe);
    // Wrapped texts of a fixed width give the dialog its one fitting size.
    Label1->setFixedWidth(410);
    Label4->setFixedWidth(410);
    // The dialog takes the layout's size hint and cannot be resized; hiding SensorFrame shrinks
    // it.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user choice, never on setCurrentText, so Form_Activate calls
    // ArtNrCb_Click itself.
    connect(ArtNrCb, &QComboBox::activated, this,
            [this] { handler("Zid_Init : ArtNrCb_Click", [this] { ArtNrCb_Click(); }); });
    for (QRadioButton* o : SenOpt)
        connect(o, &QRadioButton::clicked, this,
                [this] { handler("Zid_Init : SenOpt_Click", [this] { SenOpt_Click(); }); });
    connect(OK_But, &QPushButton::clicked, this,
            [this] { handler("Zid_Init : OK_But_Click", [this] { OK_But_Click(); }); });
    connect(Abbruch_Cmd, &QPushButton::clicked, this,
            [this] { handler("Zid_Init : Abbruch_Cmd_Click", [this] { Abbruch_Cmd_Click(); }); });
    // Another exchange on the bus: no start meanwhile.
    connect(&notifier(), &Notifier::busBelegt, this, [this](bool belegt) {
        // During the dialog's own run, the Start button is left to knoepfeFreigeben.
        if (!m_laeuft) OK_But->setEnabled(!belegt);
    });
    // The signal reports only changes, so the state at creation is read once here.
    OK_But->setEnabled(!BusBelegt());
}

Zid_Init* Zid_Init::instanz(QWidget* parent) {
    // parent is used only when the dialog is created; later calls ignore it.
    if (!g_dialog) g_dialog = new Zid_Init(parent);
    return g_dialog;
}

void Zid_Init::zeigen(QWidget* parent) {
    Zid_Init* d = instanz(parent);
    d->fortschritt(0);
    d->show();
    d->raise();
    d->activateWindow();
}

void Zid_Init::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    handler("Zid_Init : Form_Activate", [this] { Form_Activate(); });
}

void Zid_Init::Form_Activate() {
    SensorFrame->show();
    Label4->setText(WarnungEmpfaenger);
    // Runs before ArtNrCb_Click. For a universal article, that call then hides the frame shown
    // just above and replaces the warning text.
    SenOpt_Click();
    // The article kept from the last use decides what is shown.
    ArtNrCb_Click();
}

void Zid_Init::SenOpt_Click() {
    // With the double sensor the second address is unused; Zid_Init_ausfuehren also sets it to 0
    // unless senOpt is 0.
    const bool doppel = SenOpt[1]->isChecked();
    if (doppel) Adr_Txt2->setText(QStringLiteral("-"));
    Adr_Txt2->setEnabled(!doppel);
    Label3->setEnabled(!doppel);
}

void Zid_Init::ArtNrCb_Click() {
    const bool uni = istUniversalArtikel(ArtNrCb->currentText().toInt());
    // A universal controller has no sensor inputs and takes only the first address.
    SensorFrame->setVisible(!uni);
    Label4->setText(uni ? WarnungUni : WarnungEmpfaenger);
}

void Zid_Init::fortschritt(int n) {
    // With the 300 px background, n = 64 gives 300*64/127 = 151 px and 50%, and n = 127 gives 300
    // px and 100%. The first call, n = 3, gives 7 px, narrower than the 10 px start.
    const int breite = n <= 0 ? BalkenStart : ProzHinterg->width() * n / 127;
    ProzBalken->resize(breite, ProzBalken->height());
    ProzTxt->setText(QStringLiteral("%1%").arg(n <= 0 ? 0 : n * 100 / 127));
}

void Zid_Init::knoepfeFreigeben(bool frei) {
    // m_laeuft is true exactly while the buttons are locked for a run.
    m_laeuft = !frei;
    OK_But->setEnabled(frei && !BusBelegt());
    Abbruch_Cmd->setEnabled(frei);
    if (frei)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
}

void Zid_Init::OK_But_Click() {
    ZidInitEingabe e;
    e.artNr = ArtNrCb->currentText().toInt();
    e.adr1 = Adr_Txt1->text();
    e.adr2 = Adr_Txt2->text();
    e.senOpt = SenOpt[0]->isChecked() ? 0 : SenOpt[1]->isChecked() ? 1 : -1;
    // Its destructor releases the buttons and cursor on every way out, including failures inside
    // the run, since beginnt locked them.
    struct Freigeben {
        Zid_Init* d;
        ~Freigeben() { d->knoepfeFreigeben(true); }
    } freigeben{this};
    const ZidInitErgebnis r = Zid_Init_ausfuehren(
        e, [this] { knoepfeFreigeben(false); }, [this](int n) { fortschritt(n); });
    // Only wrong input keeps the dialog open. Declining the question or not getting the bus
    // returns a default result, which closes the dialog with nothing to report.
    if (!r.schliessen) return;
    knoepfeFreigeben(true);
    hide();
    // The outcome is reported only after the dialog has been hidden.
    Zid_Init_Ende_melden(r);
}

void Zid_Init::Abbruch_Cmd_Click() {
    // Only hidden: the instance and its field values are kept for the next zeigen.
    hide();
}

void Zid_Init::keyReleaseEvent(QKeyEvent* e) {
    // Sets the help chapter on every key release, before F1 is checked.
    HilfeKapitel = QStringLiteral("#Kapitel_5_1");
    if (e->key() == Qt::Key_F1) HelpF1(112);
    QDialog::keyReleaseEvent(e);
}
