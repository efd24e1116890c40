/*
 * A single import window lists the routes of one source, chosen by FSImportQuelle: VL1, VL2 or the
 * panel product's OVFS. Form_Activate rebuilds the list on each Show or activation, and
 * LoadBut_Click reads the source afresh through the FSImport hooks, adding a line each time the
 * load reports a route. While a VL load runs, m_laedt stops rebuilds, source changes and the
 * buttons. Each line stores its route value under WertRolle, and UebernBut_Click passes the
 * selected value through FSImportNr to FSUebernehmenForm.
 */
#include "routes/forms/fsload.h"
#include "routes/forms/fsfelder.h"

#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "routes/forms/fsuebernehmen.h"
#include "routes/fsimport.h"
#include "routes/ovfsdaten.h"
#include "routes/vlfs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The QPointer turns null when the window is destroyed, so instanz then builds a fresh one under
// Dialog_Elternfenster.
QPointer<FSLoadForm> g_fenster;
constexpr int WertRolle = Qt::UserRole; // the line's item value

} // namespace

FSLoadForm::FSLoadForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSLoadForm"));
    // The help chapter depends on the source: the key handler chooses it.
    m_prot = new DialogProtokoll(this, QString());
    // The protocol's cancel hook does what OK does: it only hides the window.
    m_prot->abbrechen = [this] { OK_But_Click(); };
    auto* haupt = new QVBoxLayout(this);
    KomLbl = new QLabel(this);
    KomLbl->setObjectName(QStringLiteral("KomLbl"));
    haupt->addWidget(KomLbl);
    FSListe = new QListWidget(this);
    FSListe->setObjectName(QStringLiteral("FSListe"));
    haupt->addWidget(FSListe, 1);
    auto* knoepfe = new QHBoxLayout;
    LoadBut = FS_Knopf(this, QStringLiteral("Laden"), QStringLiteral("LoadBut"));
    UebernBut = FS_Knopf(this, QStringLiteral("Übernehmen"), QStringLiteral("UebernBut"));
    OK_But = FS_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    knoepfe->addWidget(LoadBut);
    knoepfe->addWidget(UebernBut);
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    haupt->addLayout(knoepfe);
    resize(560, 480);

    // Each button handler is reported under "FSLoadForm : " plus its name, so a failure names the
    // handler it came from; f is a member pointer called on this.
    auto handler = [this](QPushButton* k, const char* name, void (FSLoadForm::*f)()) {
        FS_Klick(k, QStringLiteral("FSLoadForm : ") + QLatin1String(name), [this, f] { (this->*f)(); });
    };
    handler(LoadBut, "LoadBut_Click", &FSLoadForm::LoadBut_Click);
    handler(UebernBut, "UebernBut_Click", &FSLoadForm::UebernBut_Click);
    handler(OK_But, "OK_But_Click", &FSLoadForm::OK_But_Click);
    connect(FSListe, &QListWidget::itemSelectionChanged, this, [this] {
        abgesichert(QStringLiteral("FSLoadForm : FSListe_Click"), [this] { FSListe_Click(); });
    });
    // Nothing is selected yet, so there is nothing to take over.
    UebernBut->setEnabled(false);
}

FSLoadForm* FSLoadForm::instanz() {
    if (!g_fenster) g_fenster = new FSLoadForm(Dialog_Elternfenster());
    return g_fenster;
}

void FSLoadForm::zeigen(int16_t quelle) {
    FSLoadForm* f = instanz();
    // A running load keeps its source and its lines.
    if (!f->m_laedt) {
        FSImportQuelle = quelle;
        // Showing builds the list; a window already open is rebuilt for the new source.
        if (f->isVisible())
            f->Form_Activate();
        else
            f->show();
    }
    Fenster_vorholen(f);
}

bool FSLoadForm::event(QEvent* e) {
    // While a load runs the list grows line by line: no rebuild under it.
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && !m_laedt)
        abgesichert(QStringLiteral("FSLoadForm : Form_Activate"), [this] { Form_Activate(); });
    return QDialog::event(e);
}

void FSLoadForm::keyReleaseEvent(QKeyEvent* e) {
    // The help chapter is set from FSImportQuelle before the F1 key is handled.
    HelpFSLoadForm();
    HelpF1(HilfeTastenCode(e));
    QDialog::keyReleaseEvent(e);
}

void FSLoadForm::zeileHinzu(const QString& text, int32_t wert) {
    auto* item = new QListWidgetItem(text, FSListe);
    item->setData(WertRolle, wert);
}

