/*
 * Runs the command editor for one route slot. bearbeiten loads the slot's lines into the list
 * widget, and the list widget is the working copy itself. Each edit button reads the list back
 * through arbeitskopie, hands it to an FS_ step and redraws it through zeigen only when the step
 * reports a change. laden records the slot's keys and its route binding, and OK checks both before
 * storing, so lines are never written into a slot that was freed or reused while the editor stayed
 * open.
 */
#include "routes/forms/fastrchg.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/globals.h"
#include "routes/forms/fsfelder.h"
#include "routes/fsverwalten.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Prefix of the name passed to FS_Klick with each button handler, e.g. "FaStrChgForm :
// OK_But_Click".
const QString Ort = QStringLiteral("FaStrChgForm : ");

// Whatever stands in the box goes into the line as typed: digits only.
QLineEdit* zahlFeld(QWidget* eltern, const QString& name, int laenge) {
    QLineEdit* f = FS_Zahlfeld(eltern, name, laenge);
    // The box starts at "-" rather than empty; laden puts the same text back into the address box.
    f->setText(QStringLiteral("-"));
    f->setFixedWidth(50);
    return f;
}
} // namespace

FaStrChgForm::FaStrChgForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FaStrChgForm"));
    // The protocol gets the dialog and its anchor string here; the field check, the title and the
    // cancel action are set on it at the end of the constructor.
    m_prot = new DialogProtokoll(this, QStringLiteral("#Kapitel_3_8_2"));

    FSListe = new QListWidget(this);
    FSListe->setObjectName(QStringLiteral("FSListe"));
    // Single selection keeps the auswahl of arbeitskopie to one row, or -1 when none is selected.
    FSListe->setSelectionMode(QAbstractItemView::SingleSelection);
    FSListe->setMinimumSize(160, 240);

    auto* rahmen1 = new QGroupBox(QStringLiteral("Schaltbefehl:"), this);
    rahmen1->setObjectName(QStringLiteral("Frame1"));
    auto* r1 = new QGridLayout(rahmen1);
    r1->addWidget(new QLabel(QStringLiteral("Adr.:"), rahmen1), 0, 0);
    MagAdrTxt = zahlFeld(rahmen1, QStringLiteral("MagAdrTxt"), 4);
    r1->addWidget(MagAdrTxt, 0, 1);
    MagStat = new QButtonGroup(this);
    const QString zustaende[2] = {QStringLiteral("rot"), QStringLiteral("grün")};
    for (int i = 0; i < 2; ++i) {
        MagStatOpt[i] = new QRadioButton(zustaende[i], rahmen1);
        MagStatOpt[i]->setObjectName(QStringLiteral("MagStatOpt(%1)").arg(i));
        // Button ids equal the array index, so checkedId gives 0 for rot, 1 for grün and -1 when
        // neither is checked; FS_Schaltzeile receives that id as it is.
        MagStat->addButton(MagStatOpt[i], i);
        r1->addWidget(MagStatOpt[i], i, 2);
    }
    BehfehlEinfBut = FS_Knopf(rahmen1, QStringLiteral("einfügen"), QStringLiteral("BehfehlEinfBut"));
    r1->addWidget(BehfehlEinfBut, 2, 0, 1, 3);

    auto* rahmen2 = new QGroupBox(QStringLiteral("Pause (nur VL2)"), this);
    rahmen2->setObjectName(QStringLiteral("Frame2"));
    auto* r2 = new QGridLayout(rahmen2);
    r2->addWidget(new QLabel(QStringLiteral("Sek.:"), rahmen2), 0, 0);
    PauseTxt = zahlFeld(rahmen2, QStringLiteral("PauseTxt"), 3);
    r2->addWidget(PauseTxt, 0, 1);
    BehfehlPauseEinfBut =
        FS_Knopf(rahmen2, QStringLiteral("einfügen"), QStringLiteral("BehfehlPauseEinfBut"));
    r2->addWidget(BehfehlPauseEinfBut, 1, 0, 1, 2);

    BefehlAendern = FS_Knopf(this, QStringLiteral("Status ändern"), QStringLiteral("BefehlAendern"));
    BefehlClrBut = FS_Knopf(this, QStringLiteral("löschen"), QStringLiteral("BefehlClrBut"));
    Fst_Versch[0] = FS_Knopf(this, QStringLiteral("↓"), QStringLiteral("Fst_Versch(0)"));
    Fst_Versch[1] = FS_Knopf(this, QStringLiteral("↑"), QStringLiteral("Fst_Versch(1)"));
    OK_But = FS_Knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));

    auto* pfeile = new QVBoxLayout;
    pfeile->addWidget(Fst_Versch[1]); // up above down
    pfeile->addWidget(Fst_Versch[0]);
    auto* zeile = new QHBoxLayout;
    auto* aendern = new QVBoxLayout;
    aendern->addWidget(BefehlAendern);
    aendern->addWidget(BefehlClrBut);
    zeile->addLayout(aendern);
    zeile->addLayout(pfeile);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(rahmen1);
    rechts->addWidget(rahmen2);
    rechts->addLayout(zeile);
    rechts->addStretch();
    rechts->addWidget(OK_But);
    auto* haupt = new QHBoxLayout(this);
    haupt->addWidget(FSListe, 1);
    haupt->addLayout(rechts);

    // Every button runs through FS_Klick under a name built from Ort and the handler's name.
    auto handler = [](QPushButton* k, const char* name, std::function<void()> f) {
        FS_Klick(k, Ort + QLatin1String(name), std::move(f));
    };
    handler(BehfehlEinfBut, "BehfehlEinfBut_Click", [this] { BehfehlEinfBut_Click(); });
    handler(BehfehlPauseEinfBut, "BehfehlPauseEinfBut_Click", [this] { BehfehlPauseEinfBut_Click(); });
    handler(BefehlAendern, "BefehlAendern_Click", [this] { BefehlAendern_Click(); });
    handler(BefehlClrBut, "BefehlClrBut_Click", [this] { BefehlClrBut_Click(); });
    for (int i = 0; i < 2; ++i)
        handler(Fst_Versch[i], "Fst_Versch_Click", [this, i] { Fst_Versch_Click(i); });
    handler(OK_But, "OK_But_Click", [this] { OK_But_Click(); });

    // The address box is judged against 2047 on every change; OK waits for it.
    m_prot->feld(MagAdrTxt, FSMagAdrPruefMax, Lesart::Nachsichtig);
    m_prot->setTitel(QStringLiteral("Fahrstraße ändern"));
    // Closed any other way than through OK, the editor stores nothing.
    m_prot->abbrechen = [this] { hide(); };
}

