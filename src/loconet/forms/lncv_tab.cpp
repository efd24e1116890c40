#include "loconet/forms/lncv_tab.h"

#include "base/fehler.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "loconet/lncvtab.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
QPointer<LNCV_Tab> g_fenster;
const QString Kapitel = QStringLiteral("#Kapitel_5_3");
constexpr int BreiteMin = 100; // pixels (1500 twips)
constexpr int HoeheMin = 200;  // pixels (3000 twips)
} // namespace

LNCV_Tab::LNCV_Tab(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("LNCV_Tab"));
    // Every entry is taken at once: closing gives nothing back.
    Projektfenster_anmelden(this, [this] { close(); });
    setWindowTitle(QStringLiteral("LNCV Tabelle"));
    m_state = new GridState(this);
    Tabelle = new FlexGrid(m_state, 1, this);
    Tabelle->setObjectName(QStringLiteral("Tabelle"));
    Tabelle->setFont(QFont(QStringLiteral("Courier New"), 8));
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    Timer_LNCV_TAB = new QTimer(this);
    Timer_LNCV_TAB->setObjectName(QStringLiteral("Timer_LNCV_TAB"));
    Timer_LNCV_TAB->setInterval(LNCVTabBlinkMs);
    connect(Timer_LNCV_TAB, &QTimer::timeout, this, [this] { LNCVTabBlinken(*m_state); });
    connect(OK_But, &QPushButton::clicked, this, &LNCV_Tab::OK_But_Click);
    connect(m_state, &GridState::currentChanged, this, &LNCV_Tab::zelleGewechselt);
    connect(Tabelle, &FlexGrid::gridKeyUp, this, [this](int code, int) { tasteLos(code); });
    resize(620, 360);
}

LNCV_Tab* LNCV_Tab::instanz(QWidget* parent) {
    if (!g_fenster) {
        g_fenster = new LNCV_Tab(parent);
        g_fenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    return g_fenster;
}

void LNCV_Tab::zeigen(QWidget* parent) {
    LNCV_Tab* w = instanz(parent);
    Modulfenster_binden(w, AktZelleX, AktZelleY);
    w->show();
    w->raise();
    w->activateWindow();
    // Rebuilt here as well: an already active window gets no activation.
    w->Form_Activate();
}

void LNCV_Tab::Form_Activate() {
    // The rebuild drops every cursor mark; the blink must not eat a digit, so
    // it stops and LNCV 0 is entered anew, with its mark, every time.
    Timer_LNCV_TAB->stop();
    m_row = m_col = -1;
    abgesichert(QStringLiteral("LNCV_Tab : Form_Activate"), [this] { LNCVTabAufbauen(*m_state); });
    // The keys go to the grid, whose current cell shows the mark: with OK
    // holding the focus (clicked before the window was hidden), a digit
    // would reach LNCV 0 and its release, which shows it, would not.
    Tabelle->setFocus(Qt::OtherFocusReason);
}

void LNCV_Tab::zelleGewechselt(int row, int col) {
    if (LNCVTabImAufbau() || (row == m_row && col == m_col)) return;
    // The blink stops before the cell is left: leaving may show a box, and
    // meanwhile the blink would write its mark into the new current cell,
    // which is entered only after the box and would take the mark for its
    // value.
    Timer_LNCV_TAB->stop();
    abgesichert(QStringLiteral("LNCV_Tab : Tabelle_LeaveCell"), [this] {
        if (m_row >= 0) LNCVTabVerlassen(*m_state, m_row, m_col);
    });
    m_row = row;
    m_col = col;
    abgesichert(QStringLiteral("LNCV_Tab : Tabelle_EnterCell"), [this, row, col] {
        if (LNCVTabBetreten(*m_state, row, col)) Timer_LNCV_TAB->start();
    });
}

void LNCV_Tab::tasteLos(int keyCode) {
    abgesichert(QStringLiteral("LNCV_Tab : Tabelle_KeyUp"), [this, keyCode] {
        bool ok = OK_But->isEnabled();
        Modulfenster_eigeneAenderung eigene(this);
        LNCVTabTasteLos(*m_state, keyCode, ok);
        OK_But->setEnabled(ok);
    });
    HilfeKapitel = Kapitel;
    HelpF1(keyCode);
}

void LNCV_Tab::OK_But_Click() {
    abgesichert(QStringLiteral("LNCV_Tab : OK_But_Click"), [this] {
        // Another module's address typed in: the window stays open on it.
        if (LNCVTabAdresseMelden(*m_state)) return;
        Timer_LNCV_TAB->stop();
        hide();
    });
}

void LNCV_Tab::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // An activation that reaches the window after it was hidden (its
    // module gone meanwhile, the cell perhaps empty) builds nothing.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && Modulfenster_gilt(this))
        Form_Activate();
}

void LNCV_Tab::keyPressEvent(QKeyEvent* e) {
    // Digits reach the window from the grid, which keeps only the arrows.
    const QString t = e->text();
    if (t.size() == 1 && t[0].isDigit()) {
        // A digit typed with OK holding the focus goes to the current cell
        // all the same; the grid takes the focus so that the key's release
        // shows the digit there.
        if (focusWidget() != Tabelle) Tabelle->setFocus(Qt::OtherFocusReason);
        abgesichert(QStringLiteral("LNCV_Tab : Tabelle_KeyPress"), [this, &t] {
            // An address typed is this window's own edit of its module.
            Modulfenster_eigeneAenderung eigene(this);
            LNCVTabTaste(*m_state, t[0]);
        });
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LNCV_Tab::keyReleaseEvent(QKeyEvent* e) {
    HilfeTaste(e, Kapitel);
}

void LNCV_Tab::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = Max(width(), BreiteMin), h = Max(height(), HoeheMin);
    Tabelle->setGeometry(0, 0, w - 17, h - 60);
    OK_But->setGeometry(w - 87, h - 53, 75, 25);
}
