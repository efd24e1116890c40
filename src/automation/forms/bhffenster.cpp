/*
 * Builds the widgets that the station windows share and the helpers behind their buttons. The
 * frame builders add a group box to the caller's box layout and hand the widgets they create back
 * through reference parameters, so each window keeps its own pointers. Picking a route command
 * line runs through Magadr_Maus_Ausw with a flag the window owns; Bhf_Protokoll binds that same
 * flag to Escape. The loco-list editor is driven through the LokListe globals:
 * Bhf_LokListe_bearbeiten sets them before showing it, and Bhf_LokListe_schliessen clears them.
 * Bhf_Abbrechen ends both the pick and the editor before hiding.
 */
#include "automation/forms/bhffenster.h"

#include "automation/forms/magartstatus.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/helpers.h"
#include "plan/planauswahl.h"
#include "stations/forms/loklisteaendern.h"
#include "stations/lokliste.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

QListWidget* Bhf_Liste(QWidget* eltern, const QString& name) {
    auto* l = new QListWidget(eltern);
    l->setObjectName(name);
    l->setMinimumHeight(80);
    return l;
}

// The list is cleared first, so it ends up holding exactly `zeilen` in their order, not those
// lines added to the earlier ones.
void Bhf_Liste_fuellen(QListWidget* liste, const QStringList& zeilen) {
    liste->clear();
    liste->addItems(zeilen);
}

// Reads the texts in row order; an empty list gives an empty list. Bhf_Zeile_picken compares a
// picked line against this to avoid duplicates.
QStringList Bhf_Liste_zeilen(const QListWidget* liste) {
    QStringList z;
    for (int i = 0; i < liste->count(); ++i)
        z << liste->item(i)->text();
    return z;
}

void Bhf_Liste_loeschen(QListWidget* liste) {
    const int i = liste->currentRow();
    // A current row can exist without being selected, so both are required; currentRow is -1 when
    // there is no current row at all.
    if (i < 0 || !liste->currentItem() || !liste->currentItem()->isSelected()) return;
    // takeItem hands the item over to the caller, so it is deleted here.
    delete liste->takeItem(i);
}

void Bhf_Zeile_picken(QDialog* dialog, QListWidget* liste, bool& laeuft) {
    // While another plan pick runs, the function returns without touching `laeuft`.
    if (PlanAuswahl_laeuft()) return;
    laeuft = true;
    // Magadr_Maus_Ausw waits for the user, and the dialog may be destroyed meanwhile. The QPointer
    // is then null, and the function returns before writing `laeuft`.
    QPointer<QDialog> d(dialog);
    const QString zeile = Magadr_Maus_Ausw();
    if (!d) return;
    laeuft = false;
    // A hidden dialog or a given-up pick (empty line) leaves the list as it was.
    if (!d->isVisible() || zeile.isEmpty()) return;
    if (Vorhanden(Bhf_Liste_zeilen(liste), zeile) == -1) liste->addItem(zeile);
}

void Bhf_LokListe_bearbeiten(QListWidget* liste, int katAnz, int max) {
    // The editor takes its target and limits from these globals, so they are all set before
    // zeigen; a sender is always wanted here.
    LokListeZiel = liste;
    LokListeKatAnz = katAnz;
    LokListeOhneSender = false;
    LokListeMax = max;
    LokListeOffen = true;
    LokListeAendern::zeigen();
}

void Bhf_LokListe_schliessen() {
    // LokListeZiel is cleared after the hide, so a closed editor no longer points at the list box.
    if (!LokListeOffen) return;
    LokListeAendern::instanz()->hide();
    LokListeOffen = false;
    LokListeZiel = nullptr;
}

QPushButton* Bhf_Knopf(QWidget* eltern, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    return b;
}

