/*
 * A grid's whole content and view state: cells stored column by column, column widths, row
 * heights, the current cell, the selection end and some display properties. Setters check their
 * indices through wirfIndex, skip values that are unchanged, and emit signals for the view.
 * Between beginUpdate and endUpdate the cell and current-cell notices are held back and sent once,
 * as contentsReset and currentChanged, when the outermost endUpdate runs.
 */
#include "plan/gridstate.h"

#include "base/fehler.h"

#include <utility>

GridState::GridState(QObject* parent) : QObject(parent) {
    m_cells.resize(size_t(m_rows) * size_t(m_cols));
    m_colWidth.assign(m_cols, m_defaultColWidth);
    m_rowHeight.assign(m_rows, m_defaultRowHeight);
}

// Cells in the overlap keep their content: going from 3x4 to 5x2 keeps rows 0 to 2 of columns 0
// and 1, and every other cell starts blank. Every cell moves, because its index (c * rows + r)
// depends on the row count.
void GridState::resize(int rows, int cols) {
    if (rows < 1 || cols < 1) wirfIndex();
    std::vector<GridCell> neu(size_t(rows) * size_t(cols));
    for (int c = 0; c < std::min(cols, m_cols); ++c)
        for (int r = 0; r < std::min(rows, m_rows); ++r)
            neu[size_t(c) * size_t(rows) + size_t(r)] = std::move(m_cells[index(r, c)]);
    m_cells = std::move(neu);
    m_colWidth.resize(cols, m_defaultColWidth);
    m_rowHeight.resize(rows, m_defaultRowHeight);
    m_rows = rows;
    m_cols = cols;
    // Clamping only lowers values, so the current cell and the selection end stay inside the new
    // size; shapeChanged is sent even within a batch.
    if (m_row >= rows) m_row = rows - 1;
    if (m_col >= cols) m_col = cols - 1;
    if (m_rowSel >= rows) m_rowSel = rows - 1;
    if (m_colSel >= cols) m_colSel = cols - 1;
    emit shapeChanged();
}

void GridState::setRows(int rows) {
    if (rows != m_rows) resize(rows, m_cols);
}
void GridState::setCols(int cols) {
    if (cols != m_cols) resize(m_rows, cols);
}

void GridState::setRow(int r) {
    // Moving the current cell also moves the selection end onto it, which drops any selection.
    setCurrent(m_col, r);
}
void GridState::setCol(int c) {
    setCurrent(c, m_row);
}

void GridState::setCurrent(int c, int r) {
    if (!inside(r, c)) wirfIndex();
    m_row = m_rowSel = r;
    m_col = m_colSel = c;
    // Within many writes (a plan placed cell by cell) only where the current
    // cell ends up is told, once, at the end.
    if (m_batch)
        m_batchCurrent = true;
    else
        emit currentChanged(r, c);
}

void GridState::setSelectionEnd(int c, int r) {
    if (!inside(r, c)) wirfIndex();
    m_rowSel = r;
    m_colSel = c;
    // Sent at once, even within a batch.
    emit selectionChanged();
}

int GridState::colWidth(int c) const {
    // Out of range gives 0 here, while the cell accessors go to wirfIndex.
    return (c >= 0 && c < m_cols) ? m_colWidth[c] : 0;
}
int GridState::rowHeight(int r) const {
    return (r >= 0 && r < m_rows) ? m_rowHeight[r] : 0;
}

void GridState::setColWidth(int c, int px) {
    if (c < 0 || c >= m_cols) wirfIndex();
    if (m_colWidth[c] == px) return;
    m_colWidth[c] = px;
    // Within a batch a size change is told as contentsReset at endUpdate, not as shapeChanged.
    if (!m_batch)
        emit shapeChanged();
    else
        m_batchDirty = true;
}

void GridState::setRowHeight(int r, int px) {
    if (r < 0 || r >= m_rows) wirfIndex();
    if (m_rowHeight[r] == px) return;
    m_rowHeight[r] = px;
    if (!m_batch)
        emit shapeChanged();
    else
        m_batchDirty = true;
}

void GridState::setDefaultSizes(int colWidth, int rowHeight) {
    // Only rows and columns that a later resize adds take these sizes.
    m_defaultColWidth = colWidth;
    m_defaultRowHeight = rowHeight;
}

