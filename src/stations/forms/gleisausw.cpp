/*
 * Builds the non-modal, always-on-top track chooser with ten radio buttons. Form_Activate clears
 * the choice and disables every number already in Zid_Bahnhof's GleisCombo. OK, the frame and
 * Escape all end in schliessen, and only OK adds the chosen track there.
 */
#include "stations/forms/gleisausw.h"

#include "base/dlgprotokoll.h"
#include "base/fehler.h"
#include "base/forms/bildschirm.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "stations/forms/zidbahnhof.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

GleisAusw::GleisAusw(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GleisAusw"));
    // Closing the project window rejects it, which closes without a choice.
    Projektfenster_anmelden(this, [this] { reject(); });
    setWindowTitle(QStringLiteral("Gleisauswahl"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* haupt = new QVBoxLayout(this);
    GleisFrame = new QGroupBox(QStringLiteral("Gleis:"), this);
    GleisFrame->setObjectName(QStringLiteral("GleisFrame"));
    auto* lay = new QGridLayout(GleisFrame);
    for (int i = 0; i < 10; ++i) {
        GleisNrOpt[i] = new QRadioButton(QStringLiteral("Gleis%1").arg(i + 1), GleisFrame);
        GleisNrOpt[i]->setObjectName(QStringLiteral("GleisNrOpt(%1)").arg(i));
        // Row i % 5 and column i / 5 give two columns of five: i = 7 (Gleis8) sits at row 2,
        // column 1.
        lay->addWidget(GleisNrOpt[i], i % 5, i / 5);
    }
    haupt->addWidget(GleisFrame);
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    OK_But->setDefault(true);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(OK_But);
    haupt->addLayout(unten);
    connect(OK_But, &QPushButton::clicked, this,
            [this] { abgesichert(QStringLiteral("GleisAusw : OK_But_Click"), [this] { OK_But_Click(); }); });
}

void GleisAusw::Form_Activate() {
    Fenster_zentrieren(this);
    Zid_Bahnhof* bhf = Zid_Bahnhof::vorhanden();
    for (int i = 0; i < 10; ++i) {
        // Autoexclusive buttons keep their last one on; switched off one by one.
        GleisNrOpt[i]->setAutoExclusive(false);
        GleisNrOpt[i]->setChecked(false);
        GleisNrOpt[i]->setAutoExclusive(true);
        // A number counts as taken only when its exact text "GleisN" is in the combo; with no
        // station dialog open, all ten stay enabled.
        const bool belegt = bhf && bhf->GleisCombo->findText(QStringLiteral("Gleis%1").arg(i + 1)) >= 0;
        GleisNrOpt[i]->setEnabled(!belegt);
    }
}

void GleisAusw::OK_But_Click() {
    schliessen(true);
}

void GleisAusw::schliessen(bool mitWahl) {
    Zid_Bahnhof* bhf = Zid_Bahnhof::vorhanden();
    if (mitWahl && bhf) {
        for (int i = 0; i < 10; ++i) {
            // Only the first enabled checked button is added, with its track number as item data,
            // and becomes the selection.
            if (!GleisNrOpt[i]->isChecked() || !GleisNrOpt[i]->isEnabled()) continue;
            bhf->GleisCombo->addItem(QStringLiteral("Gleis%1").arg(i + 1), i + 1);
            bhf->GleisCombo->setCurrentIndex(bhf->GleisCombo->count() - 1);
            break;
        }
    }
    hide();
    // DlgOK is set also when nothing was added, so the waiting station dialog resumes in every
    // case.
    DlgStatus = DlgOK;
}

void GleisAusw::closeEvent(QCloseEvent* e) {
    // The frame is its OK without a choice: nothing is added.
    e->ignore();
    schliessen(false);
}

void GleisAusw::reject() {
    schliessen(false);
}

void GleisAusw::keyReleaseEvent(QKeyEvent* e) {
    HilfeTaste(e, QStringLiteral("#Kapitel_3_5_1"));
    QDialog::keyReleaseEvent(e);
}
