/*
 * Shows a list of the layout's routes, built from every slot 1 to FS_MAX whose BhfNr is not 0 and
 * refilled on each show. The window deletes itself on close.
 */
#include "routes/forms/fastreditform.h"

#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/forms/flexgrid.h"
#include "routes/fs.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FaStrEditForm::FaStrEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FaStrEditForm"));
    setWindowTitle(QStringLiteral("Fahrstraßen verwalten"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    FSListe = new QListWidget(this);
    FSListe->setObjectName(QStringLiteral("FSListe"));
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* schliessen = knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(QStringLiteral("Abbruch_But"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Fahrstraßen der Anlage:"), this));
    lay->addWidget(FSListe);
    lay->addWidget(knoepfe);
    resize(420, 360);
}

void FaStrEditForm::auffuellen() {
    FSListe->clear();
    for (int i = 1; i <= FS_MAX; ++i) {
        const FSSatz& f = FS[size_t(i)];
        // Skipped slots make row and slot numbers differ; the slot number is only in the text.
        if (f.BhfNr == 0) continue;
        FSListe->addItem(QStringLiteral("%1: %2").arg(i).arg(f.Name));
    }
}

void FaStrEditForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Filling after the base showEvent makes each opening reflect the current FS table.
    auffuellen();
}

void FaStrEditForm::keyReleaseEvent(QKeyEvent* e) {
    HilfeKapitel = QStringLiteral("#Kapitel_3_8");
    HelpF1(FlexGrid::tastenCode(e->key()));
}

void FaStrEditForm_zeigen(QWidget* eltern) {
    // The QPointer turns null once WA_DeleteOnClose deletes the window, so the next call builds a
    // new one; eltern only counts then.
    static QPointer<FaStrEditForm> fenster;
    if (!fenster) fenster = new FaStrEditForm(eltern);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}
