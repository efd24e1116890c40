/*
 * Shows a GridState as a Qt table. FlexGridModel maps the state's cells to model indices by
 * subtracting the fixed header row and column, and turns the state's cell, shape and reset signals
 * into model notifications. FlexGridDelegate and FlexGridKopf paint cells and header captions
 * straight from the state, with one shared routine that fits a text line into its box. FlexGrid
 * wires the state's size, property, current-cell and selection signals to repaints, and turns
 * mouse and key events into gridMouse*, gridClick and gridKeyUp signals in state coordinates,
 * where row 0 and column 0 are the headers. The view writes the current cell and the selection end
 * into the state itself on left presses, drags and arrow keys, before it emits the matching
 * signal.
 */
#include "plan/forms/flexgrid.h"

#include "plan/gridstate.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTimer>
#include <utility>

namespace {
// Room kept free left and right of a cell's text (pixels).
constexpr int ZellRandX = 2;

// Alignment codes 0..8: left/centre/right × top/centre/bottom; 9 general.
Qt::Alignment ausrichtung(int code) {
    // Codes outside 0..8, such as 9 for general, fall back to left and vertically centred.
    if (code < 0 || code > 8) return Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment h[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // code / 3 picks the horizontal part and code % 3 the vertical part: code 7 gives h[2] | v[1],
    // right and vertically centred.
    return h[code / 3] | v[code % 3];
}

// Returns a reference into a cache that lives for the whole run; callers use it at once for
// painting.
const QFont& zellFont(const QString& name, int groesse, bool fett, const QFont& standard) {
    static QHash<QString, QFont> cache;
    // With no name, no size and no bold, the cell uses the view's own font unchanged.
    if (name.isEmpty() && groesse <= 0 && !fett) return standard;
    // The key joins the three overrides, so each combination is built once, e.g. name, "|10" and
    // "|b" for a bold 10-point font.
    const QString key =
        name + QLatin1Char('|') + QString::number(groesse) + (fett ? QLatin1String("|b") : QLatin1String(""));
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont f = standard;
        if (!name.isEmpty()) f.setFamily(name);
        if (groesse > 0) f.setPointSize(groesse);
        // Bold is set in both directions, so an override that is not bold clears bold from a bold
        // standard font.
        f.setBold(fett);
        it = cache.insert(key, f);
    }
    return *it;
}
} // namespace

// ---------------------------------------------------------------- model

FlexGridModel::FlexGridModel(GridState* state, int fixedRows, int fixedCols, QObject* parent)
    : QAbstractTableModel(parent), m_state(state), m_fixedRows(fixedRows), m_fixedCols(fixedCols) {
    // Counts exclude the fixed rows and columns; a state smaller than its fixed part gives an
    // empty model, not negative counts.
    m_rows = std::max(0, m_state->Rows() - m_fixedRows);
    m_cols = std::max(0, m_state->Cols() - m_fixedCols);
    connect(m_state, &GridState::cellChanged, this, &FlexGridModel::zelleGeaendert);
    connect(m_state, &GridState::shapeChanged, this, &FlexGridModel::formGeaendert);
    connect(m_state, &GridState::contentsReset, this, &FlexGridModel::alleGeaendert);
}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_rows;
}
int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    // Model row r shows state row r + m_fixedRows, and likewise for columns.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_cols) return {};
    const GridCell& z = m_state->cell(index.row() + m_fixedRows, index.column() + m_fixedCols);
    switch (role) {
    case Qt::DisplayRole:
        // Empty text gives no value, so nothing is shown instead of an empty string.
        return z.text.isEmpty() ? QVariant() : QVariant(z.text);
    case Qt::TextAlignmentRole:
        return QVariant(int(ausrichtung(z.alignment)));
    case Qt::ForegroundRole:
        return z.foreColor.isValid() ? QVariant(z.foreColor) : QVariant();
    // Tool tips come from the whole viewport's toolTipText, never per cell.
    case Qt::ToolTipRole:
        return {};
    case Qt::DecorationRole:
        // Uses the delegate's shared pixmap cache, so each picture file is loaded once.
        return z.picture.isEmpty() ? QVariant() : QVariant(FlexGridDelegate::bild(z.picture));
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        // Only with a fixed row does the horizontal header show captions: section c shows state
        // cell (0, c + m_fixedCols).
        if (m_fixedRows == 0 || section < 0 || section >= m_cols) return {};
        return m_state->textAt(0, section + m_fixedCols);
    }
    // Vertical header section r shows state cell (r + m_fixedRows, 0), only with a fixed column.
    if (m_fixedCols == 0 || section < 0 || section >= m_rows) return {};
    return m_state->textAt(section + m_fixedRows, 0);
}

