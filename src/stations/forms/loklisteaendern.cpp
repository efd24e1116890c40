#include "stations/forms/loklisteaendern.h"

#include "base/dlgprotokoll.h"
#include "base/forms/checkwert.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/helpers.h"
#include "stations/lokliste.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<QListWidget> LokListeZiel;

namespace {
QPointer<LokListeAendern> g_fenster;
const QString Titel = QStringLiteral("Lokliste bearbeiten");

QString kastenText(int i) {
    return i == 16 ? LokListe_OhneSenderText() : LokListe_ZugKatText(i);
}

QStringList zielTexte() {
    QStringList l;
    if (LokListeZiel)
        for (int i = 0; i < LokListeZiel->count(); ++i)
            l << LokListeZiel->item(i)->text();
    return l;
}
} // namespace

LokListeAendern::LokListeAendern(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LokListeAendern"));
    Projektfenster_anmelden(this, [this] { reject(); });
    setWindowTitle(Titel);
    setProperty("Tag", Titel);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto* kaesten = new QGridLayout;
    for (int i = 0; i <= 16; ++i) {
        const QString text = i == 0 ? QStringLiteral("Alle Züge")
                             : i == 16
                                 ? QStringLiteral("Züge ohne ZIDO/QUENDo Sender (nur mit Digitaldecoder)")
                                 : QStringLiteral("Zugkategorie %1").arg(i);
        ZugKatChk[i] = new QCheckBox(text, this);
        ZugKatChk[i]->setObjectName(QStringLiteral("ZugKatChk(%1)").arg(i));
        // Set by the program or the user, a box acts the same.
        connect(ZugKatChk[i], &QCheckBox::toggled, this, [this, i] { ZugKatChk_Click(i); });
    }
    kaesten->addWidget(ZugKatChk[0], 0, 0, 1, 2);
    for (int i = 1; i <= 15; ++i)
        kaesten->addWidget(ZugKatChk[i], 1 + (i - 1) % 8, (i - 1) / 8);
    kaesten->addWidget(ZugKatChk[16], 9, 0, 1, 2);

    Label1 = new QLabel(QStringLiteral("Lokadresse:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LokAdrTxt = new QLineEdit(this);
    LokAdrTxt->setObjectName(QStringLiteral("LokAdrTxt"));
    LokAdrTxt->setMaxLength(4);
    LokAdrTxt->setMaximumWidth(70);
    NurZiffernFilter(LokAdrTxt);
    connect(LokAdrTxt, &QLineEdit::textChanged, this,
            [this] { Check_Wert(this, LokAdrTxt, LokCodeAdresseMax); });
    Uebernehmen = new QPushButton(QStringLiteral("übernehmen"), this);
    Uebernehmen->setObjectName(QStringLiteral("Uebernehmen"));
    Uebernehmen->setAutoDefault(false);
    connect(Uebernehmen, &QPushButton::clicked, this, &LokListeAendern::Uebernehmen_Click);
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    OK_But->setAutoDefault(false);
    connect(OK_But, &QPushButton::clicked, this, &LokListeAendern::OK_But_Click);

    auto* adresse = new QHBoxLayout;
    adresse->addWidget(Label1);
    adresse->addWidget(LokAdrTxt);
    adresse->addWidget(Uebernehmen);
    adresse->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(OK_But);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(kaesten);
    haupt->addSpacing(8);
    haupt->addLayout(adresse);
    haupt->addLayout(unten);
    // The window fits the boxes it shows: 5 or 16 categories.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    HilfeTastenDerFelder(this);
}

LokListeAendern* LokListeAendern::instanz() {
    if (!g_fenster) g_fenster = new LokListeAendern(Dialog_Elternfenster());
    return g_fenster;
}

void LokListeAendern::zeigen() {
    LokListeAendern* f = instanz();
    f->show();
    Fenster_vorholen(f);
}

void LokListeAendern::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

bool LokListeAendern::event(QEvent* e) {
    // A late activation of a window already hidden again opens nothing.
    if (e->type() == QEvent::WindowActivate && isVisible()) Form_Activate();
    return QDialog::event(e);
}

// The boxes follow the caller's list each time the window comes to the front.
void LokListeAendern::Form_Activate() {
    LokListeOffen = true;
    setProperty("Tag", Titel);
    const bool vier = LokListeKatAnz == 4;
    ZugKatChk[16]->setVisible(LokListeOhneSender);
    for (int i = 5; i <= 15; ++i) {
        ZugKatChk[i]->setVisible(!vier);
        // A category the module does not know leaves the list with its box.
        if (vier) ZugKatChk[i]->setChecked(false);
    }
    const QStringList liste = zielTexte();
    for (int i = 0; i <= LokListeKatAnz && i <= 15; ++i)
        ZugKatChk[i]->setChecked(Vorhanden(liste, kastenText(i)) >= 0);
    ZugKatChk[16]->setChecked(Vorhanden(liste, kastenText(16)) >= 0);
}

// A box whose entry does not fit stays ticked, as the user left it.
void LokListeAendern::hinzufuegen(const QString& text) {
    if (!LokListeZiel) return;
    QStringList liste = zielTexte();
    const qsizetype vorher = liste.size();
    LokListe_hinzufuegen(liste, text, LokListeMax);
    if (liste.size() > vorher) LokListeZiel->addItem(text);
}

void LokListeAendern::Uebernehmen_Click() {
    // Only digits name a locomotive, 1..9999: a fraction rounded would add
    // another one ("3.5" Lok 4), an exponent a larger one ("1e3" Lok 1000),
    // and "Lok 0" no list can hold.
    int v = 0;
    if (!Feld_lesen(LokAdrTxt->text(), LokCodeAdresseMax, Lesart::Streng, v) || v < 1) return;
    hinzufuegen(LokListe_LokText(v));
}

void LokListeAendern::ZugKatChk_Click(int i) {
    const QString text = kastenText(i);
    if (ZugKatChk[i]->isChecked()) {
        hinzufuegen(text);
        return;
    }
    if (!LokListeZiel) return;
    const int k = Vorhanden(zielTexte(), text);
    if (k >= 0) delete LokListeZiel->takeItem(k);
}

void LokListeAendern::OK_But_Click() {
    Uebernehmen_Click();
    schliessen();
}

void LokListeAendern::schliessen() {
    hide();
    LokListeOffen = false;
}

void LokListeAendern::keyReleaseEvent(QKeyEvent* e) {
    HilfeTasteAnsicht(e);
    QDialog::keyReleaseEvent(e);
}

// The frame and Escape close it like OK, but a typed address is not taken over.
void LokListeAendern::closeEvent(QCloseEvent* e) {
    e->ignore();
    schliessen();
}

void LokListeAendern::reject() {
    schliessen();
}
