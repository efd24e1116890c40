/*
 * A single take-over window shows route m_nr of source m_quelle and lists the targets that
 * FSImport.ziele supplies, each line keeping its target value under WertRolle. Form_Activate
 * rebuilds the list on each Show or activation. OK passes source, route and the chosen value to
 * FSImport.uebernehmen, then hides and refreshes the route manager. Abbrechen and the protocol's
 * cancel only hide.
 */
#include "routes/forms/fsuebernehmen.h"

#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "routes/forms/fastredit.h"
#include "routes/forms/fsfelder.h"
#include "routes/fsimport.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<FSUebernehmenForm> g_fenster;
constexpr int WertRolle = Qt::UserRole; // the target's item value (FSZiel)
} // namespace

FSUebernehmenForm::FSUebernehmenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSUebernehmenForm"));
    // The help chapter depends on the source: the key handler chooses it.
    m_prot = new DialogProtokoll(this, QString());
    // The protocol's cancel hook does what the abbrechen button does.
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    auto* haupt = new QVBoxLayout(this);
    FSLbl = new QLabel(this);
    FSLbl->setObjectName(QStringLiteral("FSLbl"));
    haupt->addWidget(FSLbl);
    auto* label = new QLabel(QStringLiteral("Ziel aus der Liste auswählen:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    haupt->addWidget(label);
    BhfListe = new QListWidget(this);
    BhfListe->setObjectName(QStringLiteral("BhfListe"));
    haupt->addWidget(BhfListe, 1);
    auto* knoepfe = new QHBoxLayout;
    OK_But = FS_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    Abbruch_But = FS_Knopf(this, QStringLiteral("abbrechen"), QStringLiteral("Abbruch_But"));
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_But);
    haupt->addLayout(knoepfe);
    resize(380, 420);
    m_prot->setTitel(QStringLiteral("Fahrstraßenübernahme"));
    // Only OK runs through the guarded FS_Klick; Abbrechen is wired directly because it only
    // hides.
    FS_Klick(OK_But, QStringLiteral("FSUebernehmenForm : OK_But_Click"), [this] { OK_But_Click(); });
    connect(Abbruch_But, &QPushButton::clicked, this, [this] { Abbruch_But_Click(); });
}

FSUebernehmenForm* FSUebernehmenForm::instanz() {
    if (!g_fenster) g_fenster = new FSUebernehmenForm(Dialog_Elternfenster());
    return g_fenster;
}

void FSUebernehmenForm::zeigen(int16_t quelle, int32_t nr) {
    FSUebernehmenForm* f = instanz();
    // The values are set before show, so the Form_Activate run by the Show event already uses
    // them.
    f->m_quelle = quelle;
    f->m_nr = nr;
    // Showing builds the list; a window already open is rebuilt for the new route.
    if (f->isVisible())
        f->Form_Activate();
    else
        f->show();
    Fenster_vorholen(f);
}

bool FSUebernehmenForm::event(QEvent* e) {
    // There is no load flag here: every activation clears and refills BhfListe, so the selection
    // starts empty each time.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        abgesichert(QStringLiteral("FSUebernehmenForm : Form_Activate"), [this] { Form_Activate(); });
    return QDialog::event(e);
}

void FSUebernehmenForm::keyReleaseEvent(QKeyEvent* e) {
    // The route this window takes over, not the one the import list shows now.
    HelpFSLoadForm(m_quelle);
    HelpF1(HilfeTastenCode(e));
    QDialog::keyReleaseEvent(e);
}

void FSUebernehmenForm::Form_Activate() {
    BhfListe->clear();
    // For VL1 route 5 the label reads "Velunor 1 -  Fahrstraße 5"; other sources give " Fahrstraße
    // 5".
    FSLbl->setText((m_quelle == FSQuelleVL1 ? QStringLiteral("Velunor 1 - ") : QString()) +
                   QStringLiteral(" Fahrstraße ") + QString::number(m_nr));
    // Without the ziele hook the list stays empty.
    if (!FSImport.ziele) return;
    for (const FSZielZeile& z : FSImport.ziele()) {
        auto* item = new QListWidgetItem(z.text, BhfListe);
        item->setData(WertRolle, z.wert);
    }
}

void FSUebernehmenForm::OK_But_Click() {
    const QList<QListWidgetItem*> gewaehlt = BhfListe->selectedItems();
    // With nothing selected, or no uebernehmen hook, nothing is taken over and the window still
    // hides; only a false result keeps it open.
    if (!gewaehlt.isEmpty() && FSImport.uebernehmen &&
        !FSImport.uebernehmen(m_quelle, m_nr, gewaehlt.first()->data(WertRolle).toInt()))
        return; // a source the take-over does not know: the dialog stays
    hide();
    // The route manager is refreshed after every close by OK, whether a route was taken over or
    // not.
    FaStrEditForm::auffrischen();
}

void FSUebernehmenForm::Abbruch_But_Click() {
    hide();
}
