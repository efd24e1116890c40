/*
 * Builds the main window and switches between its four views: the palette, plan, address and
 * monitor grids, a two-label status line and a logo, all laid out in twips and converted to
 * pixels. Grid input events are routed through abgesichert to the plan, address and monitor
 * handlers, and several hooks are set so that other parts can reach this window. Notifier signals
 * deliver status texts, menu states, project loading and the plan's first set-up. ChangeEditMode
 * chooses the visible grids for EditModus and sets PultTop, which Form_Resize then reads to size
 * the plan grid. The window's placement is copied into the configuration values on every move,
 * resize or state change.
 */
#include "app/forms/mainwin.h"

#include "app/forms/adreingabe.h"
#include "app/forms/anbindung.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/twips.h"
#include "base/warten.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/forms/grundeinstellungen.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <utility>

// Set by ChangeEditMode for views 1 and 3 and read by Form_Resize, so a resize keeps the plan
// height the view chose.
int PultTop = 0;

namespace {
// Set by the constructor and cleared by the destructor only when it still points to that window,
// so a later window stays registered.
MainWin* g_main = nullptr;

// Fixed heights in twips: the palette grid and the status line at the bottom.
constexpr int ElementeHoeheTw = 1935;
constexpr int InfoZeileHoeheTw = 510;

int px(int tw) {
    return TwipsZuPixel(tw);
}

// The logo is drawn in pixels, 150 by 100, the same size Form_Resize gives MRV_Logo. The rails are
// drawn a second time after the ties so that they lie on top.
QPixmap logoBild() {
    QPixmap pm(150, 100);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 130));
    p.drawRoundedRect(QRect(0, 0, 150, 100), 10, 10);
    p.setPen(QPen(QColor(220, 225, 235), 3));
    p.drawLine(12, 78, 138, 78);
    p.drawLine(12, 88, 138, 88);
    p.setPen(QPen(QColor(150, 120, 80), 3));
    for (int x = 18; x < 138; x += 14)
        p.drawLine(x, 74, x, 92);
    p.setPen(QPen(QColor(220, 225, 235), 3));
    p.drawLine(12, 78, 138, 78);
    p.drawLine(12, 88, 138, 88);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(17);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 8, 150, 36), Qt::AlignCenter, QStringLiteral("Vestrum"));
    f.setPointSize(8);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 44, 150, 20), Qt::AlignCenter, QStringLiteral("ZIDO / QUENDo"));
    return pm;
}
} // namespace

namespace {
// Escape's key code among the codes Form_KeyUp receives.
constexpr int TasteEscape = 27;

// A key released anywhere in the main window but the plan (whose own
// handler does the same): F1 opens help, Escape reaches a waiting pick, the
// address view's wait for an input 1 included.
void Form_KeyUp(int k) {
    // Help handling runs for every key; only Escape goes on to end a waiting pick.
    HelpMainWin();
    HelpF1(k);
    if (k != TasteEscape) return;
    PlanAuswahl_Escape();
    Eing2_Escape();
}
} // namespace

MainWin* MainWin::instanz() {
    return g_main;
}

