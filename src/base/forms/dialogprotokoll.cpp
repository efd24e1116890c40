#include "base/forms/dialogprotokoll.h"

#include "base/forms/bildschirm.h"
#include "base/forms/eingabefilter.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/twips.h"
#include "base/warten.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int TasteF1 = 112;
QPointer<QWidget> g_eltern;
// The windows that answer the running Dlg_zeigen_und_warten calls, the
// innermost last.
std::vector<QPointer<QWidget>*> g_antwortFenster;

void farbe(QLineEdit* f, bool rot) {
    QPalette pal = f->palette();
    pal.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    f->setPalette(pal);
}
} // namespace

DialogProtokoll::DialogProtokoll(QDialog* fenster, QString hilfeKapitel)
    : QObject(fenster), m_fenster(fenster), m_kapitel(std::move(hilfeKapitel)) {
    fenster->setWindowFlag(Qt::WindowStaysOnTopHint);
    fenster->setModal(false);
    fenster->installEventFilter(this);
    // Every dialog under the protocol edits the open project: it closes as
    // its cancel does before the project is replaced.
    Projektfenster_anmelden(fenster, [this] {
        if (abbrechen) abbrechen();
    });
}

void DialogProtokoll::feld(QLineEdit* f, int grenze, Lesart art) {
    // The value is judged here; what may come into the box at all is the one
    // rule every box has (no control character, nothing the files cannot
    // hold). A box with a rule of its own keeps that one.
    if (!f->validator()) Eingabefilter(f, [](int c) { return c; });
    m_felder.push_back({f, grenze, art});
    connect(f, &QLineEdit::textChanged, this, [this] { pruefen(); });
}

void DialogProtokoll::grenzeSetzen(QLineEdit* f, int grenze) {
    for (Feld& d : m_felder)
        if (d.f == f) d.grenze = grenze;
    pruefen();
}

void DialogProtokoll::setTitel(const QString& titel) {
    m_titel = titel;
    m_fenster->setProperty("Tag", titel);
    pruefen();
}

bool DialogProtokoll::pruefen() {
    bool alle = true;
    for (const Feld& d : m_felder) {
        // A hidden or disabled box is not the user's to mend, and OK does not take it.
        const bool zaehltMit =
            zaehlt ? zaehlt(d.f) : d.f->isVisibleTo(m_fenster) && d.f->isEnabledTo(m_fenster);
        const bool gilt = !zaehltMit || Feld_gueltig(d.f->text(), d.grenze, d.art);
        farbe(d.f, !gilt);
        alle = alle && gilt;
    }
    m_fenster->setWindowTitle(alle ? m_titel : WarnTitel);
    alle = alle && (!untergrenze || untergrenze());
    // The module the dialog was opened for has gone: nothing is written for it.
    alle = alle && Modulfenster_gilt(m_fenster);
    if (auto* ok = m_fenster->findChild<QPushButton*>(QStringLiteral("OK_But"))) ok->setEnabled(alle);
    return alle;
}

int DialogProtokoll::wert(QLineEdit* f) const {
    for (const Feld& d : m_felder)
        if (d.f == f) {
            int w = 0;
            Feld_lesen(f->text(), d.grenze, d.art, w);
            return w;
        }
    return 0;
}

void DialogProtokoll::positionUebernehmen() {
    Fenster_setzen(m_fenster, QPoint(TwipsZuPixel(DlgLeft), TwipsZuPixel(DlgTop)));
}

void DialogProtokoll::positionMerken() {
    DlgLeft = PixelZuTwips(m_fenster->x());
    DlgTop = PixelZuTwips(m_fenster->y());
}

void DialogProtokoll::schliessen(int16_t status) {
    DlgStatus = status;
    positionMerken();
    m_fenster->hide();
}

void DialogProtokoll::aktivieren() {
    if (DlgStatus != DlgOeffnen) return;
    positionUebernehmen();
    if (laden) laden();
    pruefen();
    // Answered or gone while it loaded: that answer stands.
    if (DlgStatus == DlgOeffnen) DlgStatus = DlgOffen;
}