void FSLoadForm::Form_Activate() {
    // UebernBut goes off first, since the rebuilt list has no selection; a source outside 1, 2 and
    // 4 leaves the list empty and the title and label unchanged.
    UebernBut->setEnabled(false);
    FSListe->clearSelection();
    FSListe->clear();
    switch (FSImportQuelle) {
    case FSQuelleVL1:
        m_prot->setTitel(QStringLiteral("Velunor 1 - Fahrstraßen"));
        KomLbl->setText(QStringLiteral("Velunor 1"));
        // Every route 1..48 gets a line, empty ones too; beimLaden false puts a blank before the
        // state letter, as in ", 2012 g".
        for (int n = 1; n <= VL1FS_MAX; ++n)
            zeileHinzu(FSImport_VL1Zeile(n, false), n);
        break;
    case FSQuelleVL2:
        m_prot->setTitel(QStringLiteral("Velunor 2 - Fahrstraßen"));
        KomLbl->setText(QStringLiteral("Velunor 2"));
        for (int n = 1; n <= VL2FS_MAX; ++n)
            zeileHinzu(FSImport_VL2Zeile(n, QStringLiteral(" - ")), n);
        break;
    case FSQuelleOV:
        m_prot->setTitel(QStringLiteral("Orta Velo - Fahrstraßen"));
        KomLbl->setText(QStringLiteral("Orta Velo"));
        show_OV();
        break;
    default:
        break;
    }
}

void FSLoadForm::show_OV() {
    // r runs through 0..OVFS_MAX inclusive and skips records without a name; each named record
    // gives two lines, side 0 with value r × 10 and side 1 with r × 10 + 1, so r = 3 gives 30 and
    // 31.
    for (int r = 0; r <= OVFS_MAX; ++r) {
        if (OVFS[size_t(r)].Name.isEmpty()) continue;
        zeileHinzu(FSImport_OVZeile(r, 0), r * 10);
        zeileHinzu(FSImport_OVZeile(r, 1), r * 10 + 1);
    }
    const QString kopf = FSImport_OVKopf();
    // Without a header the label keeps the "Orta Velo" that Form_Activate set.
    if (!kopf.isEmpty()) KomLbl->setText(kopf);
}

void FSLoadForm::FSListe_Click() {
    // During a load a selected line still does not enable the take-over.
    UebernBut->setEnabled(!m_laedt && !FSListe->selectedItems().isEmpty());
}

void FSLoadForm::bedienbar(bool ja) {
    LoadBut->setEnabled(ja);
    OK_But->setEnabled(ja);
    // Unlocking restores UebernBut only when a line is still selected.
    UebernBut->setEnabled(ja && !FSListe->selectedItems().isEmpty());
}

void FSLoadForm::LoadBut_Click() {
    if (m_laedt) return;
    // The source is kept in a local so that the checks and the callback all use the one the load
    // started with.
    const int16_t quelle = FSImportQuelle;
    // A busy bus is said once; nothing is read and the list stays as it was.
    if ((quelle == FSQuelleVL1 || quelle == FSQuelleVL2) && FSImport.busFrei && !FSImport.busFrei()) return;
    FSListe->clear();
    UebernBut->setEnabled(false);
    // The panel product's path sets no m_laedt: the hook, when set, reads the file, and show_OV
    // lists OVFS at once.
    if (quelle == FSQuelleOV) {
        if (FSImport.ovLaden) FSImport.ovLaden();
        show_OV();
        return;
    }
    // An unknown source, or no VL load hook, leaves the list empty.
    if ((quelle != FSQuelleVL1 && quelle != FSQuelleVL2) || !FSImport.vlLaden) return;
    QPointer<FSLoadForm> self(this);
    // m_laedt is set before the load, so event() skips Form_Activate and zeigen keeps the source;
    // otherwise a rebuild would wipe the lines the callback has added.
    m_laedt = true;
    bedienbar(false);
    // The callback adds route n as it arrives, VL1 without the blank before the state letter and
    // VL2 with "-" as separator, unlike the lines Form_Activate builds.
    const FSLadeErgebnis e = FSImport.vlLaden(quelle, [self, quelle](int n) {
        if (!self) return;
        self->zeileHinzu(quelle == FSQuelleVL1 ? FSImport_VL1Zeile(n, true)
                                               : FSImport_VL2Zeile(n, QStringLiteral("-")),
                         n);
    });
    if (!self) return; // gone with the main window
    m_laedt = false;
    bedienbar(true);
    // The controls are unlocked first; a FensterZu result then hides the window.
    if (e == FSLadeErgebnis::FensterZu) hide();
}

void FSLoadForm::UebernBut_Click() {
    const QList<QListWidgetItem*> gewaehlt = FSListe->selectedItems();
    if (gewaehlt.isEmpty()) return;
    // Only the first selected line counts; the list hides before the take-over window opens.
    hide();
    FSImportNr = gewaehlt.first()->data(WertRolle).toInt();
    FSUebernehmenForm::zeigen(FSImportQuelle, FSImportNr);
}

void FSLoadForm::OK_But_Click() {
    hide();
}