// g_main is set first, so instanz() already returns this window to anything the rest of the
// construction calls.
MainWin::MainWin(QWidget* parent) : QMainWindow(parent) {
    g_main = this;
    // A main window is there: the program runs (again, in a test).
    Programmende_zuruecknehmen();
    setObjectName(QStringLiteral("MainWin"));
    setWindowTitle(QStringLiteral("ZIDO/QUENDo - Vestrum"));

    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("flaeche"));
    setCentralWidget(flaeche);

    // Until paletteAufbauen fills it, the palette is a single row of 8 empty cells.
    ElementeState.setRows(1);
    ElementeState.setCols(8);
    Elemente = new FlexGrid(&ElementeState, 0, flaeche);
    Elemente->setObjectName(QStringLiteral("Elemente"));
    // The plan, address and monitor grids show the program's shared grid states, not copies owned
    // by the window. They stay hidden until ChangeEditMode shows the ones its view needs.
    Pult = new FlexGrid(&::Pult(), 1, flaeche);
    Pult->setObjectName(QStringLiteral("Pult"));
    PultAdr = new FlexGrid(&::PultAdr(), 1, flaeche);
    PultAdr->setObjectName(QStringLiteral("PultAdr"));
    Mon = new FlexGrid(&::Mon(), 1, flaeche);
    Mon->setObjectName(QStringLiteral("Mon"));
    for (FlexGrid* g : {Pult, PultAdr, Mon})
        g->hide();

    MRV_Logo = new QLabel(flaeche);
    MRV_Logo->setObjectName(QStringLiteral("MRV_Logo"));
    MRV_Logo->setPixmap(logoBild());

    InfoZeile = new QFrame(flaeche);
    InfoZeile->setObjectName(QStringLiteral("InfoZeile"));
    InfoZeile->setFrameShape(QFrame::StyledPanel);
    InfoZeile->setFrameShadow(QFrame::Sunken);
    InfoTxt1 = new QLabel(InfoZeile);
    InfoTxt1->setObjectName(QStringLiteral("InfoTxt1"));
    InfoTxt2 = new QLabel(InfoZeile);
    InfoTxt2->setObjectName(QStringLiteral("InfoTxt2"));
    for (QLabel* l : {InfoTxt1, InfoTxt2}) {
        l->setTextFormat(Qt::PlainText);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }

    // The menus are created before the notifier connections, because the undo lambda and
    // editMenusAnzeigen use the menu actions.
    menusAnlegen();
    gridsVerbinden();

    connect(&notifier(), &Notifier::infoText, this, &MainWin::infoText);
    connect(&notifier(), &Notifier::pultEingerichtet, this, &MainWin::pultEingerichtet);
    connect(&notifier(), &Notifier::menusGeaendert, this, &MainWin::editMenusAnzeigen);
    connect(&notifier(), &Notifier::undoVerfuegbar, this, [this](bool v) { UndoMenu->setEnabled(v); });
    // While a project loads, the plan grid is hidden and the hourglass shows.
    connect(&notifier(), &Notifier::projektLaden, this, [this](bool laeuft) {
        if (laeuft) {
            Pult->setVisible(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            // After loading, the plan grid reappears only if a plan exists and the view is 1 or 3,
            // the only views that show it.
            Pult->setVisible(PultVorhanden && (EditModus == 1 || EditModus == 3));
            QApplication::restoreOverrideCursor();
        }
    });

    resize(1100, 760);
    setMinimumSize(200, 150);
}

// The hooks set in gridsVerbinden are cleared together with the window, so no caller reaches them
// once it is gone.
MainWin::~MainWin() {
    if (g_main == this) g_main = nullptr;
    ZidoKonfHook = nullptr;
    LNCVTabHook = nullptr;
    PultHilfeHook = nullptr;
}

// A top menu is enabled or disabled through its menu bar action, not through the QMenu itself.
void MainWin::setMenuAktiv(QMenu* m, bool aktiv) {
    m->menuAction()->setEnabled(aktiv);
}
bool MainWin::menuAktiv(const QMenu* m) {
    return m->menuAction()->isEnabled();
}

