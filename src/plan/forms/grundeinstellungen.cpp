/*
 * A non-modal, stay-on-top dialog for the project-wide basic settings: plan size, the defaults the
 * modules take, gauge and sensor distance, and two wait times. Only one instance lives at a time,
 * held in g_dialog and made by instanz on first use. zeigen shows it and runs Form_Activate, which
 * fills the fields from DimensionenX/Y and Grundeinst. Every edit then runs pruefen, which reads
 * all fields through eingabe to colour them and enable OK. OK saves through GrundeinstSpeichern;
 * OK, abbrechen and a hide by the program each set GrundeinstStatus to 1, which ends the caller's
 * wait.
 */
#include "plan/forms/grundeinstellungen.h"

#include "base/fehler.h"
#include "base/forms/checkwert.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/helpers.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/moduldefaults.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// QPointer turns null when the dialog is destroyed, so the next instanz call builds a new one
// instead of using a dangling pointer.
QPointer<Grundeinstellungen> g_dialog;

// The index of a name is also the button's id in the gauge group, its slot in opSpur and the value
// eingabe writes to Spur.
const char* const Spurnamen[5] = {"N", "TT", "H0", "0", "Spur 1"};

// The length is part of the box's rule, so it is given before the rule.
QLineEdit* zahlFeld(QWidget* parent, const char* name, int laenge = 5) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    // The size fields pass 3 here, so they hold at most three characters; the other fields keep
    // the default of 5.
    f->setMaxLength(laenge);
    f->setAlignment(Qt::AlignRight);
    NurZiffernFilter(f);
    return f;
}

void farbe(QLineEdit* f, bool rot) {
    QPalette pal = f->palette();
    // The colour is set both ways, so a field turns black again once its value becomes valid.
    pal.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    f->setPalette(pal);
}

QWidget* mitEinheit(QLineEdit* f, const char* einheit) {
    // The container has no parent here; adding it to the form layout gives it one.
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(f);
    l->addWidget(new QLabel(QString::fromUtf8(einheit)));
    l->addStretch();
    return w;
}
} // namespace