void Bhf_LokListenRahmen(QDialog* d, QBoxLayout* lay, const QString& titel, QListWidget*& liste,
                         QPushButton*& aendern, QPushButton*& loeschen) {
    auto* rahmen = new QGroupBox(titel, d);
    auto* g = new QGridLayout(rahmen);
    liste = Bhf_Liste(rahmen, QStringLiteral("LokListe"));
    aendern = Bhf_Knopf(rahmen, QStringLiteral("Hinzufügen"), QStringLiteral("LokListeAendernBut"));
    loeschen = Bhf_Knopf(rahmen, QStringLiteral("Löschen"), QStringLiteral("LokListeLoescheElementBut"));
    // The list spans both columns, with the two buttons side by side below it.
    g->addWidget(liste, 0, 0, 1, 2);
    g->addWidget(aendern, 1, 0);
    g->addWidget(loeschen, 1, 1);
    lay->addWidget(rahmen);
}

QButtonGroup* Bhf_Richtung(QDialog* d, QBoxLayout* lay, QRadioButton* (&opt)[2]) {
    auto* rahmen = new QGroupBox(QStringLiteral("Fahrtrichtung für die Automatikfunktion"), d);
    rahmen->setObjectName(QStringLiteral("RichtFrame"));
    auto* l = new QHBoxLayout(rahmen);
    // The ids 0 and 1 equal the array index, so checkedId gives the direction directly.
    auto* gruppe = new QButtonGroup(d);
    const char* const texte[2] = {"von Sensor 1 nach 2", "von Sensor 2 nach 1"};
    for (int i = 0; i < 2; ++i) {
        opt[i] = new QRadioButton(QString::fromUtf8(texte[i]), rahmen);
        opt[i]->setObjectName(QStringLiteral("RichtOpt(%1)").arg(i));
        gruppe->addButton(opt[i], i);
        l->addWidget(opt[i]);
    }
    lay->addWidget(rahmen);
    return gruppe;
}

QLineEdit* Bhf_Signalrahmen(QDialog* d, QBoxLayout* lay, DialogProtokoll* prot, QPushButton*& knopf,
                            const QString& knopfName) {
    auto* rahmen = new QGroupBox(QStringLiteral("Ausfahrtsignal des Blockes"), d);
    auto* g = new QGridLayout(rahmen);
    auto* text =
        new QLabel(QStringLiteral("Adresse des Ausfahrtsignals vor dem der Zug im Block anhält."), rahmen);
    text->setWordWrap(true);
    g->addWidget(text, 0, 0, 1, 3);
    auto* feld = new QLineEdit(rahmen);
    feld->setObjectName(QStringLiteral("SigAdrTxt"));
    // The box takes four characters; prot->feld additionally bounds its value by SignalAdrMax.
    feld->setMaxLength(4);
    feld->setFixedWidth(60);
    feld->setAlignment(Qt::AlignCenter);
    g->addWidget(feld, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Auswahl per Maus im Gleisplan:"), rahmen), 1, 1, Qt::AlignRight);
    knopf = Bhf_Knopf(rahmen, QStringLiteral("Auswählen"), knopfName);
    g->addWidget(knopf, 1, 2);
    g->setColumnStretch(1, 1);
    prot->feld(feld, SignalAdrMax);
    lay->addWidget(rahmen);
    return feld;
}

void Bhf_Handler(QDialog* d, QPushButton* b, const QString& ort, std::function<void()> f) {
    // `ort` and `f` are captured by copy. With `d` as the context, the connection ends when the
    // dialog is destroyed.
    QObject::connect(b, &QPushButton::clicked, d, [ort, f] { abgesichert(ort, f); });
}

void Bhf_Protokoll(DialogProtokoll* prot, const QString& name, const QString& titel, const bool& pick,
                   std::function<void()> laden, std::function<void()> abbrechen) {
    prot->laden = [name, laden] { abgesichert(name + QStringLiteral(" : Form_Activate"), laden); };
    prot->abbrechen = std::move(abbrechen);
    // `pick` is bound by reference, so the flag must live as long as the protocol.
    Pick_Escape_binden(prot, pick);
    prot->setTitel(titel);
}

void Bhf_Abbrechen(QDialog* d, DialogProtokoll* prot) {
    // The pick is given up and the editor closed before the status changes, and the position is
    // stored before the window is hidden.
    PlanAuswahl_aufgeben();
    Bhf_LokListe_schliessen();
    DlgStatus = DlgZu;
    prot->positionMerken();
    d->hide();
}
