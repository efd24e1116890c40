#pragma once
// The main window: palette, plan, address and monitor grids, the two status
// lines and the menu bar. Exactly one of four views is active (EditModus).
// Positions and sizes are kept in twips, as the program always laid out its
// controls, and converted to pixels here.

#include "plan/gridstate.h"

#include <QMainWindow>
#include <array>

class FlexGrid;
class QAction;
class QFrame;
class QLabel;
class QMenu;

// The height in twips that the plan grid leaves free in the present view.
extern int PultTop;
// The last programming or reading command: 1 all modules, 2 one module, 3 routes.
extern int ProgMenuIdx;

class MainWin : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWin(QWidget* parent = nullptr);
    ~MainWin() override;
    static MainWin* instanz(); // the one main window, null before it exists

    // Controls.
    FlexGrid* Elemente;
    FlexGrid* Pult;
    FlexGrid* PultAdr;
    FlexGrid* Mon;
    QLabel* MRV_Logo;
    QFrame* InfoZeile;
    QLabel* InfoTxt1;
    QLabel* InfoTxt2;
    GridState ElementeState; // what the palette shows

    // Menus (top menus and entries, named as their controls).
    QMenu *DateiMenu, *BearbeitenMenu, *EditModusMenu, *KonfHauptMenu, *ProgHauptMenu, *AuslHauptMenu,
        *OptionHauptMenu, *InfoHauptMenu;
    QAction *NeuesPultMenu, *PultLadenMenu, *PultSpeichernMenu, *PultSpeichernUnterMenu, *OVEImportMenu,
        *DruckMenu, *ProgEndeMenu;
    QAction *UndoMenu, *CopyMenu, *CutMenu, *PasteMenu, *DelMenu, *EleDrehenMenu, *GPLockMenu;
    std::array<QAction*, 5> EditMode{};   // 1..4
    std::array<QAction*, 11> KonfMenu{};  // 0..10
    std::array<QAction*, 4> ProgMenu{};   // 1..3
    std::array<QAction*, 3> AuslMenu{};   // 1..2
    std::array<QAction*, 4> OptionMenu{}; // 1..3
    QAction *HelpMenu, *InfoMenu;

    // A top menu's enabled state (the menu bar entry).
    static void setMenuAktiv(QMenu* m, bool aktiv);
    static bool menuAktiv(const QMenu* m);

    // Fills the palette from the catalogue's palette map (start-up).
    void paletteAufbauen();
    // The layout of the window for its present inner size.
    void Form_Resize();
    // Shows the edit menu state of the plan editor.
    void editMenusAnzeigen();

    // Menu commands.
    void NeuesPultMenu_Click();
    void PultLadenMenu_Click();
    void PultSpeichernMenu_Click();
    void PultSpeichernUnterMenu_Click();
    void OVEImportMenu_Click();
    void DruckMenu_Click();
    void ProgEndeMenu_Click();
    void GPLockMenu_Click();
    void EditMode_Click(int i);
    void KonfMenu_Click(int i);
    void ProgMenu_Click(int i);
    void AuslMenu_Click(int i);
    void OptionMenu_Click(int i);
    void HelpMenu_Click();
    void InfoMenu_Click();

    // The window's placement is kept for the program configuration once
    // the start-up has restored it.
    bool geometrieMerken = false;
    // Takes the window's present placement and state into MainWinLeft, Top,
    // Width, Height and State (once geometrieMerken is set). Move, resize
    // and state events call it; so do the start-up and the program end, for
    // a window that no such event reached.
    void lageMerken();

    // True once ende() agreed and the window may close without asking again.
    bool beendenErlaubt = false;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void menusAnlegen();
    void gridsVerbinden();
    void pultEingerichtet();
    void infoText(int zeile, const QString& text);
    void Form_Activate();

    int m_pultTopTw = 0;
    // An Escape was pressed in the window itself and not yet released.
    bool m_escapeGedrueckt = false;
};

// Makes the view named by EditModus visible and prepares it.
void ChangeEditMode();
// Shows the plan lock in the caption and the menus.
void GleisPlan_Lock_Unlock();
// Writes status line 1 or 2; the text is visible at once.
void InfoTxt_anzeigen(int zeile, const QString& text);

// The caption of the main window for the present plan lock.
QString hauptfensterTitel();
