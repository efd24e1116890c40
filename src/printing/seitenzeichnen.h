#pragma once
// The one drawing of a page, for the preview and for the printer alike. All
// positions are twips of the output page as the print window lays it out;
// the preview draws them times VorschauMassstab. A printer page is begun
// only when the first thing is drawn on it, so an empty page gives no sheet.

#include <QPixmap>
#include <QPointF>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

// Where a page is drawn. `maler` hands out the painter, its coordinates in
// twips of the target, when something is about to be drawn.
struct Zeichenflaeche {
    bool vorschau = true;
    double massstab = 1.0; // VorschauMassstab for the preview, 1 on the printer
    QPointF versatz;       // added to every position (twips of the target)
    std::function<QPainter*()> maler;
};

// The printer's text font and the font of the plan's numbers. The preview
// draws them scaled as it scales the page, so that it shows the page as it
// prints.
constexpr double DruckerSchriftPunkte = 10;
constexpr double PlanNummerPunkte = 8.25;

// One line (1..50) of a text page, at its place on the printer page; the
// preview shows the whole printer page (massstab × AusgabeFaktor).
void prt_z(Zeichenflaeche& ziel, int zeile, const QString& text);
// Lines 1..50 of text page `seite`; a page that is not there draws nothing.
void TextSeiteZeichnen(Zeichenflaeche& ziel, int seite);

// The picture of a cell by its file, from the picture cache the plan grid uses.
using BildQuelle = std::function<QPixmap(const QString& datei)>;
// The white picture of an empty plan cell in the configuration folder.
QString WeissBild();
// Plan page `seite`: each cell's picture stretched into its box (the white
// one where the cell holds no element, else the picture the plan grid shows
// there), row numbers in the page's first column, column numbers in its
// first row, and lines round every cell. A missing white picture is a
// run-time failure: the cells drawn so far stay.
void PlanSeiteZeichnen(Zeichenflaeche& ziel, int seite, const BildQuelle& bild);

// One print job on a paged device (a printer, a PDF writer). Pages are begun
// only when something is drawn on them; the job ends with ende() or with the
// object.
class Seitenauftrag {
public:
    explicit Seitenauftrag(QPagedPaintDevice* geraet);
    ~Seitenauftrag();
    Seitenauftrag(const Seitenauftrag&) = delete;
    Seitenauftrag& operator=(const Seitenauftrag&) = delete;

    // The drawing target on the device, positions moved by `versatz` twips.
    Zeichenflaeche flaeche(QPointF versatz = {});
    // The next drawing goes on a new page.
    void seitenumbruch() { m_seiteOffen = false; }
    void ende();
    int seiten() const { return m_seiten; }

private:
    QPainter* maler();

    QPagedPaintDevice* m_geraet;
    std::unique_ptr<QPainter> m_maler;
    bool m_beendet = false;
    bool m_seiteOffen = false;
    int m_seiten = 0;
};
