#include "unictl/forms/uni_adr.h"

#include "base/fehler.h"
#include "base/forms/checkwert.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "unictl/uniadr.h"

#include <QButtonGroup>
#include <QColor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPointer<Uni_Adr> g_dialog;

void alleAus(QRadioButton* const* knoepfe, int n) {
    QButtonGroup* g = knoepfe[0]->group();
    g->setExclusive(false);
    for (int i = 0; i < n; ++i)
        knoepfe[i]->setChecked(false);
    g->setExclusive(true);
}

// The address box's text red (a refused address) or black.
void adresseRot(QLineEdit* feld, bool rot) {
    QPalette pal = feld->palette();
    pal.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    feld->setPalette(pal);
}

int gewaehlt(QRadioButton* const* knoepfe, int n) {
    int w = -1;
    for (int i = 0; i < n; ++i)
        if (knoepfe[i]->isChecked()) w = i;
    return w;
}
} // namespace

Uni_Adr::Uni_Adr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Uni_Adr"));
    // Only OK writes: hiding is its cancel.
    Projektfenster_anmelden(this, [this] { hide(); });
    setWindowTitle(QStringLiteral("Universalsteuerung"));
    setModal(false);
    Adr_Txt1 = new QLineEdit(this);
    Adr_Txt1->setObjectName(QStringLiteral("Adr_Txt1"));
    Adr_Txt1->setMaxLength(4);
    NurZiffernFilter(Adr_Txt1);

    auto* artRahmen = new QGroupBox(QStringLiteral("ArtNr."), this);
    auto* artLayout = new QHBoxLayout(artRahmen);
    auto* artGruppe = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        ArtNrOpt[i] = new QRadioButton(QString::number(UniArtikel[i]), artRahmen);
        ArtNrOpt[i]->setObjectName(QStringLiteral("ArtNrOpt(%1)").arg(i));
        artGruppe->addButton(ArtNrOpt[i], i);
        artLayout->addWidget(ArtNrOpt[i]);
    }
    auto* gleisRahmen = new QGroupBox(QStringLiteral("Gleisanschluss am Modul"), this);
    auto* gleisLayout = new QVBoxLayout(gleisRahmen);
    auto* gleisGruppe = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        GleisNrOpt[i] = new QRadioButton(QStringLiteral("Gleiseingang %1").arg(i + 1), gleisRahmen);
        GleisNrOpt[i]->setObjectName(QStringLiteral("GleisNrOpt(%1)").arg(i));
        gleisGruppe->addButton(GleisNrOpt[i], i);
        gleisLayout->addWidget(GleisNrOpt[i]);
    }
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));

    auto* haupt = new QVBoxLayout(this);
    auto* adrZeile = new QHBoxLayout;
    adrZeile->addWidget(new QLabel(QStringLiteral("Modul.-Adresse:")));
    adrZeile->addWidget(Adr_Txt1);
    haupt->addLayout(adrZeile);
    haupt->addWidget(artRahmen);
    haupt->addWidget(gleisRahmen);
    haupt->addWidget(OK_But, 0, Qt::AlignHCenter);

    // OK refused for a missing choice is offered again once any choice is made.
    connect(artGruppe, &QButtonGroup::idClicked, this, [this] { OK_But->setEnabled(true); });
    connect(gleisGruppe, &QButtonGroup::idClicked, this, [this] { OK_But->setEnabled(true); });
    // A refused address stays red until it is changed.
    connect(Adr_Txt1, &QLineEdit::textEdited, this, [this] { adresseRot(Adr_Txt1, false); });
    connect(OK_But, &QPushButton::clicked, this,
            [this] { abgesichert(QStringLiteral("Uni_Adr : OK_But_Click"), [this] { OK_But_Click(); }); });
}

Uni_Adr* Uni_Adr::instanz(QWidget* parent) {
    if (!g_dialog) g_dialog = new Uni_Adr(parent);
    return g_dialog;
}

void Uni_Adr::zeigen(QWidget* parent) {
    Uni_Adr* d = instanz(parent);
    d->m_x = AktZelleX;
    d->m_y = AktZelleY;
    Modulfenster_binden(d, d->m_x, d->m_y);
    d->show();
    d->raise();
    d->activateWindow();
    abgesichert(QStringLiteral("Uni_Adr : Form_Activate"), [d] { d->Form_Activate(); });
}

QList<int> Uni_Adr::zellStand() const {
    const XYZelle& z = Zelle(m_x, m_y);
    return {m_x, m_y, z.ArtNr, z.GleisIDX, z.SenX, z.SenY, Zelle(z.SenX, z.SenY).LNCV[0]};
}

bool Uni_Adr::event(QEvent* e) {
    // Coming back from a message box of its own keeps the entries; coming
    // back after the cell changed shows the cell as it is now.
    if (e->type() == QEvent::WindowActivate && isVisible() && zellStand() != m_geladen)
        abgesichert(QStringLiteral("Uni_Adr : Form_Activate"), [this] { Form_Activate(); });
    return QDialog::event(e);
}

void Uni_Adr::Form_Activate() {
    FEHLER_ORT("Uni_Adr : Form_Activate");
    m_geladen = zellStand();
    const XYZelle& z = Zelle(m_x, m_y);
    Adr_Txt1->setText(QString::number(Zelle(z.SenX, z.SenY).LNCV[0]));
    adresseRot(Adr_Txt1, false);
    alleAus(ArtNrOpt, 2);
    if (z.ArtNr == UniArtikel[0])
        ArtNrOpt[0]->setChecked(true);
    else if (z.ArtNr == UniArtikel[1])
        ArtNrOpt[1]->setChecked(true);
    alleAus(GleisNrOpt, 4);
    if (z.GleisIDX >= 1 && z.GleisIDX <= 4) GleisNrOpt[z.GleisIDX - 1]->setChecked(true);
    // OK's state is left as it is: only an article choice offers it again.
}

void Uni_Adr::OK_But_Click() {
    FEHLER_ORT("Uni_Adr : OK_But_Click");
    // The block it was opened for has gone: it takes no address.
    if (!Modulfenster_gilt(this)) {
        hide();
        return;
    }
    // A block that becomes another one ends the other windows of the block,
    // not this one, which closes on its own.
    Modulfenster_eigeneAenderung eigene(this);
    switch (Uni_Adr_Speichern(m_x, m_y, Adr_Txt1->text(), gewaehlt(ArtNrOpt, 2), gewaehlt(GleisNrOpt, 4))) {
    case UniAdrErgebnis::Gespeichert:
        adresseRot(Adr_Txt1, false);
        hide();
        break;
    case UniAdrErgebnis::OhneAdresse:
        // As the address dialog does: the box turns red and the dialog
        // stays open for an address.
        adresseRot(Adr_Txt1, true);
        break;
    case UniAdrErgebnis::OhneArtikel:
    case UniAdrErgebnis::OhneEingang:
        OK_But->setEnabled(false);
        break;
    case UniAdrErgebnis::Doppelt:
        break;
    }
}
