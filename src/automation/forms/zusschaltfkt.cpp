/*
 * Edits the two extra switching commands that ZusSchaltfkt_oeffnen loads into ZusSchaltWert from
 * LNCV7 and LNCV8 of a cell. Progress is reported through ZusSchaltStatus: it is set to Laden
 * before showing, Form_Activate fills the window and moves it to Offen, and the caller waits until
 * OK or Zu is set. While the status is Offen, every edit of an address box or a state button is
 * written straight back into ZusSchaltWert. The dialog that opened the window can also settle it,
 * through ZusSchaltfkt_uebernehmen or ZusSchaltfkt_verwerfen. The values are written back to the
 * cell only on OK, and only while the module window is still valid.
 */
#include "automation/forms/zusschaltfkt.h"

#include "automation/forms/magartstatus.h"
#include "automation/mausauswahl.h"
#include "automation/zusschalt.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/okabbruch.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "plan/planauswahl.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPointer<ZusSchaltfkt> g_fenster;
// This prefix starts every place name passed to abgesichert, so an error names this dialog and the
// handler it came from.
const QString Ort = QStringLiteral("ZusSchaltfkt : ");
} // namespace

ZusSchaltfkt::ZusSchaltfkt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ZusSchaltfkt"));
    m_prot = new DialogProtokoll(this, QStringLiteral("#Kapitel_3_9"));
    auto* haupt = new QVBoxLayout(this);
    // Frame 0 edits ZusSchaltWert[0], loaded from LNCV7, and frame 1 edits ZusSchaltWert[1],
    // loaded from LNCV8.
    for (int i = 0; i < 2; ++i) {
        SchaltFrame[i] = new QGroupBox(QStringLiteral("zusätzlich Schaltfunktion %1:").arg(i + 1), this);
        SchaltFrame[i]->setObjectName(QStringLiteral("SchaltFrame(%1)").arg(i));
        auto* lay = new QGridLayout(SchaltFrame[i]);
        lay->addWidget(new QLabel(QStringLiteral("Adr. Magnetart. o. Rückm.:")), 0, 0);
        SigAdrTxt[i] = new QLineEdit(SchaltFrame[i]);
        SigAdrTxt[i]->setObjectName(QStringLiteral("SigAdrTxt(%1)").arg(i));
        SigAdrTxt[i]->setMaxLength(4);
        SigAdrTxt[i]->setAlignment(Qt::AlignCenter);
        SigAdrTxt[i]->setFixedWidth(60);
        lay->addWidget(SigAdrTxt[i], 0, 1);
        lay->addWidget(new QLabel(QStringLiteral("Signal o. Weichen im Gleisplan auswählen:")), 1, 0);
        Ausw_But[i] = new QPushButton(QStringLiteral("Auswählen"), SchaltFrame[i]);
        Ausw_But[i]->setObjectName(QStringLiteral("Ausw_But(%1)").arg(i));
        lay->addWidget(Ausw_But[i], 1, 1);
        auto* stat = new QGroupBox(SchaltFrame[i]);
        auto* statLay = new QHBoxLayout(stat);
        m_status[i] = new QButtonGroup(this);
        // The button ids are 0 = rot, 1 = grün, 2 = frei and 3 = belegt; zustand returns this id,
        // and Form_Activate checks the button with id z.
        QRadioButton** opt[4] = {&Statusr[i], &Statusg[i], &Statusf[i], &Statusb[i]};
        const char* const namen[4] = {"Statusr", "Statusg", "Statusf", "Statusb"};
        const char* const texte[4] = {"rot", "grün", "frei", "belegt"};
        for (int k = 0; k < 4; ++k) {
            *opt[k] = new QRadioButton(QString::fromUtf8(texte[k]), stat);
            (*opt[k])->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(namen[k])).arg(i));
            m_status[i]->addButton(*opt[k], k);
            statLay->addWidget(*opt[k]);
        }
        lay->addWidget(stat, 0, 2, 2, 1);
        lay->setColumnStretch(2, 1);
        haupt->addWidget(SchaltFrame[i]);
        m_prot->feld(SigAdrTxt[i], SchaltAdrMax);
        // This handler does not capture i, because werte_uebernehmen reads back both frames.
        connect(SigAdrTxt[i], &QLineEdit::textChanged, this, [this] {
            abgesichert(Ort + QStringLiteral("SigAdrTxt_Change"), [this] { werte_uebernehmen(); });
        });
        connect(m_status[i], &QButtonGroup::idClicked, this, [this] {
            abgesichert(Ort + QStringLiteral("Status_Click"), [this] { werte_uebernehmen(); });
        });
        connect(Ausw_But[i], &QPushButton::clicked, this, [this, i] {
            abgesichert(Ort + QStringLiteral("Ausw_But_Click"), [this, i] { Ausw_But_Click(i); });
        });
    }
    auto* experten = new QHBoxLayout;
    experten->addWidget(new QLabel(QStringLiteral("Für Experten:")));
    experten->addWidget(new QLabel(QStringLiteral("  LNCV7 und LNCV8")));
    experten->addStretch();
    haupt->addLayout(experten);
    haupt->addWidget(new QLabel(QStringLiteral("Diese Schaltfunktionen werden von jedem Zug ausgeführt!")));
    haupt->addLayout(OkAbbruch_Zeile(this, OK_But, Abbruch_But, true));
    connect(OK_But, &QPushButton::clicked, this,
            [this] { abgesichert(Ort + QStringLiteral("OK_But_Click"), [this] { OK_But_Click(); }); });
    connect(Abbruch_But, &QPushButton::clicked, this, [this] {
        abgesichert(Ort + QStringLiteral("Abbruch_But_Click"), [this] { Abbruch_But_Click(); });
    });
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    Pick_Escape_binden(m_prot, m_pick);
    m_prot->setTitel(QStringLiteral("zusätzliche Schaltfunktionen"));
}

