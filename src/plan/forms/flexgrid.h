#pragma once
// The program's one grid widget. It shows a GridState (rows, columns, sizes,
// per-cell picture, text, alignment, colour), keeps the state's current cell,
// selection end and mouse cell in step with the mouse, and reports presses,
// moves, releases and key releases with the codes the handlers expect:
// button 1 left, 2 right; shift bits 1 Shift, 2 Ctrl, 4 Alt; key codes as the
// handlers compare them (F1 = 112, Delete = 46, letters = their capital).
//
// Row 0 and column 0 of the state are shown as frozen headers when the grid
// has fixed rows/columns (the plan, address and monitor grids); a grid
// without them (the palette) shows every cell as an ordinary one.

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>

class QTimer;

class GridState;
class QLabel;

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FlexGridModel(GridState* state, int fixedRows, int fixedCols, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    GridState* state() const { return m_state; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

private:
    void zelleGeaendert(int row, int col);
    void formGeaendert();
    void alleGeaendert();

    GridState* m_state;
    int m_fixedRows;
    int m_fixedCols;
    int m_rows = 0;
    int m_cols = 0;
};

// Draws cell pictures from a cache that loads each file once, then the text.
class FlexGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FlexGridDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    static const QPixmap& bild(const QString& datei);

    // The font for a line of text in a row `hoehe` pixels high: `f` where its
    // full height (ascent and descent) fits, else the largest pixel size
    // that does, but not below ZeilenFontMin.
    static QFont zeilenFont(const QFont& f, int hoehe);
    // The rectangle of one text line of `fm` in `zelle`, placed by the
    // vertical part of `ausrichtung` and kept inside the cell, so that no
    // descent hangs below it. Drawn with the line's top as its top.
    static QRect textZeile(const QRect& zelle, const QFontMetrics& fm, Qt::Alignment ausrichtung);
    // Draws `text` in `zelle` with a font fitted to its height; a text wider
    // than the cell gets a smaller font, down to ZeilenFontMin, and what
    // still does not fit ends in "…".
    static void zeileZeichnen(QPainter* p, const QRect& zelle, const QFont& f, Qt::Alignment ausrichtung,
                              const QString& text);
    static constexpr int ZeilenFontMin = 6;
};

// The headers of the grid draw their captions as the cells do: low rows (the
// address grid's label rows) get a font that fits them whole.
class FlexGridKopf : public QHeaderView {
    Q_OBJECT
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    // `fixed` = 1 shows row 0 and column 0 as headers, 0 shows every cell.
    FlexGrid(GridState* state, int fixed, QWidget* parent = nullptr);

    GridState* state() const { return m_state; }
    FlexGridModel* gridModel() const { return m_model; }

    // Cell under the mouse as the handlers see it: -1 beyond the last row or
    // column; headers are row 0 / column 0.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void setScrollBars(int code);
    int scrollBars() const { return m_scrollBars; }

    // Grid cell (row, col) at a position of the viewport; -1 where there is none.
    void zelleAn(const QPoint& pos, int& row, int& col) const;
    // Rectangle of grid cell (row, col) in viewport coordinates.
    QRect zellRechteck(int row, int col) const;

    // The cursor for a pointer code (99: the program's own delete cursor).
    static QCursor cursorFuer(int code);

    static int tastenCode(int qtKey);
    static int shiftBits(Qt::KeyboardModifiers m);

signals:
    void gridMouseDown(int button, int shift, int row, int col);
    void gridMouseMove(int button, int shift, int row, int col);
    void gridMouseUp(int button, int shift, int row, int col);
    void gridKeyUp(int keyCode, int shift);
    // A left button press and release (the palette's Click).
    void gridClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void updateGeometries() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void groessenUebernehmen();
    void eigenschaftenUebernehmen();
    void aktuelleGeaendert(int row, int col);
    void zelleNeuZeichnen(int row, int col);
    void aktuelleZelleSichtbar();
    void headerDruck(QMouseEvent* e, bool horizontal);
    void ziehRollen();

    GridState* m_state;
    FlexGridModel* m_model;
    int m_fixed;
    QLabel* m_ecke = nullptr;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_scrollBars = 3;
    // An Escape was pressed in this grid and not yet released.
    bool m_escapeGedrueckt = false;
    bool m_ziehen = false;
    QTimer* m_rollen = nullptr; // scrolls while a dragged selection leaves the view
    QPoint m_ziehPos;
    // The current cell last painted with its frame, and whether a dragged
    // block was shown with it.
    int m_altRow = 1;
    int m_altCol = 1;
    bool m_blockGezeigt = false;
};
