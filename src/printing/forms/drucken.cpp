#include "printing/forms/drucken.h"

#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/forms/flexgrid.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Drucken::Drucken(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Drucken"));
    setWindowTitle(QStringLiteral("Drucken"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* gruppe = new QGroupBox(QStringLiteral("Was soll gedruckt werden?"), this);
    auto* g = new QVBoxLayout(gruppe);
    const char* const namen[3] = {"GleisplanOpt", "ModulListeOpt", "FSListeOpt"};
    const QString texte[3] = {QStringLiteral("Gleisplan"), QStringLiteral("Modulliste mit LNCVs"),
                              QStringLiteral("Fahrstraßenliste")};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(texte[i], gruppe);
        o->setObjectName(QString::fromLatin1(namen[i]));
        o->setChecked(i == 0);
        g->addWidget(o);
    }
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* schliessen = knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(QStringLiteral("Abbruch_But"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(gruppe);
    lay->addWidget(knoepfe);
}

void Drucken::keyReleaseEvent(QKeyEvent* e) {
    HilfeKapitel = QStringLiteral("#Kapitel_6");
    HelpF1(FlexGrid::tastenCode(e->key()));
}

void Drucken_zeigen(QWidget* eltern) {
    static QPointer<Drucken> fenster;
    if (!fenster) fenster = new Drucken(eltern);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}