void FlexGridModel::zelleGeaendert(int row, int col) {
    const int r = row - m_fixedRows, c = col - m_fixedCols;
    // Negative r or c means a header cell. With one fixed row and column, state (0, 5) gives r =
    // -1, c = 4: horizontal section 4 changes. The corner (0, 0) matches no branch; FlexGrid
    // updates its corner label itself.
    if (r >= m_rows || c >= m_cols) return;
    if (r < 0 && c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
    else if (c < 0 && r >= 0)
        emit headerDataChanged(Qt::Vertical, r, r);
    else if (r >= 0 && c >= 0)
        emit dataChanged(index(r, c), index(r, c));
}

// Only a change in row or column count resets the model; section sizes are handled by the view's
// groessenUebernehmen.
void FlexGridModel::formGeaendert() {
    const int rows = std::max(0, m_state->Rows() - m_fixedRows);
    const int cols = std::max(0, m_state->Cols() - m_fixedCols);
    if (rows != m_rows || cols != m_cols) {
        beginResetModel();
        m_rows = rows;
        m_cols = cols;
        endResetModel();
    }
}

// A contents reset first takes the new shape, then announces every cell and every header section
// as changed.
void FlexGridModel::alleGeaendert() {
    formGeaendert();
    if (m_rows > 0 && m_cols > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
    if (m_cols > 0) emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (m_rows > 0) emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

// ---------------------------------------------------------------- delegate

const QPixmap& FlexGridDelegate::bild(const QString& datei) {
    // Keyed by file path and never emptied: a picture changed on disk while the program runs is
    // not reloaded.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(datei);
    if (it == cache.end()) it = cache.insert(datei, QPixmap(datei)); // a missing file stays an empty picture
    return *it;
}

// Paints from the state, not from data(), in this order: picture, block tint, text, current-cell
// frame, so the text lies over the tint and the frame over everything.
void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The cast assumes the delegate sits on a FlexGridModel; FlexGrid installs both together.
    auto* m = static_cast<const FlexGridModel*>(index.model());
    const GridState* s = m->state();
    const int row = index.row() + m->fixedRows(), col = index.column() + m->fixedCols();
    const GridCell& z = s->cell(row, col);
    const QRect r = option.rect;

    painter->save();
    // The clip keeps pictures and text inside their cell.
    painter->setClipRect(r);
    if (!z.picture.isEmpty()) {
        const QPixmap& pm = bild(z.picture);
        if (!pm.isNull()) {
            // A picture larger than the cell is not scaled: its top-left part of the cell's size
            // is drawn.
            const QSize gr = pm.size().boundedTo(r.size());
            // pictureAlignment uses the same 0..8 codes as the text alignment.
            const QRect ziel = QStyle::alignedRect(Qt::LeftToRight, ausrichtung(z.pictureAlignment), gr, r);
            painter->drawPixmap(ziel, pm, QRect(QPoint(0, 0), gr));
        }
    }

    // The dragged block, while the grid shows its selection.
    const int r0 = std::min(s->Row(), s->RowSel()), r1 = std::max(s->Row(), s->RowSel());
    // Corners are ordered, so a block dragged up or left covers the same cells as one dragged down
    // or right.
    const int c0 = std::min(s->Col(), s->ColSel()), c1 = std::max(s->Col(), s->ColSel());
    // The current cell alone is no block and gets no tint.
    const bool block = (r0 != r1 || c0 != c1);
    // highLight 0 turns the tint off even while a block is selected in the state.
    if (s->highLight() != 0 && block && row >= r0 && row <= r1 && col >= c0 && col <= c1) {
        QColor hl = option.palette.color(QPalette::Highlight);
        // Alpha 90 of 255 keeps the picture and text readable under the tint.
        hl.setAlpha(90);
        painter->fillRect(r, hl);
    }

    if (!z.text.isEmpty()) {
        painter->setPen(z.foreColor.isValid() ? z.foreColor : option.palette.color(QPalette::Text));
        // ZellRandX narrows the text box by 2 pixels on each side.
        zeileZeichnen(painter, r.adjusted(ZellRandX, 0, -ZellRandX, 0),
                      zellFont(z.fontName, z.fontSize, z.fontBold, option.font), ausrichtung(z.alignment),
                      z.text);
    }

    // The dotted frame is inset one pixel so it stays inside the clip and does not touch a
    // neighbour's frame.
    if (row == s->Row() && col == s->Col()) {
        QPen pen(option.palette.color(QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

// The font is kept when its line height fits the given height; otherwise a smaller pixel size is
// searched for.
QFont FlexGridDelegate::zeilenFont(const QFont& f, int hoehe) {
    if (QFontMetrics(f).height() <= hoehe) return f;
    // Low text rows (the address grid's) are painted row by row: each size
    // is worked out once.
    static QHash<QString, QFont> cache;
    // The font key and height together select the entry, so each font and row height is searched
    // once.
    const QString key = f.key() + QLatin1Char('|') + QString::number(hoehe);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont klein = f;
        // The search starts at the row height in pixels, never below ZeilenFontMin. For row height
        // 12 and a 16-pixel line, it tries 12, 11, and so on until the line fits.
        int px = std::max(int(ZeilenFontMin), hoehe);
        for (; px > ZeilenFontMin; --px) {
            klein.setPixelSize(px);
            if (QFontMetrics(klein).height() <= hoehe) break;
        }
        // Set once more because the loop can stop at ZeilenFontMin, or not run when hoehe is at
        // most ZeilenFontMin; the result can then still be taller than the row.
        klein.setPixelSize(px);
        it = cache.insert(key, klein);
    }
    return *it;
}

QRect FlexGridDelegate::textZeile(const QRect& zelle, const QFontMetrics& fm, Qt::Alignment a) {
    const int h = fm.height();
    // Default is vertical centre: a 20-pixel cell and a 14-pixel line give top + 3. A 10-pixel
    // cell and a 14-pixel line give top - 2, which the clamp below moves to the cell's top.
    int oben = zelle.top() + (zelle.height() - h) / 2;
    if (a & Qt::AlignTop)
        oben = zelle.top();
    else if (a & Qt::AlignBottom)
        oben = zelle.top() + zelle.height() - h;
    // Bottom inside first; a line higher than the cell keeps its top.
    oben = std::max(zelle.top(), std::min(oben, zelle.top() + zelle.height() - h));
    return QRect(zelle.left(), oben, zelle.width(), h);
}

void FlexGridDelegate::zeileZeichnen(QPainter* p, const QRect& zelle, const QFont& f, Qt::Alignment a,
                                     const QString& text) {
    // First the font is fitted to the box height, then to the text's width.
    QFont schrift = zeilenFont(f, zelle.height());
    // A label wider than its cell would be cut on both sides: it is made smaller first.
    if (QFontMetrics(schrift).horizontalAdvance(text) > zelle.width()) {
        // QFontInfo gives the pixel size actually used, even for a font set in points.
        int px = QFontInfo(schrift).pixelSize();
        QFont klein = schrift;
        // Shrinks one pixel at a time, down to ZeilenFontMin, and stops at the first size where
        // the text fits.
        while (px > ZeilenFontMin) {
            klein.setPixelSize(--px);
            if (QFontMetrics(klein).horizontalAdvance(text) <= zelle.width()) break;
        }
        schrift = klein;
    }
    p->setFont(schrift);
    const QFontMetrics fm(schrift);
    // At the smallest size, a text still too wide is cut with "…" on the right.
    const QString zeile = fm.horizontalAdvance(text) > zelle.width()
                              ? fm.elidedText(text, Qt::ElideRight, zelle.width())
                              : text;
    // Vertical placement is done by textZeile, so drawText gets only the horizontal alignment,
    // with AlignTop in a rectangle one line high.
    p->drawText(textZeile(zelle, fm, a), int((a & Qt::AlignHorizontal_Mask) | Qt::AlignTop), zeile);
}

// ---------------------------------------------------------------- headers

void FlexGridKopf::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The style draws the section without its caption; the caption is then drawn with the same
    // fitting as cell text.
    if (!rect.isValid()) return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    const QString text = opt.text;
    opt.text.clear();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this); // the section without its caption
    if (text.isEmpty()) return;
    // The style's header margin is kept free on both sides of the caption.
    const int rand = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(opt.palette.color(QPalette::ButtonText));
    // The section's bottom line belongs to the frame, not to the text; a
    // caption too long for it ends in "…" as in any header.
    const QRect feld = rect.adjusted(rand, 0, -rand, -1);
    // The caption is elided for the fitted font; zeileZeichnen may then shrink it further if it is
    // still too wide.
    const QFont f = FlexGridDelegate::zeilenFont(font(), feld.height());
    FlexGridDelegate::zeileZeichnen(painter, feld, f, opt.textAlignment,
                                    QFontMetrics(f).elidedText(text, textElideMode(), feld.width()));
    painter->restore();
}

// ---------------------------------------------------------------- view

FlexGrid::FlexGrid(GridState* state, int fixed, QWidget* parent)
    : QTableView(parent), m_state(state), m_fixed(fixed ? 1 : 0) {
    // Both headers are replaced before the model is set, so they take the model from setModel.
    setHorizontalHeader(new FlexGridKopf(Qt::Horizontal, this));
    setVerticalHeader(new FlexGridKopf(Qt::Vertical, this));
    // Rows and columns share one fixed count, and any nonzero fixed argument becomes 1.
    m_model = new FlexGridModel(state, m_fixed, m_fixed, this);
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(this));
    // Qt's own selection is off: the current cell and the block live in GridState, and the
    // delegate paints them.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tracking on both the view and its viewport makes moves without a pressed button reach
    // gridMouseMove.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setTabKeyNavigation(false);

    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        // Section sizes come only from the state: users cannot resize sections, and sections do
        // not react to clicks.
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        // Allows sections down to 1 pixel, as the state's widths may ask for.
        h->setMinimumSectionSize(1);
        // The filter turns header presses into presses on row 0 or column 0 (see eventFilter).
        h->viewport()->installEventFilter(this);
        QFont f = h->font();
        f.setPointSize(8);
        h->setFont(f);
    }
    horizontalHeader()->setVisible(m_fixed != 0);
    verticalHeader()->setVisible(m_fixed != 0);
    // m_ecke is a label over the crossing of the two headers that shows cell (0, 0);
    // updateGeometries places it.
    if (m_fixed) {
        m_ecke = new QLabel(this);
        m_ecke->setObjectName(QStringLiteral("ecke"));
        QFont f = m_ecke->font();
        f.setPointSize(8);
        m_ecke->setFont(f);
        m_ecke->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_ecke->setAutoFillBackground(true);
        m_ecke->setBackgroundRole(QPalette::Button);
    }

    // Both a shape change and a contents reset reload every section size.
    connect(state, &GridState::shapeChanged, this, &FlexGrid::groessenUebernehmen);
    connect(state, &GridState::contentsReset, this, &FlexGrid::groessenUebernehmen);
    // The previous current cell is remembered so aktuelleGeaendert can repaint its frame away.
    m_altRow = state->Row();
    m_altCol = state->Col();
    connect(state, &GridState::currentChanged, this, &FlexGrid::aktuelleGeaendert);
    // A block can span any cells, so a selection change repaints the whole viewport and records
    // whether a block is shown.
    connect(state, &GridState::selectionChanged, this, [this] {
        m_blockGezeigt = m_state->Row() != m_state->RowSel() || m_state->Col() != m_state->ColSel();
        viewport()->update();
    });
    connect(state, &GridState::propertiesChanged, this, &FlexGrid::eigenschaftenUebernehmen);
    connect(state, &GridState::cellChanged, this, [this](int r, int c) {
        // Only the corner text needs this; other cells reach the view through the model.
        if (m_ecke && r == 0 && c == 0) m_ecke->setText(m_state->textAt(0, 0));
    });
    // Sizes and properties are taken once now, and afterwards on each signal.
    groessenUebernehmen();
    eigenschaftenUebernehmen();
}

void FlexGrid::aktuelleGeaendert(int row, int col) {
    // Only the old and the new current cell change their frame; a dragged
    // block that was shown goes away as a whole. A live view that moves the
    // current cell for every update so repaints two cells, not the view.
    if (m_blockGezeigt) {
        viewport()->update();
    } else {
        // The old cell loses its frame and the new one gets it.
        zelleNeuZeichnen(m_altRow, m_altCol);
        zelleNeuZeichnen(row, col);
    }
    // Told at the end of a batch, the move may have a block dragged after it.
    m_blockGezeigt = m_state->Row() != m_state->RowSel() || m_state->Col() != m_state->ColSel();
    // Stored after the repaint, so the next move clears this cell's frame.
    m_altRow = row;
    m_altCol = col;
}

void FlexGrid::zelleNeuZeichnen(int row, int col) {
    // Header cells and cells outside the state are skipped, such as an old current cell after the
    // grid shrank.
    if (row < m_fixed || col < m_fixed || row >= m_state->Rows() || col >= m_state->Cols()) return;
    const QRect r = zellRechteck(row, col);
    if (r.isValid()) viewport()->update(r);
}

void FlexGrid::groessenUebernehmen() {
    QHeaderView* hh = horizontalHeader();
    QHeaderView* vh = verticalHeader();
    // Default sizes are at least 1 pixel.
    hh->setDefaultSectionSize(std::max(1, m_state->defaultColWidth()));
    vh->setDefaultSectionSize(std::max(1, m_state->defaultRowHeight()));
    // Horizontal section c - m_fixed is state column c; only sections whose size differs are
    // resized, since each resize lays the view out again.
    for (int c = m_fixed; c < m_state->Cols(); ++c)
        if (hh->sectionSize(c - m_fixed) != m_state->colWidth(c))
            hh->resizeSection(c - m_fixed, m_state->colWidth(c));
    for (int r = m_fixed; r < m_state->Rows(); ++r)
        if (vh->sectionSize(r - m_fixed) != m_state->rowHeight(r))
            vh->resizeSection(r - m_fixed, m_state->rowHeight(r));
    if (m_fixed) {
        // The width of column 0 becomes the vertical header's width, and the height of row 0
        // becomes the horizontal header's height.
        vh->setFixedWidth(m_state->colWidth(0));
        hh->setFixedHeight(m_state->rowHeight(0));
        m_ecke->setText(m_state->textAt(0, 0));
    }
    viewport()->update();
}

void FlexGrid::eigenschaftenUebernehmen() {
    // The pointer and tool tip apply to the whole grid, not to single cells.
    viewport()->setCursor(cursorFuer(m_state->mousePointer()));
    viewport()->setToolTip(m_state->toolTipText());
    viewport()->update();
}

void FlexGrid::updateGeometries() {
    // After the base layout, the corner label is moved over the header crossing, offset by the
    // frame, and raised above both headers.
    QTableView::updateGeometries();
    if (m_ecke) {
        const int fw = frameWidth();
        m_ecke->setGeometry(fw, fw, verticalHeader()->width(), horizontalHeader()->height());
        m_ecke->raise();
    }
}

void FlexGrid::setScrollBars(int code) {
    m_scrollBars = code;
    // Bit 1 is the horizontal bar and bit 2 the vertical one: code 3 shows both when needed, 0
    // none.
    setHorizontalScrollBarPolicy((code & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((code & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::zelleAn(const QPoint& pos, int& row, int& col) const {
    const int r = rowAt(pos.y()), c = columnAt(pos.x());
    // rowAt and columnAt give -1 beyond the cells; any other value is shifted to state numbering,
    // so with headers the first row below them is 1.
    row = r < 0 ? -1 : r + m_fixed;
    col = c < 0 ? -1 : c + m_fixed;
}

QRect FlexGrid::zellRechteck(int row, int col) const {
    // With one fixed row and column, state (1, 1) is model (0, 0).
    return visualRect(m_model->index(row - m_fixed, col - m_fixed));
}

QCursor FlexGrid::cursorFuer(int code) {
    // Unknown codes get the arrow pointer.
    switch (code) {
    case 1:
        return QCursor(Qt::ArrowCursor);
    case 2:
        return QCursor(Qt::CrossCursor);
    case 10:
        return QCursor(Qt::UpArrowCursor);
    case 11:
        return QCursor(Qt::WaitCursor);
    case 14:
        return QCursor(Qt::WhatsThisCursor);
    case ZeigerLoeschen: {
        // The delete tool: a small red cross over an eraser, hot spot at its tip.
        static QCursor loesch = [] {
            QPixmap pm(32, 32);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(250, 250, 250));
            const QPolygon radierer({QPoint(2, 14), QPoint(12, 4), QPoint(22, 14), QPoint(12, 24)});
            p.drawPolygon(radierer);
            p.setBrush(QColor(230, 90, 90));
            p.drawPolygon(QPolygon({QPoint(2, 14), QPoint(7, 9), QPoint(17, 19), QPoint(12, 24)}));
            p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(20, 20, 29, 29);
            p.drawLine(29, 20, 20, 29);
            p.end();
            // The hot spot (2, 14) is the eraser's left tip.
            return QCursor(pm, 2, 14);
        }();
        return loesch;
    }
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

// Same bits as the editor's shift codes: Ctrl+Shift gives 3.
int FlexGrid::shiftBits(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

int FlexGrid::tastenCode(int k) {
    // Qt's letter and digit keys already equal their character codes, so they pass unchanged; F1
    // becomes 112 and F12 123.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k; // 65..90, as the handlers compare them
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        // Keys not listed give 0, and keyReleaseEvent drops them.
        return 0;
    }
}

namespace {
int knopf(Qt::MouseButton b) {
    // Press and release carry one button: left 1, right 2, middle 4, any other 0.
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}
// Moves carry the set of held buttons as the same bits combined.
int knoepfe(Qt::MouseButtons b) {
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
           ((b & Qt::MiddleButton) ? 4 : 0);
}
} // namespace

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    // Taking focus on a press lets the next key events reach this grid.
    setFocus(Qt::MouseFocusReason);
    int row, col;
    zelleAn(e->position().toPoint(), row, col);
    m_mouseRow = row;
    m_mouseCol = col;
    // A left press makes the pressed cell current, as the grid always did.
    if (e->button() == Qt::LeftButton && row >= m_fixed && col >= m_fixed) {
        // setCurrent takes the column first, then the row.
        m_state->setCurrent(col, row);
        m_ziehen = true;
    }
    // Emitted after the state update, so the handler already sees the pressed cell as current.
    emit gridMouseDown(knopf(e->button()), shiftBits(e->modifiers()), row, col);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second left press of a double click is the double click itself, not
    // another press: handlers see one press per click, so a double click with
    // the delete tool does not delete the emptied cell again and overwrite the
    // undo copy, and a module's dialog does not open twice.
    if (e->button() != Qt::LeftButton) {
        // A double click with another button counts as one more plain press.
        mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    int row, col;
    zelleAn(e->position().toPoint(), row, col);
    m_mouseRow = row;
    m_mouseCol = col;
    // The current cell moves and a drag starts, but no gridMouseDown is emitted; the release still
    // emits gridMouseUp and gridClick.
    if (row >= m_fixed && col >= m_fixed) {
        m_state->setCurrent(col, row);
        m_ziehen = true;
    }
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    int row, col;
    zelleAn(e->position().toPoint(), row, col);
    m_mouseRow = row;
    m_mouseCol = col;
    // m_ziehen is set only by a left press on an ordinary cell, so the selection end follows the
    // mouse only in such a drag.
    if (m_ziehen && (e->buttons() & Qt::LeftButton)) {
        // Only a change of cell moves the selection end, so moves within one cell do not repaint
        // the view.
        if (row >= m_fixed && col >= m_fixed && (row != m_state->RowSel() || col != m_state->ColSel()))
            m_state->setSelectionEnd(col, row);
        // Beyond the visible cells the grid scrolls on while the button is held.
        m_ziehPos = e->position().toPoint();
        // The timer is made on first use; ziehRollen runs at once, then every 50 ms.
        if (!viewport()->rect().contains(m_ziehPos)) {
            if (!m_rollen) {
                m_rollen = new QTimer(this);
                m_rollen->setInterval(50);
                connect(m_rollen, &QTimer::timeout, this, &FlexGrid::ziehRollen);
            }
            if (!m_rollen->isActive()) {
                ziehRollen();
                m_rollen->start();
            }
        }
    }
    // Every move is emitted, with -1 for a row or column beyond the cells.
    emit gridMouseMove(knoepfe(e->buttons()), shiftBits(e->modifiers()), row, col);
}

void FlexGrid::ziehRollen() {
    const QRect v = viewport()->rect();
    const QPoint p = m_ziehPos;
    const int dx = p.x() < 0 ? -1 : p.x() >= v.width() ? 1 : 0;
    const int dy = p.y() < 0 ? -1 : p.y() >= v.height() ? 1 : 0;
    // Scrolling stops when the drag has ended, the left button is no longer held (read globally,
    // since the release may happen outside), or the pointer is back inside.
    if (!m_ziehen || !(QGuiApplication::mouseButtons() & Qt::LeftButton) || (dx == 0 && dy == 0)) {
        if (m_rollen) m_rollen->stop();
        return;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx * 20);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy * 20);
    int row, col;
    // The point is clamped to the viewport's edge: pointer at y = -5 gives dy = -1, a 20-pixel
    // scroll up, and the selection end at the top visible row.
    zelleAn(QPoint(std::clamp(p.x(), 0, v.width() - 1), std::clamp(p.y(), 0, v.height() - 1)), row, col);
    if (row >= m_fixed && col >= m_fixed && (row != m_state->RowSel() || col != m_state->ColSel()))
        m_state->setSelectionEnd(col, row);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    int row, col;
    zelleAn(e->position().toPoint(), row, col);
    m_mouseRow = row;
    m_mouseCol = col;
    const bool links = e->button() == Qt::LeftButton;
    // The drag ends before the signals, so handlers see it finished.
    if (links) m_ziehen = false;
    emit gridMouseUp(knopf(e->button()), shiftBits(e->modifiers()), row, col);
    // Each left release emits gridClick after gridMouseUp, wherever the press was.
    if (links) emit gridClick();
}

bool FlexGrid::eventFilter(QObject* o, QEvent* e) {
    // Presses on the headers reach the handlers as presses on row 0 / column 0.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) {
        const bool horizontal = o == horizontalHeader()->viewport();
        if (horizontal || o == verticalHeader()->viewport()) {
            headerDruck(static_cast<QMouseEvent*>(e), horizontal);
            // Returning true keeps the header from handling the press or release itself.
            return true;
        }
    }
    return QTableView::eventFilter(o, e);
}

void FlexGrid::headerDruck(QMouseEvent* e, bool horizontal) {
    const QPoint p = e->position().toPoint();
    // A horizontal header gives row 0 and the section's column; with one fixed column, section 2
    // gives (0, 3), and a press beyond the last section gives -1.
    int row = 0, col = 0;
    if (horizontal) {
        const int c = horizontalHeader()->logicalIndexAt(p.x());
        col = c < 0 ? -1 : c + m_fixed;
    } else {
        const int r = verticalHeader()->logicalIndexAt(p.y());
        row = r < 0 ? -1 : r + m_fixed;
    }
    m_mouseRow = row;
    m_mouseCol = col;
    // Header presses do not change the current cell.
    if (e->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);
        emit gridMouseDown(knopf(e->button()), shiftBits(e->modifiers()), row, col);
    } else {
        emit gridMouseUp(knopf(e->button()), shiftBits(e->modifiers()), row, col);
    }
}

void FlexGrid::aktuelleZelleSichtbar() {
    // Scrolls the view so the current cell is visible.
    scrollTo(m_model->index(m_state->Row() - m_fixed, m_state->Col() - m_fixed));
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    // Arrow keys move the current cell inside the ordinary cells.
    int r = m_state->Row(), c = m_state->Col();
    switch (e->key()) {
    case Qt::Key_Escape:
        // Noted for its release; the window around the grid gets it too.
        m_escapeGedrueckt = true;
        // Ignored so the surrounding window handles Escape as well.
        e->ignore();
        return;
    case Qt::Key_Left:
        --c;
        break;
    case Qt::Key_Right:
        ++c;
        break;
    case Qt::Key_Up:
        --r;
        break;
    case Qt::Key_Down:
        ++r;
        break;
    default:
        // Other keys are ignored and go on to the window; their releases still reach
        // keyReleaseEvent.
        e->ignore();
        return;
    }
    // A step past the edge, such as Left in the first ordinary column, leaves the cell in place,
    // but the key is still accepted.
    if (r >= m_fixed && c >= m_fixed && r < m_state->Rows() && c < m_state->Cols()) {
        m_state->setCurrent(c, r);
        aktuelleZelleSichtbar();
    }
    e->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    // Auto-repeat releases are dropped, so a held key gives one gridKeyUp.
    if (e->isAutoRepeat()) {
        e->ignore();
        return;
    }
    // An Escape whose press closed a message box comes only with its
    // release, once the box is gone: no key given to the grid.
    if (e->key() == Qt::Key_Escape && !std::exchange(m_escapeGedrueckt, false)) {
        // std::exchange reads and clears the flag in one step, so each Escape press lets through
        // one release.
        e->accept();
        return;
    }
    const int code = tastenCode(e->key());
    if (code == 0) {
        e->ignore();
        return;
    }
    // The shift bits are those held at the time of the release.
    emit gridKeyUp(code, shiftBits(e->modifiers()));
    e->accept();
}
