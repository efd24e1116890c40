#pragma once
// What a grid shows, kept apart from any widget: rows, columns, sizes, the
// current cell, the end of a dragged selection and per-cell picture, text,
// alignment and colour. Logic writes to it the way the program always wrote
// to its grids; the grid widget of the windows displays one GridState.

#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

// Texts that share their characters are equal without a look at them: a
// plan's cells share their pictures and fonts, and most writes set what a
// cell shows already.
inline bool gleicherText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Pointer code of the delete tool: the program's own cursor, not a system one.
constexpr int ZeigerLoeschen = 99;

struct GridCell {
    QString picture; // file of the cell's picture, empty = none
    QString text;
    int alignment = 9;        // 0..8 left/centre/right × top/centre/bottom, 9 general
    int pictureAlignment = 4; // same codes, 4 = centre
    QColor foreColor;         // invalid = the grid's default
    QString fontName;
    int fontSize = 0; // points, 0 = the grid's default
    bool fontBold = false;
};

class GridState : public QObject {
    Q_OBJECT
public:
    explicit GridState(QObject* parent = nullptr);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);

    // Current cell and the end of the selection dragged from it.
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int r);
    void setCol(int c);
    void setCurrent(int c, int r);
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    void setSelectionEnd(int c, int r);

    int colWidth(int c) const;
    int rowHeight(int r) const;
    void setColWidth(int c, int px);
    void setRowHeight(int r, int px);
    int defaultColWidth() const { return m_defaultColWidth; }
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultSizes(int colWidth, int rowHeight);

    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < m_rows && c < m_cols; }
    const GridCell& cell(int r, int c) const;

    // Per-cell writes by row and column.
    void setTextAt(int r, int c, const QString& text);
    QString textAt(int r, int c) const;
    void setPictureAt(int r, int c, const QString& picture);
    void setAlignmentAt(int r, int c, int alignment);
    void setForeColorAt(int r, int c, const QColor& color);
    void setFontAt(int r, int c, const QString& name, int size);
    void setCellAt(int r, int c, const GridCell& cell);
    // The label of cell (r, c): its font, alignment and text, as setFontAt,
    // setAlignmentAt and setTextAt write them, with one notice for the cell.
    void setLabelAt(int r, int c, const QString& fontName, int fontSize, int alignment, const QString& text);

    // The same on the current cell, as the grids were always driven.
    void setText(const QString& text) { setTextAt(m_row, m_col, text); }
    QString text() const { return textAt(m_row, m_col); }
    void setCellPicture(const QString& picture) { setPictureAt(m_row, m_col, picture); }
    QString cellPicture() const;
    void setCellAlignment(int a) { setAlignmentAt(m_row, m_col, a); }
    void setCellPictureAlignment(int a);
    void setCellForeColor(const QColor& c) { setForeColorAt(m_row, m_col, c); }
    void setCellFont(const QString& name, int size) { setFontAt(m_row, m_col, name, size); }
    void setCellFontBold(bool bold);

    // Pointer code (0 default, 1 arrow, 2 cross, 10 up arrow, 11 hourglass,
    // 14 arrow with question mark, 99 delete cursor), tool tip, selection display.
    int mousePointer() const { return m_mousePointer; }
    void setMousePointer(int code);
    QString toolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& t);
    int highLight() const { return m_highLight; }
    void setHighLight(int on);

    // Many cell writes in a row: one refresh at the end instead of one per
    // cell, and the current cell told once, where it ends up.
    void beginUpdate();
    void endUpdate();

    void clearCells();

signals:
    void cellChanged(int row, int col);
    void shapeChanged();  // rows, columns or sizes changed
    void contentsReset(); // many cells changed at once
    void currentChanged(int row, int col);
    void selectionChanged();
    void propertiesChanged(); // pointer, tool tip, selection display

private:
    // The cells are kept column by column: the plan is laid out, loaded and
    // saved column by column, so a column's cells lie side by side in memory.
    size_t index(int r, int c) const { return size_t(c) * size_t(m_rows) + size_t(r); }
    GridCell& writable(int r, int c);
    void changed(int r, int c);
    void resize(int rows, int cols);

    int m_rows = 2, m_cols = 2;
    int m_row = 1, m_col = 1, m_rowSel = 1, m_colSel = 1;
    int m_defaultColWidth = 64, m_defaultRowHeight = 20;
    std::vector<int> m_colWidth, m_rowHeight;
    std::vector<GridCell> m_cells;
    int m_mousePointer = 0;
    QString m_toolTip;
    int m_highLight = 1;
    int m_batch = 0;
    bool m_batchDirty = false;
    bool m_batchCurrent = false; // the current cell was set during the batch
};
