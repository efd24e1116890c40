/*
 * Edits the three swap options of one live-plan element in a modeless dialog with a single
 * instance. zeigen loads each box's value and enabled state from TauschChk. OK writes the boxes
 * back as 0 or 1 and sets TauschStatus to TauschOK. A non-spontaneous hide or the project-window
 * callback only turns TauschOffen into TauschAbgebrochen.
 */
#include "loconet/forms/tauschform.h"

#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "loconet/livebild.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<TauschForm> g_form;
} // namespace

TauschForm::TauschForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TauschForm"));
    // The project-window callback cancels without changing anything.
    Projektfenster_anmelden(this, [this] { abbrechen(); });
    setWindowTitle(QStringLiteral("Anzeigeoptionen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    auto* lay = new QVBoxLayout(this);
    auto box = [this, lay](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        lay->addWidget(c);
        return c;
    };
    TauschChk1 = box("TauschChk1", QStringLiteral("Rot/Grün tauschen für Adresse 1"));
    TauschChk2 = box("TauschChk2", QStringLiteral("Rot/Grün tauschen für Adresse 2"));
    TauschChk3 = box("TauschChk3", QStringLiteral("Adresse 1 und Adresse 2 tauschen"));
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    // Return in the dialog clicks OK.
    OK_But->setDefault(true);
    lay->addSpacing(6);
    lay->addWidget(OK_But, 0, Qt::AlignHCenter);
    // The dialog takes the size of its content and cannot be resized.
    lay->setSizeConstraint(QLayout::SetFixedSize);
    connect(OK_But, &QPushButton::clicked, this, &TauschForm::OK_But_Click);
}

TauschForm* TauschForm::instanz(QWidget* parent) {
    if (!g_form) g_form = new TauschForm(parent);
    return g_form;
}

void TauschForm::zeigen(QWidget* parent) {
    TauschForm* f = instanz(parent);
    f->laden();
    f->show();
    f->raise();
    f->activateWindow();
}

void TauschForm::laden() {
    // Box order matches indexes 0..2 of wert and aktiv.
    const std::array<QCheckBox*, 3> boxen{TauschChk1, TauschChk2, TauschChk3};
    for (size_t i = 0; i < boxen.size(); ++i) {
        // Any nonzero value checks the box.
        boxen[i]->setChecked(TauschChk.wert[i] != 0);
        boxen[i]->setEnabled(TauschChk.aktiv[i]);
    }
}

void TauschForm::OK_But_Click() {
    TauschChk.wert = {int16_t(TauschChk1->isChecked() ? 1 : 0), int16_t(TauschChk2->isChecked() ? 1 : 0),
                      int16_t(TauschChk3->isChecked() ? 1 : 0)};
    // Set before hide, so the abbrechen that hideEvent calls finds the status no longer open and
    // keeps TauschOK.
    TauschStatus = TauschOK;
    hide();
}

// Gone without OK by any way (the frame, Escape, hidden) ends the wait of
// the right click without a change; the boxes show the cell's values again
// when the dialog next opens.
void TauschForm::abbrechen() {
    // Only an open status is changed, so an OK answer is never overwritten.
    if (TauschStatus == TauschOffen) TauschStatus = TauschAbgebrochen;
}

void TauschForm::hideEvent(QHideEvent* e) {
    // Hides caused by the window system, such as minimizing, do not cancel.
    if (!e->spontaneous()) abbrechen();
    QDialog::hideEvent(e);
}

void TauschForm::keyReleaseEvent(QKeyEvent* e) {
    HilfeTasteAnsicht(e);
    QDialog::keyReleaseEvent(e);
}