bool DialogProtokoll::eventFilter(QObject* obj, QEvent* ev) {
    // The window hears the key releases of all its controls, as its own.
    if (obj != m_fenster) {
        if (ev->type() == QEvent::KeyRelease) hilfeTaste(static_cast<QKeyEvent*>(ev));
        return false;
    }
    switch (ev->type()) {
    case QEvent::Show:
        for (QWidget* k : m_fenster->findChildren<QWidget*>())
            k->installEventFilter(this);
        aktivieren();
        break;
    case QEvent::WindowActivate:
        aktivieren();
        break;
    case QEvent::Close:
        // The frame is no way to leave the caller waiting: it cancels.
        ev->ignore();
        if (abbrechen) abbrechen();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) {
            if (escape && escape()) return true;
            if (abbrechen) abbrechen();
            return true;
        }
        break;
    case QEvent::KeyRelease:
        hilfeTaste(static_cast<QKeyEvent*>(ev));
        break;
    default:
        break;
    }
    return false;
}

void DialogProtokoll::hilfeTaste(QKeyEvent* e) {
    // A release a control lets pass reaches the window too: the second
    // look opens the same page again, which changes nothing.
    if (m_kapitel.isEmpty()) return; // a window without help chapter
    HilfeKapitel = m_kapitel;
    if (e->key() == Qt::Key_F1) HelpF1(TasteF1);
}

bool Fenster_abwarten(QWidget* fenster, const std::function<bool()>& fertig) {
    QPointer<QWidget> p(fenster);
    wartenBis([&] { return fertig() || !p || !p->isVisible(); });
    return fertig();
}

void Dlg_uebergeben(QWidget* von, QWidget* an) {
    // The innermost wait first: a dialog opened from a waited one is the
    // one that hands over.
    for (auto i = g_antwortFenster.rbegin(); i != g_antwortFenster.rend(); ++i)
        if (**i == von) {
            **i = an;
            return;
        }
}

void Dlg_zeigen_und_warten(QDialog* dlg) {
    QPointer<QDialog> p(dlg);
    // The window that answers: the dialog, or the one it handed over to.
    QPointer<QWidget> antwort(dlg);
    g_antwortFenster.push_back(&antwort);
    struct Ende {
        ~Ende() { g_antwortFenster.pop_back(); }
    } ende;
    DlgStatus = DlgOeffnen;
    // Only a showing loads the controls: a window still shown is shown anew.
    if (dlg->isVisible()) dlg->hide();
    dlg->show();
    Fenster_vorholen(dlg);
    // The window that answers is looked at anew each time: a handover
    // moves the wait on to the window that took over.
    wartenBis([&] { return DlgStatus > DlgOeffnen || !antwort || !antwort->isVisible(); });
    if (DlgStatus <= DlgOeffnen) {
        // Gone without an answer (with the main window too): cancelled, as
        // by the dialog's own cancel, which ends its picks and editors.
        if (p && !Programmende())
            if (auto* prot = p->findChild<DialogProtokoll*>(QString(), Qt::FindDirectChildrenOnly);
                prot && prot->abbrechen)
                prot->abbrechen();
        DlgStatus = DlgZu;
    }
    if (p) p->hide();
}

void Optionen_abwaehlen(QButtonGroup* gruppe) {
    // An exclusive group does not let its last checked button go.
    gruppe->setExclusive(false);
    for (QAbstractButton* b : gruppe->buttons())
        b->setChecked(false);
    gruppe->setExclusive(true);
}

void Fenster_vorholen(QWidget* w) {
    if (!w || !w->isVisible()) return;
    w->raise();
    w->activateWindow();
}

QWidget* Dialog_Elternfenster() {
    return g_eltern;
}

void Dialog_Elternfenster_setzen(QWidget* w) {
    g_eltern = w;
    if (w) Fenster_einpassen_einrichten();
}
