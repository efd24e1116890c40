#include "plan/forms/adr12_abfrage.h"

#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "plan/adressen.h"
#include "plan/editor.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<Adr12_Abfrage> g_abfrage;
}

Adr12_Abfrage::Adr12_Abfrage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Adr12_Abfrage"));
    Projektfenster_anmelden(this, [this] { reject(); });
    setWindowTitle(QStringLiteral(" Adresszuweisung"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    Label1 = new QLabel(QStringLiteral("Welcher Adresswert soll zugewiesen werden?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* knoepfe = new QHBoxLayout;
    for (int i = 1; i <= 2; ++i) {
        AdrBut[i] = new QPushButton(QStringLiteral("Adresse %1").arg(i), this);
        // An element of a control array is named with its index: "AdrBut(1)".
        AdrBut[i]->setObjectName(QStringLiteral("AdrBut(%1)").arg(i));
        AdrBut[i]->setAutoDefault(false);
        connect(AdrBut[i], &QPushButton::clicked, this, [this, i] { AdrBut_Click(i); });
        knoepfe->addWidget(AdrBut[i]);
    }
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Label1);
    haupt->addLayout(knoepfe);
}

Adr12_Abfrage* Adr12_Abfrage::instanz(QWidget* parent) {
    if (!g_abfrage) g_abfrage = new Adr12_Abfrage(parent);
    return g_abfrage;
}

void Adr12_Abfrage::zeigen(QWidget* parent) {
    Adr12_Abfrage* d = instanz(parent);
    Modulfenster_binden(d, AktZelleX, AktZelleY);
    d->show();
    d->raise();
    d->activateWindow();
}

void Adr12_Abfrage::AdrBut_Click(int index) {
    // The element asked about has gone: the address goes nowhere.
    if (!Modulfenster_gilt(this)) index = 0;
    Adr12_Abfrage_Antwort(index);
    hide();
}

void Adr12_Abfrage::keyReleaseEvent(QKeyEvent* e) {
    HilfeTasteAnsicht(e);
    QDialog::keyReleaseEvent(e);
}

// Gone without a choice by any way (the frame, Escape, hidden) answers "no
// choice", so the waiting click handler ends and assigns nothing.
void Adr12_Abfrage::hideEvent(QHideEvent* e) {
    if (!e->spontaneous() && FrageAntwort == 0) Adr12_Abfrage_Antwort(0);
    QDialog::hideEvent(e);
}
