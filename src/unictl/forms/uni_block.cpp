#include "unictl/forms/uni_block.h"

#include "automation/zidokonfig.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/globals.h"
#include "plan/planauswahl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<Uni_Block> g_block;
} // namespace

QString Uni_Block_Titel(int betr, int x, int y) {
    QString art;
    if (betr == FktUniEinfBlock || betr == FktUniEinfBhf)
        art = QStringLiteral("- Einfahrmanager ");
    else if (betr == FktUniAusf)
        art = QStringLiteral("- Ausfahrmanager ");
    return QStringLiteral("Universalsteuerung - Block ") + art + QStringLiteral("%1,%2").arg(x).arg(y);
}

Uni_Block::Uni_Block(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Uni_Block"));
    m_prot = new DialogProtokoll(this, QString());
    HinweisLbl = new QLabel(
        QStringLiteral("Die Werte des Blockes stehen in dieser Programmversion noch nicht zur Verfügung."),
        this);
    HinweisLbl->setObjectName(QStringLiteral("HinweisLbl"));
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    Abbruch_But = new QPushButton(QStringLiteral("abbrechen"), this);
    Abbruch_But->setObjectName(QStringLiteral("Abbruch_But"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(HinweisLbl);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Abbruch_But);
    knoepfe->addWidget(OK_But);
    lay->addLayout(knoepfe);
    m_prot->laden = [this] { Form_Activate(); };
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    connect(OK_But, &QPushButton::clicked, this,
            [this] { abgesichert(QStringLiteral("Uni_Block : OK_But_Click"), [this] { OK_But_Click(); }); });
    connect(Abbruch_But, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Block : Abbruch_But_Click"), [this] { Abbruch_But_Click(); });
    });
}

Uni_Block* Uni_Block::instanz() {
    if (!g_block) g_block = new Uni_Block(Dialog_Elternfenster());
    return g_block;
}

void Uni_Block::Form_Activate() {
    m_prot->setTitel(Uni_Block_Titel(Zelle(AktModulX, AktModulY).BETR, AktModulX, AktModulY));
}

void Uni_Block::OK_But_Click() {
    if (!m_prot->pruefen()) return;
    DlgStatus = DlgOK;
    m_prot->positionMerken();
    hide();
}

void Uni_Block::Abbruch_But_Click() {
    PlanAuswahl_aufgeben();
    DlgStatus = DlgZu;
    m_prot->positionMerken();
    hide();
}

void Uni_Block_oeffnen() {
    Dlg_zeigen_und_warten(Uni_Block::instanz());
}