void MainWin::gridsVerbinden() {
    // The palette handler is given the column first, then the row.
    connect(Elemente, &FlexGrid::gridClick, this, [this] {
        abgesichert(QStringLiteral("Main : Elemente_Click"),
                    [this] { Elemente_Click(ElementeState.Col(), ElementeState.Row()); });
    });
    connect(Pult, &FlexGrid::gridMouseDown, this, [](int b, int s, int r, int c) {
        abgesichert(QStringLiteral("Main : Pult_MouseDown"), [&] { Pult_MouseDown(b, s, r, c); });
    });
    // A move on the plan passes only row and column; button and shift state are dropped.
    connect(Pult, &FlexGrid::gridMouseMove, this, [](int, int, int r, int c) {
        abgesichert(QStringLiteral("Main : Pult_MouseMove"), [&] { Pult_MouseMove(r, c); });
    });
    connect(Pult, &FlexGrid::gridMouseUp, this, [](int b, int s, int r, int c) {
        abgesichert(QStringLiteral("Main : Pult_MouseUp"), [&] { Pult_MouseUp(b, s, r, c); });
    });
    connect(Pult, &FlexGrid::gridKeyUp, this, [](int k, int s) {
        abgesichert(QStringLiteral("Main : Pult_KeyUp"), [&] { Pult_KeyUp(k, s); });
    });
    connect(PultAdr, &FlexGrid::gridMouseDown, this, [](int b, int s, int r, int c) {
        abgesichert(QStringLiteral("Main : PultAdr_MouseDown"), [&] { PultAdr_MouseDown(b, s, r, c); });
    });
    connect(PultAdr, &FlexGrid::gridMouseMove, this, [](int b, int s, int r, int c) {
        abgesichert(QStringLiteral("Main : PultAdr_MouseMove"), [&] { PultAdr_MouseMove(b, s, r, c); });
    });
    connect(Mon, &FlexGrid::gridMouseUp, this, [](int b, int s, int r, int c) {
        abgesichert(QStringLiteral("Main : Mon_MouseUp"), [&] { anbindung::Mon_MouseUp(b, s, r, c); });
    });
    // The palette too: it often holds the focus, and its grid takes the key.
    for (FlexGrid* g : {PultAdr, Mon, Elemente})
        connect(g, &FlexGrid::gridKeyUp, this,
                [](int k, int) { abgesichert(QStringLiteral("Main : Form_KeyUp"), [&] { Form_KeyUp(k); }); });

    // The plan's keys get the same help handling as Form_KeyUp; Escape is handled by the plan's
    // own handler.
    PultHilfeHook = [](int k) {
        HelpMainWin();
        HelpF1(k);
    };
    ZidoKonfHook = [](int16_t& betr, bool pick) { anbindung::ZidoKonf(betr, pick); };
    LNCVTabHook = [] { anbindung::LNCV_Tab_zeigen(); };
    AdressFormulare_einrichten(this);
    Grundeinstellungen_einrichten(this);
    anbindung::automatikEinrichten(this);
    anbindung::monitorEinrichten();
}

// The row count rounds PalettenAnz up to whole rows of 8, with at least one: 19 entries give 19/8
// = 2 plus 1 for the remainder, so 3 rows, and 0 entries give 1. The cells are filled row by row,
// in catalogue order, from entries with InPalette == 1.
void MainWin::paletteAufbauen() {
    FEHLER_ORT("Funktionen : Main");
    const int n = PalettenAnz;
    const int rows = std::max(1, n / 8 + (n % 8 > 0 ? 1 : 0));
    GridState& e = ElementeState;
    e.beginUpdate();
    e.clearCells();
    e.setDefaultSizes(ZellBreite, ZellHoehe);
    e.setCols(8);
    e.setRows(rows);
    for (int c = 0; c < 8; ++c)
        e.setColWidth(c, ZellBreite);
    for (int r = 0; r < rows; ++r)
        e.setRowHeight(r, ZellHoehe);
    int spalte = 0, zeile = 0;
    for (int i = 0; i <= ElementMax; ++i) {
        if (ElementKatalog[i].InPalette != 1) continue;
        e.setAlignmentAt(zeile, spalte, 4);
        e.setPictureAt(zeile, spalte, ElementBild(i));
        if (++spalte == 8) {
            spalte = 0;
            ++zeile;
        }
    }
    e.setCurrent(0, 0);
    e.setHighLight(0);
    e.endUpdate();
    Elemente->setToolTip(QString());
    // The palette width may have changed, so the window is laid out again.
    Form_Resize();
}

// State codes: 0 normal, 1 minimised, 2 maximised. A minimised window stores nothing more, and a
// maximised one stores only its size, so the last normal position is kept.
void MainWin::lageMerken() {
    if (!geometrieMerken) return;
    // The configuration file writes its own layout for a minimised window
    // and the maximised extent for a maximised one.
    MainWinState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    if (isMinimized()) return;
    if (isMaximized()) {
        MainWinWidth = PixelZuTwips(frameGeometry().width());
        MainWinHeight = PixelZuTwips(frameGeometry().height());
        return;
    }
    MainWinLeft = PixelZuTwips(x());
    MainWinTop = PixelZuTwips(y());
    MainWinWidth = PixelZuTwips(frameGeometry().width());
    MainWinHeight = PixelZuTwips(frameGeometry().height());
}

