#include "app/forms/erststart.h"

#include "app/forms/mainwin.h"
#include "base/fehler.h"
#include "base/forms/msgbox.h"
#include "loconet/forms/verbindungsblock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Erststart::Erststart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Erststart"));
    setWindowTitle(QStringLiteral("ZIDO/QUENDo - Vestrum"));

    Label1 = new QLabel(QStringLiteral("Willkommen bei ZIDO/QUENDo - Vestrum!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Frame2 = new VerbindungsBlock(this);

    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    Abbruch_Cmd = new QPushButton(QStringLiteral("abbrechen"), this);
    Abbruch_Cmd->setObjectName(QStringLiteral("Abbruch_Cmd"));
    Abbruch_Cmd->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_Cmd);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addSpacing(6);
    lay->addWidget(Frame2);
    lay->addLayout(knoepfe);

    connect(OK_But, &QPushButton::clicked, this, [this] { OK_But_Click(); });
    // Cancel, Escape and the window frame leave the settings as they were.
    connect(Abbruch_Cmd, &QPushButton::clicked, this, &QDialog::reject);
}

void Erststart::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once per showing: a message box of the USB search hands the focus back
    // without resetting what the user has chosen meanwhile.
    if (!e->spontaneous())
        abgesichert(QStringLiteral("Erststart : Form_Activate"), [this] { Frame2->Form_Activate(); });
}

void Erststart::OK_But_Click() {
    if (abgesichert(QStringLiteral("Erststart : OK_But_Click"), [this] { Frame2->uebernehmen(); })) accept();
}

bool ErststartZeigen() {
    Erststart f;
    // The USB search's messages belong over this window: the main window
    // they otherwise stay over is not shown yet.
    setMsgBoxEltern(&f);
    const bool ok = f.exec() == QDialog::Accepted;
    setMsgBoxEltern(MainWin::instanz());
    return ok;
}