void FaStrChgForm::bearbeiten(int s) {
    if (!isVisible() || s != m_aktFS) {
        m_aktFS = s;
        laden();
    }
    show();
    Fenster_vorholen(this);
}

void FaStrChgForm::laden() {
    // No range check happens here: m_aktFS is the slot bearbeiten was given.
    const FSSatz& f = FS[size_t(m_aktFS)];
    // Key and binding are taken at load time; OK_But_Click compares them with the slot as it is
    // when OK is pressed.
    m_schluessel = FS_Schluessel(f);
    m_bindung = FS_binden(m_aktFS);
    // The slot's lines are shown with no row selected.
    zeigen({FS_Befehle(f), -1});
    // Switch state and address are reset for each load, while the pause box keeps its text.
    Optionen_abwaehlen(MagStat);
    MagAdrTxt->setText(QStringLiteral("-"));
}

FSBefehlsliste FaStrChgForm::arbeitskopie() const {
    FSBefehlsliste l;
    // Rows are read back in screen order, so the copy always matches what the user sees.
    for (int i = 0; i < FSListe->count(); ++i)
        l.zeilen << FSListe->item(i)->text();
    const QList<QListWidgetItem*> gewaehlt = FSListe->selectedItems();
    l.auswahl = gewaehlt.isEmpty() ? -1 : FSListe->row(gewaehlt.first());
    return l;
}

void FaStrChgForm::zeigen(const FSBefehlsliste& l) {
    FSListe->clear();
    FSListe->addItems(l.zeilen);
    FSListe->setCurrentRow(l.auswahl);
    // clearSelection makes sure the next arbeitskopie reads -1 again.
    if (l.auswahl < 0) FSListe->clearSelection();
}

void FaStrChgForm::bearbeite(bool (*schritt)(FSBefehlsliste&)) {
    FSBefehlsliste l = arbeitskopie();
    // A step that returns false leaves the list and its selection untouched.
    if (schritt(l)) zeigen(l);
}

void FaStrChgForm::einfuegen(const QString& zeile) {
    FSBefehlsliste l = arbeitskopie();
    // When FS_Zeile_einfuegen returns false the list stays as it was.
    if (FS_Zeile_einfuegen(l, zeile)) zeigen(l);
}

void FaStrChgForm::BehfehlEinfBut_Click() {
    // The address goes in as typed text, not parsed here, together with the state id.
    einfuegen(FS_Schaltzeile(MagAdrTxt->text(), MagStat->checkedId()));
}

void FaStrChgForm::BehfehlPauseEinfBut_Click() {
    einfuegen(FS_Pausenzeile(PauseTxt->text()));
}

void FaStrChgForm::BefehlAendern_Click() {
    bearbeite(FS_Status_aendern);
}

void FaStrChgForm::BefehlClrBut_Click() {
    bearbeite(FS_Zeile_loeschen);
}

void FaStrChgForm::Fst_Versch_Click(int index) {
    // Index 0 (↓) passes true to FS_Zeile_schieben, index 1 (↑) false; the captureless lambdas
    // convert to the function pointer bearbeite takes.
    if (index == 0) bearbeite([](FSBefehlsliste& l) { return FS_Zeile_schieben(l, true); });
    if (index == 1) bearbeite([](FSBefehlsliste& l) { return FS_Zeile_schieben(l, false); });
}

void FaStrChgForm::OK_But_Click() {
    // A failing field check leaves the editor open with its edits.
    if (!m_prot->pruefen()) return;
    // The manager stays usable while the editor is open: the route may have
    // been freed meanwhile, its slot perhaps handed to another route.
    if (!FS_Slot_unveraendert(m_aktFS, m_schluessel) || !m_bindung.gilt()) {
        // For a reused slot and for a freed route alike, the edits are dropped and the editor
        // hides.
        MsgBox(QStringLiteral("Die Fahrstraße wurde inzwischen gelöscht.\r"
                              "Die Änderungen werden nicht gespeichert."),
               vbExclamation | vbOKOnly, QStringLiteral("Achtung!"));
        hide();
        return;
    }
    // The editor hides before storing, whatever the store returns.
    hide();
    // Without a befehleSpeichern callback, or when it refuses, the project is not marked changed
    // and no gespeichert is sent.
    if (!FSVerwaltung.befehleSpeichern || !FSVerwaltung.befehleSpeichern(m_aktFS, arbeitskopie().zeilen))
        return;
    Geaendert = 1;
    // The manager connects this to slotZeigen, which refills every grid row showing the slot.
    emit gespeichert(m_aktFS);
}
