/*
 * Edits the interface kind and port number in one dialog shared by every caller through instanz().
 * ComPortNummer_aendern clears ComPortFormFertig, shows the dialog without blocking and waits
 * until that flag is 1 again. OK, cancel, Escape and the close box each set the flag and hide the
 * dialog. Each showing refills the options and the port field from the stored settings, so a
 * cancelled edit leaves no trace. OK is the only path that writes ComPort and the interface flags.
 */
#include "loconet/forms/comportform.h"

#include "base/fehler.h"
#include "base/forms/checkwert.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "loconet/forms/intopt.h"
#include "loconet/port.h"
#include "loconet/schnittstelle.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ComPortForm::ComPortForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ComPortForm"));
    setWindowTitle(QStringLiteral("ComPort Einstellungen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    IntOpt = IntOptAnlegen(Frame1);

    portLabel = new QLabel(QStringLiteral("Nummer des verwendeten ComPort:"), this);
    portLabel->setObjectName(QStringLiteral("portLabel"));
    ComPortNr_Txt = new QLineEdit(this);
    ComPortNr_Txt->setObjectName(QStringLiteral("ComPortNr_Txt"));
    NurZiffernFilter(ComPortNr_Txt);

    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    // With auto-default off, neither button is clicked by Return through focus or default.
    OK_But->setAutoDefault(false);
    Abbruch_Cmd = new QPushButton(QStringLiteral("abbrechen"), this);
    Abbruch_Cmd->setObjectName(QStringLiteral("Abbruch_Cmd"));
    Abbruch_Cmd->setAutoDefault(false);

    auto* portZeile = new QHBoxLayout;
    portZeile->addWidget(portLabel);
    portZeile->addWidget(ComPortNr_Txt);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_Cmd);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Frame1);
    lay->addLayout(portZeile);
    lay->addLayout(knoepfe);

    // Each text change, including the one from Form_Activate, runs the value check against the
    // limit 255.
    connect(ComPortNr_Txt, &QLineEdit::textChanged, this, [this] { ComPortNr_Txt_Change(); });
    connect(OK_But, &QPushButton::clicked, this, [this] { OK_But_Click(); });
    connect(Abbruch_Cmd, &QPushButton::clicked, this, [this] { Abbruch_Cmd_Click(); });
    HilfeTastenDerFelder(this);
}

ComPortForm* ComPortForm::instanz() {
    // The static is initialised once, so every caller gets the same parentless top-level dialog;
    // it is never deleted.
    static ComPortForm* f = new ComPortForm;
    return f;
}

void ComPortForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs on every showing, not only the first.
    abgesichert(QStringLiteral("ComPortForm : Form_Activate"), [this] { Form_Activate(); });
}

void ComPortForm::Form_Activate() {
    // A caption changed by the value check is not taken for the normal one.
    if (windowTitle() != QStringLiteral(" --- Wert zu groß !! ---")) setProperty("Tag", windowTitle());
    IntOptSetzen(IntOpt);
    ComPortNr_Txt->setText(QString::number(ComPort));
}

void ComPortForm::ComPortNr_Txt_Change() {
    abgesichert(QStringLiteral("ComPortForm : ComPortNr_Txt_Change"),
                [this] { Check_Wert(this, ComPortNr_Txt, 255); });
}

void ComPortForm::OK_But_Click() {
    abgesichert(QStringLiteral("ComPortForm : OK_But_Click"), [this] {
        FEHLER_ORT("ComPortForm : OK_But_Click");
        // The new settings apply from the next opening on.
        if (Comm1().istOffen()) Comm1().schliessen();
        // Parsed before ComPort and the interface flags are written; the port is already closed at
        // this point.
        const int16_t nummer = PortNummerAusText(ComPortNr_Txt->text());
        ComPort = nummer;
        IntOptUebernehmen(IntOpt);
        if (EinstellungenSichernHook) EinstellungenSichernHook();
        // Setting the flag to 1 ends the wait in ComPortNummer_aendern.
        ComPortFormFertig = 1;
        hide();
    });
}

void ComPortForm::Abbruch_Cmd_Click() {
    // Cancel writes nothing, because the next showing reloads the fields.
    ComPortFormFertig = 1;
    hide();
}

// Escape arrives here; sending it to cancel sets the flag the caller waits on.
void ComPortForm::reject() {
    Abbruch_Cmd_Click();
}

void ComPortForm::closeEvent(QCloseEvent* e) {
    // Closing by the window frame is a cancel.
    Abbruch_Cmd_Click();
    // No WA_DeleteOnClose is set, so accepting only hides the dialog and the static instance stays
    // valid.
    e->accept();
}

void ComPortForm::keyReleaseEvent(QKeyEvent* e) {
    HilfeKapitel = QStringLiteral("#Kapitel_2_3");
    // HelpF1 gets 112 for F1 and 0 for any other key.
    HelpF1(e->key() == Qt::Key_F1 ? 112 : 0);
    QDialog::keyReleaseEvent(e);
}

void ComPortNummer_aendern() {
    ComPortForm* f = ComPortForm::instanz();
    // Reset before showing so that a 1 left by the last use does not end the wait at once.
    ComPortFormFertig = 0;
    f->show();
    f->raise();
    f->activateWindow();
    // Gone by any way (hidden, destroyed): cancelled, the settings as they were.
    Fenster_abwarten(f, [] { return ComPortFormFertig == 1; });
    // Leaves the flag at 1 whatever ended the wait.
    ComPortFormFertig = 1;
}