ZusSchaltfkt* ZusSchaltfkt::instanz() {
    if (!g_fenster) g_fenster = new ZusSchaltfkt(Dialog_Elternfenster());
    return g_fenster;
}

ZusSchaltfkt* ZusSchaltfkt::vorhanden() {
    return g_fenster;
}

// QButtonGroup::checkedId gives -1 when no button of frame i is checked.
int ZusSchaltfkt::zustand(int i) const {
    return m_status[i]->checkedId();
}

void ZusSchaltfkt::Form_Activate() {
    FEHLER_ORT("ZusSchaltfkt : Form_Activate");
    // Form_Activate acts only in the Laden state, so a later activation while the window is open
    // does not overwrite the user's edits.
    if (ZusSchaltStatus != ZusSchaltLaden) return;
    m_prot->positionUebernehmen();
    for (int i = 0; i < 2; ++i) {
        QString text;
        int z = -1;
        ZusSchalt_anzeigen(ZusSchaltWert[size_t(i)], text, z);
        // The buttons are cleared first, so a value with no state (z < 0) shows no button checked.
        Optionen_abwaehlen(m_status[i]);
        if (z >= 0) m_status[i]->button(z)->setChecked(true);
        // setText fires textChanged, but werte_uebernehmen returns early while the status is still
        // Laden, so the loaded values are not rewritten; the status becomes Offen only after both
        // frames are filled.
        SigAdrTxt[i]->setText(text);
    }
    m_prot->pruefen();
    ZusSchaltStatus = ZusSchaltOffen;
}

void ZusSchaltfkt::werte_uebernehmen() {
    if (ZusSchaltStatus == ZusSchaltLaden) return;
    for (int i = 0; i < 2; ++i)
        ZusSchaltWert[size_t(i)] = ZusSchalt_wert(SigAdrTxt[i]->text(), zustand(i));
}

bool ZusSchaltfkt::gueltig() {
    return m_prot->pruefen();
}

void ZusSchaltfkt::Ausw_But_Click(int i) {
    Adresse_picken(this, SigAdrTxt[i], m_pick, Magadr2_Maus_Ausw);
}

void ZusSchaltfkt::OK_But_Click() {
    // With an invalid address the window stays open and the status stays Offen.
    if (!gueltig()) return;
    werte_uebernehmen();
    ZusSchaltStatus = ZusSchaltOK;
    hide();
}

void ZusSchaltfkt::Abbruch_But_Click() {
    ZusSchaltStatus = ZusSchaltZu;
    hide();
}

void ZusSchaltfkt::hideEvent(QHideEvent* e) {
    if (m_pick) PlanAuswahl_aufgeben();
    QDialog::hideEvent(e);
}

void ZusSchaltfkt_oeffnen(int x, int y, bool nurZweite) {
    FEHLER_ORT("ZidoKonfig : SchaltfktBut_Click");
    const XYZelle& z = Zelle(x, y);
    // The stored signed words are read as unsigned values before they are shown.
    ZusSchaltWert[0] = Int_to_Unsig(z.LNCV[7]);
    ZusSchaltWert[1] = Int_to_Unsig(z.LNCV[8]);
    QPointer<ZusSchaltfkt> d = ZusSchaltfkt::instanz();
    // Hiding frame 0 and calling adjustSize shrinks the window to the second function only.
    d->SchaltFrame[0]->setVisible(!nurZweite);
    d->adjustSize();
    // The first function is offered again whatever way the wait ends.
    struct Ende {
        // The guard holds a reference to the QPointer, so it sees when the window has been
        // destroyed and touches nothing then.
        QPointer<ZusSchaltfkt>& d;
        ~Ende() {
            if (!d) return;
            d->hide();
            d->SchaltFrame[0]->setVisible(true);
        }
    } ende{d};
    // The status is set to Laden before show, so Form_Activate loads the values instead of
    // returning early.
    ZusSchaltStatus = ZusSchaltLaden;
    Modulfenster_binden(d, x, y);
    if (d->isVisible()) d->hide();
    d->show();
    d->Form_Activate();
    Fenster_vorholen(d);
    // Gone without OK or abbrechen (hidden, destroyed): cancelled.
    if (!Fenster_abwarten(d, [] { return ZusSchaltStatus > ZusSchaltOffen; })) ZusSchaltStatus = ZusSchaltZu;
    // The write needs a window that still exists, an OK status and a module binding that still
    // holds; it writes whatever is in ZusSchaltWert at that moment.
    if (d && ZusSchaltStatus == ZusSchaltOK && Modulfenster_gilt(d)) ZusSchalt_schreiben(x, y, nurZweite);
}

bool ZusSchaltfkt_uebernehmen() {
    ZusSchaltfkt* d = ZusSchaltfkt::vorhanden();
    // No window, a hidden window or a status other than Offen leaves nothing to take over, so the
    // caller may go on.
    if (!d || !d->isVisible() || ZusSchaltStatus != ZusSchaltOffen) return true;
    if (!d->gueltig()) {
        Fenster_vorholen(d);
        return false;
    }
    d->werte_uebernehmen();
    // Setting OK here also ends the wait in ZusSchaltfkt_oeffnen, which then writes the values.
    ZusSchaltStatus = ZusSchaltOK;
    return true;
}

void ZusSchaltfkt_verwerfen() {
    // An OK status already reached is kept; only an open or loading window is turned into a
    // cancel.
    if (ZusSchaltStatus == ZusSchaltOffen || ZusSchaltStatus == ZusSchaltLaden) ZusSchaltStatus = ZusSchaltZu;
}