const GridCell& GridState::cell(int r, int c) const {
    if (!inside(r, c)) wirfIndex();
    return m_cells[index(r, c)];
}

GridCell& GridState::writable(int r, int c) {
    if (!inside(r, c)) wirfIndex();
    return m_cells[index(r, c)];
}

void GridState::changed(int r, int c) {
    if (m_batch)
        m_batchDirty = true;
    else
        emit cellChanged(r, c);
}

void GridState::setTextAt(int r, int c, const QString& text) {
    GridCell& z = writable(r, c);
    if (gleicherText(z.text, text)) return;
    z.text = text;
    changed(r, c);
}

QString GridState::textAt(int r, int c) const {
    return cell(r, c).text;
}

void GridState::setPictureAt(int r, int c, const QString& picture) {
    GridCell& z = writable(r, c);
    if (gleicherText(z.picture, picture)) return;
    z.picture = picture;
    changed(r, c);
}

void GridState::setAlignmentAt(int r, int c, int alignment) {
    GridCell& z = writable(r, c);
    if (z.alignment == alignment) return;
    z.alignment = alignment;
    changed(r, c);
}

void GridState::setForeColorAt(int r, int c, const QColor& color) {
    GridCell& z = writable(r, c);
    if (z.foreColor == color) return;
    z.foreColor = color;
    changed(r, c);
}

void GridState::setCellAt(int r, int c, const GridCell& cell) {
    // No comparison is made, so this always notifies.
    writable(r, c) = cell;
    changed(r, c);
}

void GridState::setLabelAt(int r, int c, const QString& fontName, int fontSize, int alignment,
                           const QString& text) {
    GridCell& z = writable(r, c);
    bool anders = false;
    if (!gleicherText(z.fontName, fontName) || z.fontSize != fontSize) {
        z.fontName = fontName;
        z.fontSize = fontSize;
        anders = true;
    }
    if (z.alignment != alignment) {
        z.alignment = alignment;
        anders = true;
    }
    if (!gleicherText(z.text, text)) {
        z.text = text;
        anders = true;
    }
    // Up to three changes cause at most one notice.
    if (anders) changed(r, c);
}

QString GridState::cellPicture() const {
    return cell(m_row, m_col).picture;
}

void GridState::setCellPictureAlignment(int a) {
    GridCell& z = writable(m_row, m_col);
    if (z.pictureAlignment == a) return;
    z.pictureAlignment = a;
    changed(m_row, m_col);
}

void GridState::setFontAt(int r, int c, const QString& name, int size) {
    GridCell& z = writable(r, c);
    if (gleicherText(z.fontName, name) && z.fontSize == size) return;
    z.fontName = name;
    z.fontSize = size;
    changed(r, c);
}

void GridState::setCellFontBold(bool bold) {
    GridCell& z = writable(m_row, m_col);
    if (z.fontBold == bold) return;
    z.fontBold = bold;
    changed(m_row, m_col);
}

void GridState::setMousePointer(int code) {
    if (code == m_mousePointer) return;
    m_mousePointer = code;
    // Property notices are sent at once, even within a batch.
    emit propertiesChanged();
}

void GridState::setToolTipText(const QString& t) {
    if (t == m_toolTip) return;
    m_toolTip = t;
    emit propertiesChanged();
}

void GridState::setHighLight(int on) {
    if (on == m_highLight) return;
    m_highLight = on;
    emit propertiesChanged();
}

void GridState::beginUpdate() {
    // Calls nest; only the matching outermost endUpdate flushes.
    ++m_batch;
}

void GridState::endUpdate() {
    // An endUpdate without a beginUpdate is ignored. begin, begin, setCurrent, end, end sends one
    // currentChanged, at the second end and before contentsReset.
    if (m_batch == 0 || --m_batch > 0) return;
    if (std::exchange(m_batchCurrent, false)) emit currentChanged(m_row, m_col);
    if (std::exchange(m_batchDirty, false)) emit contentsReset();
}

void GridState::clearCells() {
    // Sizes, the current cell and the selection stay as they are.
    for (auto& z : m_cells)
        z = GridCell{};
    if (m_batch)
        m_batchDirty = true;
    else
        emit contentsReset();
}