Grundeinstellungen::Grundeinstellungen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Grundeinstellungen"));
    // The callback given here runs the same cancel path as the abbrechen button.
    Projektfenster_anmelden(this, [this] { Abbruch_But_Click(); });
    setWindowTitle(QStringLiteral("Grundeinstellungen für alle ZIDO und QUENDO Module"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    FeldAnzX = zahlFeld(this, "FeldAnzX", 3);
    FeldAnzY = zahlFeld(this, "FeldAnzY", 3);
    BlkStatChk =
        new QCheckBox(QStringLiteral("Blockzustand \"frei\" oder \"belegt\" auf LocoNet melden"), this);
    BlkStatChk->setObjectName(QStringLiteral("BlkStatChk"));
    const char* const optTexte[3] = {"Betriebszustände bei Abschalten abspeichern",
                                     "Lokadresse und Fahrtrichtung auf Loconet ausgeben",
                                     "Zugkategorie aus der Velunor2 verwenden (nur 45270 Version 205)"};
    for (int i = 0; i < 3; ++i) {
        AllgOptChk[i] = new QCheckBox(QString::fromUtf8(optTexte[i]), this);
        AllgOptChk[i]->setObjectName(QStringLiteral("AllgOptChk(%1)").arg(i));
    }
    SpurweitenFrame = new QGroupBox(this);
    SpurweitenFrame->setObjectName(QStringLiteral("SpurweitenFrame"));
    // Ids 0 to 4 are given explicitly so that they match the Spurnamen index.
    auto* spurGruppe = new QButtonGroup(this);
    auto* spurLayout = new QHBoxLayout(SpurweitenFrame);
    spurLayout->addWidget(new QLabel(QStringLiteral("Spurweite:")));
    for (int g = 0; g < 5; ++g) {
        opSpur[g] = new QRadioButton(QString::fromUtf8(Spurnamen[g]), SpurweitenFrame);
        opSpur[g]->setObjectName(QStringLiteral("opSpur(%1)").arg(g));
        spurGruppe->addButton(opSpur[g], g);
        spurLayout->addWidget(opSpur[g]);
    }
    Geschw_Txt = zahlFeld(this, "Geschw_Txt");
    AutomZeitTxt = zahlFeld(this, "AutomZeitTxt");
    StartupZeitTxt = zahlFeld(this, "StartupZeitTxt");
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    Abbruch_But = new QPushButton(QStringLiteral("abbrechen"), this);
    Abbruch_But->setObjectName(QStringLiteral("Abbruch_But"));

    auto* haupt = new QVBoxLayout(this);
    auto* mass = new QFormLayout;
    haupt->addWidget(new QLabel(QStringLiteral("Abmaße des Editierfeldes:")));
    mass->addRow(QStringLiteral("Anzahl der Spalten des Editierfeldes:"), FeldAnzX);
    mass->addRow(QStringLiteral("Anzahl der Zeilen des Editierfeldes:"), FeldAnzY);
    haupt->addLayout(mass);
    haupt->addWidget(new QLabel(QStringLiteral(
        "Voreinstellung für alle Module (kann unter 'Optionen' bei jedem Modul geändert werden.):")));
    haupt->addWidget(BlkStatChk);
    for (QCheckBox* c : AllgOptChk)
        haupt->addWidget(c);
    haupt->addWidget(new QLabel(QStringLiteral("nur ZIDO-Module 45260 u. 45270 (alle Versionen):")));
    haupt->addWidget(SpurweitenFrame);
    auto* zeiten = new QFormLayout;
    zeiten->addRow(QStringLiteral("Sensorabstand:"), mitEinheit(Geschw_Txt, "mm"));
    zeiten->addRow(new QLabel(QStringLiteral("nur 45160/45170/45250 :")));
    zeiten->addRow(QStringLiteral("Wartezeit bis zum nächsten Start der Automatik:"),
                   mitEinheit(AutomZeitTxt, "Sek."));
    zeiten->addRow(new QLabel(QStringLiteral("nur 45160/45170/45250 und 45270 Version 205:")));
    zeiten->addRow(QStringLiteral("Wartezeit beim Einschalten des Moduls:"),
                   mitEinheit(StartupZeitTxt, "Sek."));
    haupt->addLayout(zeiten);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OK_But);
    knoepfe->addWidget(Abbruch_But);
    haupt->addLayout(knoepfe);

    for (QLineEdit* f : {FeldAnzX, FeldAnzY, Geschw_Txt, AutomZeitTxt, StartupZeitTxt})
        connect(f, &QLineEdit::textChanged, this, [this, f] { pruefen(f); });
    // The sensor distance is judged together with the gauge (GeschwGueltig takes both), so a click
    // on a gauge rechecks that field.
    connect(spurGruppe, &QButtonGroup::idClicked, this, [this] { pruefen(Geschw_Txt); });
    connect(OK_But, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Grundeinstellungen : OK_But_Click"), [this] { OK_But_Click(); });
    });
    connect(Abbruch_But, &QPushButton::clicked, this, [this] { Abbruch_But_Click(); });
    HilfeTastenDerFelder(this);
}

Grundeinstellungen* Grundeinstellungen::instanz(QWidget* parent) {
    // The parent of the first call is kept; later parents are ignored while the dialog exists.
    if (!g_dialog) g_dialog = new Grundeinstellungen(parent);
    return g_dialog;
}

void Grundeinstellungen::zeigen(QWidget* parent) {
    Grundeinstellungen* d = instanz(parent);
    d->show();
    d->raise();
    d->activateWindow();
    // Form_Activate runs on every call, so unsaved edits from an earlier showing are replaced by
    // the present settings.
    abgesichert(QStringLiteral("Grundeinstellungen : Form_Activate"), [d] { d->Form_Activate(); });
}

void Grundeinstellungen::Form_Activate() {
    FEHLER_ORT("Grundeinstellungen : Form_Activate");
    // setText below fires textChanged for each field; m_fuellt makes pruefen return early until
    // everything is filled, and one check with nullptr follows at the end.
    m_fuellt = true;
    setWindowTitle(QStringLiteral("Grundeinstellungen für alle ZIDO und QUENDO Module"));
    // Tag keeps the normal caption, which pruefen puts back once no size is too large.
    setProperty("Tag", windowTitle());
    FeldAnzX->setText(QString::number(DimensionenX));
    FeldAnzY->setText(QString::number(DimensionenY));
    BlkStatChk->setChecked(Grundeinst.BlkZustMeld != 0);
    AllgOptChk[0]->setChecked(Grundeinst.BetriebszustSpeichern != 0);
    AllgOptChk[1]->setChecked(Grundeinst.LocoNetStatMessage != 0);
    AllgOptChk[2]->setChecked(Grundeinst.ZugKatVL2_45271 != 0);
    auto* gruppe = opSpur[0]->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off while
    // all five are cleared.
    gruppe->setExclusive(false);
    for (QRadioButton* r : opSpur)
        r->setChecked(false);
    gruppe->setExclusive(true);
    // "-" stays when LNCV14 does not decode; no gauge is checked then.
    Geschw_Txt->setText(QStringLiteral("-"));
    int g = -1;
    long long d = 0;
    if (Geschw_Decode(Grundeinst.LNCV14, g, d)) {
        // Geschw_Decode must give g in 0 to 4 when it succeeds, since g indexes opSpur unchecked.
        opSpur[g]->setChecked(true);
        Geschw_Txt->setText(QString::number(d));
    }
    AutomZeitTxt->setText(QString::number(Grundeinst.LNCV18));
    // The field shows LNCV19 halved with integer division: 7 shows as 3.
    StartupZeitTxt->setText(QString::number(Grundeinst.LNCV19 / 2));
    m_fuellt = false;
    pruefen(nullptr);
}