void MainWin::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    lageMerken();
}

// All sums are in twips; 30 twips are left as a margin on the right. The >10 checks skip a resize
// that would leave 10 twips or less.
void MainWin::Form_Resize() {
    FEHLER_ORT("Main : Form_Resize");
    const int W = PixelZuTwips(centralWidget()->width());
    const int H = PixelZuTwips(centralWidget()->height());
    if (W - 30 > 10)
        for (FlexGrid* g : {Pult, PultAdr, Mon})
            g->resize(px(W - 30), g->height());
    if (H - PultTop > 10) Pult->resize(Pult->width(), px(H - PultTop));
    if (H - 600 > 10) {
        PultAdr->resize(PultAdr->width(), px(H - 600));
        Mon->resize(Mon->width(), px(H - 600));
    }
    // If PalettenBreite is not set, 8 cells plus 3 pixels each are converted to twips. A window
    // narrower than the palette plus the margin shrinks the palette to W - 30 and sets other
    // scroll bars.
    const int palBreite = PalettenBreite > 0 ? PalettenBreite : PixelZuTwips(8 * (ZellBreite + 3));
    if (W >= palBreite + 30) {
        Elemente->resize(px(palBreite), px(ElementeHoeheTw));
        Elemente->setScrollBars(2);
    } else {
        Elemente->setScrollBars(3);
        if (W > 30) Elemente->resize(px(W - 30), px(ElementeHoeheTw));
    }
    // The status line is pinned to the bottom edge, 510 twips tall.
    InfoZeile->setGeometry(0, px(H - InfoZeileHoeheTw), InfoZeile->width(), px(InfoZeileHoeheTw));
    if (W > 30) InfoZeile->resize(px(W - 30), InfoZeile->height());
    // Status label 1 starts 120 twips in and takes half the line less 200 twips. Label 2 has the
    // same size and starts 250 twips past label 1's width, even when label 1 was not resized.
    if (PixelZuTwips(InfoZeile->width()) > 100)
        InfoTxt1->setGeometry(px(120), px(180) - 4, px(PixelZuTwips(InfoZeile->width()) / 2 - 200),
                              px(255) + 4);
    InfoTxt2->setGeometry(px(PixelZuTwips(InfoTxt1->width()) + 250), InfoTxt1->y(), InfoTxt1->width(),
                          InfoTxt1->height());
    // The logo sits 300 twips right of the palette's current width.
    MRV_Logo->setGeometry(Elemente->width() + px(300), px(150), 150, 100);
}

void MainWin::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    abgesichert(QStringLiteral("Main : Form_Resize"), [this] { Form_Resize(); });
    lageMerken();
}

void MainWin::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) lageMerken();
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        abgesichert(QStringLiteral("Main : Form_Activate"), [this] { Form_Activate(); });
}

// Rotating an element is disabled each time the window is activated. The clipboard flags are read
// again, since the clipboard may have changed while the window was inactive.
void MainWin::Form_Activate() {
    ClipBoardFlags();
    EditMenus.EleDrehen = false;
    editMenusAnzeigen();
}

void MainWin::keyPressEvent(QKeyEvent* e) {
    // Only a real press is recorded; auto-repeat does not set the flag.
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) m_escapeGedrueckt = true;
    QMainWindow::keyPressEvent(e);
}

void MainWin::keyReleaseEvent(QKeyEvent* e) {
    // An Escape whose press closed a message box comes only with its
    // release, once the box is gone: no key given to the window.
    if (e->key() == Qt::Key_Escape && !std::exchange(m_escapeGedrueckt, false)) return;
    abgesichert(QStringLiteral("Main : Form_KeyUp"), [e] { Form_KeyUp(FlexGrid::tastenCode(e->key())); });
}

