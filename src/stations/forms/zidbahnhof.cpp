#include "stations/forms/zidbahnhof.h"

#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/forms/flexgrid.h"
#include "stations/bhf.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

Zid_Bahnhof::Zid_Bahnhof(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zid_Bahnhof"));
    setWindowTitle(QStringLiteral("Bahnhofssteuerung einrichten"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    BhfNameCombo = new QComboBox(this);
    BhfNameCombo->setObjectName(QStringLiteral("BhfNameCombo"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bahnhof:"), BhfNameCombo);
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* abbruch = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbruch->setObjectName(QStringLiteral("Abbruch_But"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(knoepfe);
}

void Zid_Bahnhof::auffuellen() {
    BhfNameCombo->clear();
    for (int i = 1; i <= BHF_MAX; ++i)
        if (!Bhf[size_t(i)].Name.isEmpty()) BhfNameCombo->addItem(Bhf[size_t(i)].Name, i);
    BhfNameCombo->setCurrentIndex(-1);
}

void Zid_Bahnhof::keyReleaseEvent(QKeyEvent* e) {
    HilfeKapitel = QStringLiteral("#Kapitel_3_5");
    HelpF1(FlexGrid::tastenCode(e->key()));
}

void Bahnhof_Start(bool neu, QWidget* eltern) {
    if (!neu) {
        AktBhf = 0;
        AktGleis = 0;
    }
    static QPointer<Zid_Bahnhof> fenster;
    if (!fenster) fenster = new Zid_Bahnhof(eltern);
    fenster->auffuellen();
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}