GrundeinstEingabe Grundeinstellungen::eingabe() const {
    GrundeinstEingabe e;
    e.FeldAnzX = FeldAnzX->text();
    e.FeldAnzY = FeldAnzY->text();
    e.BlkStat = BlkStatChk->isChecked();
    for (int i = 0; i < 3; ++i)
        e.AllgOpt[i] = AllgOptChk[i]->isChecked();
    for (int g = 0; g < 5; ++g)
        if (opSpur[g]->isChecked()) e.Spur = g;
    e.Geschw = Geschw_Txt->text();
    e.AutomZeit = AutomZeitTxt->text();
    e.StartupZeit = StartupZeitTxt->text();
    return e;
}

// OK is offered only while every field holds a value that can be stored:
// a check of one field must not hide a bad value in another.
void Grundeinstellungen::pruefen(QLineEdit* geaendert) {
    if (m_fuellt) return;
    // Check_Wert runs only for a size field that was just edited, never for the nullptr check
    // after filling.
    if (geaendert == FeldAnzX || geaendert == FeldAnzY) Check_Wert(this, geaendert, XY_MAX);
    const GrundeinstEingabe e = eingabe();
    // The caption warns while either size is too large, not only the one typed in last.
    const bool zuGross = WertZuGross(e.FeldAnzX, XY_MAX) || WertZuGross(e.FeldAnzY, XY_MAX);
    setWindowTitle(zuGross ? QStringLiteral(" --- Wert zu groß !! ---") : property("Tag").toString());
    farbe(FeldAnzX, !PlanmassGueltig(e.FeldAnzX));
    farbe(FeldAnzY, !PlanmassGueltig(e.FeldAnzY));
    farbe(Geschw_Txt, !GeschwGueltig(e.Spur, e.Geschw));
    // The whole input decides OK, so a valid edit in one field cannot enable it while another
    // field is bad.
    OK_But->setEnabled(GrundeinstGueltig(e));
}

void Grundeinstellungen::OK_But_Click() {
    FEHLER_ORT("Grundeinstellungen : OK_But_Click");
    if (!GrundeinstSpeichern(eingabe())) {
        // On a failed save the dialog stays open and GrundeinstStatus is left unchanged, so the
        // caller keeps waiting.
        OK_But->setEnabled(false);
        return;
    }
    GrundeinstStatus = 1;
    hide();
}

void Grundeinstellungen::Abbruch_But_Click() {
    GrundeinstStatus = 1;
    hide();
}

void Grundeinstellungen::keyReleaseEvent(QKeyEvent* e) {
    // The chapter is set before HelpF1, which gets the key as the handlers' code (F1 = 112).
    HilfeKapitel = QStringLiteral("#Kapitel_2_4_Grundeinstellungen");
    HelpF1(FlexGrid::tastenCode(e->key()));
    QDialog::keyReleaseEvent(e);
}

// Gone by any way (the frame, Escape, hidden) counts as abbrechen: the
// caller's wait ends.
void Grundeinstellungen::hideEvent(QHideEvent* e) {
    // Spontaneous hides come from the window system, such as on minimizing, and leave the wait
    // running; hide() and closing the window count as a cancel.
    if (!e->spontaneous()) GrundeinstStatus = 1;
    QDialog::hideEvent(e);
}

void Grundeinstellungen_einrichten(QWidget* hauptfenster) {
    // Through QPointer, the hook passes a null parent once the main window is gone instead of a
    // dangling one.
    QPointer<QWidget> fenster(hauptfenster);
    GrundeinstellungenZeigen = [fenster] { Grundeinstellungen::zeigen(fenster); };
}