// beendenErlaubt lets a close that ProgEndeMenu_Click already confirmed through without asking
// ende() again. A refusal ignores the event and the window stays open.
void MainWin::closeEvent(QCloseEvent* e) {
    if (!beendenErlaubt) {
        bool darf = false;
        abgesichert(QStringLiteral("Main : Form_QueryUnload"), [&] { darf = anbindung::ende(); });
        if (!darf) {
            e->ignore();
            return;
        }
        beendenErlaubt = true;
    }
    e->accept();
    // Every wait of the program ends now (a pick, a dialog, a bus answer):
    // the commands that run them unwind, and nothing keeps the program
    // alive without a window.
    Programmende_melden();
    // Form_Unload: every window closes and the program ends.
    QMetaObject::invokeMethod(qApp, &QApplication::closeAllWindows, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWin::editMenusAnzeigen() {
    CopyMenu->setEnabled(EditMenus.Copy);
    CutMenu->setEnabled(EditMenus.Cut);
    PasteMenu->setEnabled(EditMenus.Paste);
    DelMenu->setEnabled(EditMenus.Del);
    EleDrehenMenu->setEnabled(EditMenus.EleDrehen);
}

void MainWin::pultEingerichtet() {
    setMenuAktiv(BearbeitenMenu, true);
    setMenuAktiv(EditModusMenu, true);
    setMenuAktiv(KonfHauptMenu, true);
    PultSpeichernMenu->setEnabled(true);
    PultSpeichernUnterMenu->setEnabled(true);
    DruckMenu->setEnabled(true);
}

// A line number other than 1 or 2 is ignored; gemalt holds one timer per line, indexed zeile - 1.
// A hidden label is never repainted directly.
void MainWin::infoText(int zeile, const QString& text) {
    QLabel* l = zeile == 1 ? InfoTxt1 : zeile == 2 ? InfoTxt2 : nullptr;
    if (!l) return;
    l->setText(text);
    // Long operations that pump no events still show the new text at once,
    // as often as an eye can follow it: a plan read or saved names each of
    // its up to 9801 cells, and painting every one of them took many times
    // what the reading and writing take. The last text is painted with the
    // next events in any case.
    static QElapsedTimer gemalt[2];
    QElapsedTimer& t = gemalt[zeile - 1];
    // The first text is painted at once; after that a line is repainted at most once every 40 ms.
    if (l->isVisible() && (!t.isValid() || t.elapsed() >= 40)) {
        l->repaint();
        t.start();
    }
}

// ---------------------------------------------------------------- views

QString hauptfensterTitel() {
    return PultOptGPLocked ? QStringLiteral("ZIDO/QUENDo - Vestrum   ---   Gleisplan nicht änderbar   ---")
                           : QStringLiteral("ZIDO/QUENDo - Vestrum   ---   Gleisplan änderbar   ---");
}

// The text goes through the notifier, so it is shown only while a main window is connected to it.
void InfoTxt_anzeigen(int zeile, const QString& text) {
    FEHLER_ORT("Funktionen : InfoTxt_anzeigen");
    emit notifier().infoText(zeile, text);
}

// GPLockMenu is checked when the plan can be changed, so it shows the inverse of the lock.
// "Programmieren" is enabled only while the plan is locked, "Konfiguration" only while it is
// unlocked.
void GleisPlan_Lock_Unlock() {
    FEHLER_ORT("Funktionen : GleisPlan_Lock_Unlock");
    MainWin* w = MainWin::instanz();
    if (!w) return;
    w->setWindowTitle(hauptfensterTitel());
    w->GPLockMenu->setChecked(!PultOptGPLocked);
    MainWin::setMenuAktiv(w->ProgHauptMenu, PultOptGPLocked);
    MainWin::setMenuAktiv(w->KonfHauptMenu, !PultOptGPLocked);
}

void ChangeEditMode() {
    FEHLER_ORT("Funktionen : ChangeEditMode");
    MainWin* w = MainWin::instanz();
    if (!w) return;
    const int H = PixelZuTwips(w->centralWidget()->height());
    const int elementeHoehe = ElementeHoeheTw;
    // With the selection reset to element 0, view 1's second status line names catalogue entry 0.
    AuswahlElement = 0;
    // All four view entries are unchecked first; an EditModus outside 1 to 4 leaves none checked
    // and the switch changes no grid.
    for (int i = 1; i <= 4; ++i)
        w->EditMode[size_t(i)]->setChecked(false);
    if (EditModus >= 1 && EditModus <= 4) w->EditMode[size_t(EditModus)]->setChecked(true);
    // A capture is dropped with every view switch, both kinds, so that a
    // stale accessory address cannot be assigned later.
    LN_AdrNeu = false;
    LN_MagAdr = 0;
    LN_EmpfAdr = 0;
    Eing2_Warten_beenden();
    PultAdr().setMousePointer(0);

    switch (EditModus) {
    case 1:
        MainWin::setMenuAktiv(w->KonfHauptMenu, true);
        // In view 1 the plan starts 100 twips below the palette. PultTop = 1935 + 510 + 100 =
        // 2545, so its height H - 2545 leaves room for the palette and the status line.
        w->Pult->move(px(30), px(elementeHoehe + 100));
        PultTop = elementeHoehe + InfoZeileHoeheTw + 100;
        if (H - PultTop > 10) w->Pult->resize(w->Pult->width(), px(H - PultTop));
        w->PultAdr->hide();
        // The plan is hidden first and shown again only when a plan exists.
        w->Pult->hide();
        w->Mon->hide();
        if (PultVorhanden) w->Pult->show();
        w->Elemente->show();
        w->MRV_Logo->show();
        anbindung::Stop_TextMonitor();
        InfoTxt_anzeigen(1, QStringLiteral("Gleisplan editieren"));
        InfoTxt_anzeigen(2,
                         QStringLiteral(" Auswahl: ") + ElementKatalog[size_t(AuswahlElement)].Bezeichnung);
        break;
    case 2:
        MainWin::setMenuAktiv(w->KonfHauptMenu, false);
        // A non-zero result from open_com only brings a warning; the address view is still shown.
        if (anbindung::open_com() != 0)
            MsgBox(QStringLiteral("Wenn der Computer nicht mit der Velunor verbunden ist,\r"
                                  "können keine Adressen von der Anlage übertragen werden!"),
                   vbCritical, QStringLiteral("Achtung"));
        Pult().setMousePointer(1);
        w->Pult->hide();
        w->Elemente->hide();
        w->Mon->hide();
        w->PultAdr->move(px(30), 0);
        w->PultAdr->show();
        w->MRV_Logo->hide();
        anbindung::Stop_TextMonitor();
        Show_LNCV_in_PultAdr();
        InfoTxt_anzeigen(1, QStringLiteral("Weichen-, Signal- und ZIDO/QUENDo-Adressen anzeigen"));
        InfoTxt_anzeigen(2, QString());
        break;
    case 3:
        MainWin::setMenuAktiv(w->KonfHauptMenu, false);
        Pult().setMousePointer(1);
        w->Pult->show();
        w->Elemente->hide();
        w->Mon->hide();
        w->Pult->move(px(30), px(60));
        // In view 3 the plan starts 60 twips from the top, and PultTop = 1300 sets its height to H
        // - 1300.
        PultTop = 1300;
        if (H - PultTop > 10) w->Pult->resize(w->Pult->width(), px(H - PultTop));
        w->PultAdr->hide();
        w->MRV_Logo->hide();
        anbindung::Stop_TextMonitor();
        InfoTxt_anzeigen(1, QStringLiteral("Tabellenmodus"));
        InfoTxt_anzeigen(2, QString());
        break;
    case 4:
        // The monitor view ignores open_com's result and leaves the Konfiguration menu's state
        // unchanged.
        anbindung::open_com();
        w->PultAdr->hide();
        w->Pult->hide();
        w->Elemente->hide();
        w->MRV_Logo->hide();
        w->Mon->move(px(30), 0);
        if (PultVorhanden) w->Mon->show();
        anbindung::Show_Monitor();
        // The start-up queries let the user choose another view meanwhile:
        // that view stays, with its own status lines.
        if (EditModus != 4) break;
        anbindung::Start_TextMonitor();
        InfoTxt_anzeigen(1, QStringLiteral("Monitormodus"));
        InfoTxt_anzeigen(2, QString());
        break;
    default:
        break;
    }
}
