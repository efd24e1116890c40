/*
 * The print window: one top-level widget that lays itself out for the printer page, cuts the plan
 * into landscape pages or shows the text pages of the module and route lists, draws the current
 * page into a preview image and prints one page or all of them. A document button sets DruckModus
 * and fills the shared page state of druckseiten (PlanRaster or a list); the paging buttons then
 * move AktSeite and redraw, and printing reads that same AktSeite. Showing the window, or coming
 * back to it from another non-modal window of the program, runs Form_Activate, which clears the
 * preview and the buttons and lays out a portrait page. Abbruch, Escape and the frame's close all
 * drop the text pages and only hide the window.
 */
#include "printing/forms/drucken.h"

#include "base/fehler.h"
#include "base/forms/bildschirm.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "plan/forms/flexgrid.h"
#include "printing/druckseiten.h"
#include "printing/forms/drucker.h"
#include "printing/listen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace {
// A QPointer turns null when the window is destroyed, so instanz then builds a new one instead of
// returning a dangling pointer.
QPointer<Drucken> g_fenster;

// The window's standard font, with the system's stand-in where it is missing.
QFont standardSchrift() {
    // The style hint lets Qt pick a sans-serif substitute where this family is not installed.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}
QFont beschriftung() {
    QFont f = standardSchrift();
    f.setBold(true);
    return f;
}

// The plan pages are drawn with the same cell pictures the plan grid's delegate shows.
QPixmap zellBild(const QString& datei) {
    return FlexGridDelegate::bild(datei);
}

QString seitenText(int seite) {
    return QString::number(seite);
}
} // namespace

Drucken::Drucken(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Drucken"));
    // It shows the pages of the open project.
    Projektfenster_anmelden(this, [this] { AbbruchBut_Click(); });
    setWindowTitle(QStringLiteral("Drucken"));
    // A fixed frame without close, minimize or maximize: "Abbruch" closes it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(standardSchrift());
    // Twips per pixel from the logical DPI, 1440 twips to the inch: 96 dpi gives 15. This must
    // come before the widgets below, since knopf and every geometry call convert through pxX and
    // pxY.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m_tppX = 1440.0 / s->logicalDotsPerInchX();
        m_tppY = 1440.0 / s->logicalDotsPerInchY();
    }

    // Every button is 1300 × 315 twips at the given top-left corner, and none becomes the window's
    // default button.
    auto knopf = [this](const char* name, const QString& text, int links, int oben) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(pxX(links), pxY(oben), pxX(1300), pxY(315));
        b->setAutoDefault(false);
        return b;
    };
    GleisPlanBut = knopf("GleisPlanBut", QStringLiteral("Gleisplan"), 120, 120);
    ModProgBut = knopf("ModProgBut", QStringLiteral("Modul-Prog."), 120, 540);
    FahrstBut = knopf("FahrstBut", QStringLiteral("Fahrstraßen"), 120, 960);
    const char* quellen[] = {"Velunor 1", "Velunor 2", "VL-Switch", "Universalst."};
    // The check boxes sit at indices 1..4 of FS_Sp_Chk (index 0 unused); FahrstBut_Click copies
    // the same indices into FahrstrQuellen.
    for (int k = 1; k <= 4; ++k) {
        auto* c = new QCheckBox(QString::fromUtf8(quellen[k - 1]), this);
        c->setObjectName(QStringLiteral("FS_Sp_Chk(%1)").arg(k));
        // The stand-in font may be wider than the original: a caption may
        // take the room up to the preview rather than be cut off.
        const int breite =
            std::min(std::max(pxX(k == 4 ? 1185 : 1095), c->sizeHint().width()), pxX(1560 - 210));
        // Width example at 15 twips per pixel: at least 73 px (1095 twips), the caption's size
        // hint if wider, but never past 90 px (1350 twips).
        c->setGeometry(pxX(210), pxY(1380 + 300 * (k - 1)), breite, pxY(285));
        FS_Sp_Chk[size_t(k)] = c;
    }
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    // The height is one pixel, not one twip.
    Line1->setGeometry(pxX(30), pxY(2640), pxX(1380), 1);
    SeiteVorBut = knopf("SeiteVorBut", QStringLiteral("Seite vor"), 90, 2820);
    SeiteZurueckBut = knopf("SeiteZurueckBut", QStringLiteral("Seite zurück"), 90, 3240);
    Label1 = new QLabel(QStringLiteral("Seite:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(pxX(150), pxY(3660), pxX(495), pxY(255));
    SeitenNrTxt = new QLabel(this);
    SeitenNrTxt->setObjectName(QStringLiteral("SeitenNrTxt"));
    SeitenNrTxt->setGeometry(pxX(810), pxY(3660), pxX(435), pxY(255));
    Label1->setFont(beschriftung());
    SeitenNrTxt->setFont(beschriftung());
    DruckenSeite = knopf("DruckenSeite", QStringLiteral("Seite drucken"), 90, 4020);
    DruckenAllesBut = knopf("DruckenAllesBut", QStringLiteral("Alles drucken"), 90, 4440);
    AbbruchBut = knopf("AbbruchBut", QStringLiteral("Abbruch"), 90, 4860);

    // Only the position is set here; fensterLegen gives the preview its size once a page is laid
    // out.
    Vorschau = new QLabel(this);
    Vorschau->setObjectName(QStringLiteral("Vorschau"));
    Vorschau->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Vorschau->move(pxX(1560), pxY(120));
    // Ausgabe is sized to the output page in fensterLegen and File to one plan cell in
    // Form_Activate; neither is ever shown.
    Ausgabe = new QWidget(this);
    Ausgabe->setObjectName(QStringLiteral("Ausgabe"));
    Ausgabe->move(pxX(2340), pxY(120));
    Ausgabe->hide();
    File = new QWidget(this);
    File->setObjectName(QStringLiteral("File"));
    File->move(pxX(1980), pxY(120));
    File->hide();

    QWidget* reihe[] = {GleisPlanBut,    ModProgBut,   FahrstBut,       SeiteVorBut,
                        SeiteZurueckBut, DruckenSeite, DruckenAllesBut, AbbruchBut,
                        FS_Sp_Chk[1],    FS_Sp_Chk[2], FS_Sp_Chk[3],    FS_Sp_Chk[4]};
    // Each widget is chained to the one before it, so the loop starts at the second entry.
    for (size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);

    connect(GleisPlanBut, &QPushButton::clicked, this, [this] { GleisPlanBut_Click(); });
    connect(ModProgBut, &QPushButton::clicked, this, [this] { ModProgBut_Click(); });
    connect(FahrstBut, &QPushButton::clicked, this, [this] { FahrstBut_Click(); });
    connect(SeiteVorBut, &QPushButton::clicked, this, [this] { SeiteVorBut_Click(); });
    connect(SeiteZurueckBut, &QPushButton::clicked, this, [this] { SeiteZurueckBut_Click(); });
    connect(DruckenSeite, &QPushButton::clicked, this, [this] { DruckenSeite_Click(); });
    connect(DruckenAllesBut, &QPushButton::clicked, this, [this] { DruckenAllesBut_Click(); });
    connect(AbbruchBut, &QPushButton::clicked, this, [this] { AbbruchBut_Click(); });
    // An application-wide filter, so that eventFilter sees the activation of every window of the
    // program, not only this one.
    qApp->installEventFilter(this);

    // Until a document is chosen there is no page: no page number and every paging and print
    // button disabled.
    SeitenNrTxt->setText(QStringLiteral("---"));
    druckknoepfe(false, false, false);
}

// Built on the first call only; later calls return the same window and ignore `parent`.
Drucken* Drucken::instanz(QWidget* parent) {
    if (!g_fenster) g_fenster = new Drucken(parent);
    return g_fenster;
}

void Drucken::zeigen(QWidget* parent) {
    Drucken* d = instanz(parent);
    d->show();
    d->raise();
    d->activateWindow();
}

// Twips to pixels, rounded to the nearest: 1300 twips at 15 twips per pixel is 86.67 + 0.5, so 87.
int Drucken::pxX(double twips) const {
    return int(twips / m_tppX + 0.5);
}
int Drucken::pxY(double twips) const {
    return int(twips / m_tppY + 0.5);
}

// ---------------------------------------------------------------- activation

void Drucken::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Form_Activate();
}

void Drucken::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // The next fensterLegen after a hide centres the window again.
    m_gelegt = false;
}

bool Drucken::eventFilter(QObject* o, QEvent* e) {
    // Coming back from another window of the program lays the window out
    // anew; coming back from a box or the print dialog it opened does not,
    // nor from another program.
    if (e->type() == QEvent::WindowActivate && o->isWidgetType()) {
        auto* fenster = static_cast<QWidget*>(o);
        if (fenster->isWindow()) {
            if (fenster == this) {
                // Only when the window before was another non-modal window: a box or print dialog
                // it opened is modal, so the chosen document and page stay. Another program's
                // windows send no event here, so m_zuletztAktiv still names this window and
                // nothing is reset.
                if (m_zuletztAktiv && m_zuletztAktiv != this && !m_zuletztAktiv->isModal()) Form_Activate();
            }
            // Remembers every top-level window of the program that becomes active, this one
            // included.
            m_zuletztAktiv = fenster;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Back to the state of a first showing: white preview, all buttons off, scale factor 0.9, Zoom 1,
// a third of the screen, no page number, and a portrait layout through TextInit. DruckModus itself
// is left as it was.
void Drucken::Form_Activate() {
    abgesichert(QStringLiteral("Drucken : Form_Activate"), [this] {
        FEHLER_ORT("Drucken : Form_Activate");
        vorschauLeeren();
        druckknoepfe(false, false, false);
        AusgabeFaktor = 0.9;
        const QString name = druckerZugang().name();
        // The title names the printer that druckerZugang offers, or says that there is none.
        setWindowTitle(name.isEmpty() ? QStringLiteral("Drucker: kein Drucker vorhanden!")
                                      : QStringLiteral("Drucker: ") + name);
        File->resize(PlanZellePixelBreite, PlanZellePixelHoehe);
        Zoom = 1;
        VorschauTeiler = 3;
        SeitenNrTxt->setText(QStringLiteral("---"));
        TextInit();
    });
}

void Drucken::druckknoepfe(bool blaettern, bool seite, bool alles) {
    SeiteVorBut->setEnabled(blaettern);
    SeiteZurueckBut->setEnabled(blaettern);
    DruckenSeite->setEnabled(seite);
    DruckenAllesBut->setEnabled(alles);
}

// ---------------------------------------------------------------- layout

void Drucken::seiteLegen(QPageLayout::Orientation o) {
    // A fresh printer only to learn the page size in orientation `o`, in twips; the screen's free
    // area is converted to twips as well, so that SeitenLayout works in one unit.
    std::unique_ptr<QPrinter> drucker = druckerZugang().neu();
    const QSizeF seite = DruckerSeiteTwips(*drucker, o);
    Bildschirm schirm;
    schirm.twipsProPixelX = m_tppX;
    schirm.twipsProPixelY = m_tppY;
    // The room the screen leaves free (without task bars), so that the
    // window fits on it.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        schirm.breite = s->availableGeometry().width() * m_tppX;
        schirm.hoehe = s->availableGeometry().height() * m_tppY;
    }
    fensterLegen(SeitenLayout(seite.width(), seite.height(), schirm));
}

void Drucken::fensterLegen(const Fensterlage& f) {
    Ausgabe->resize(pxX(AusgabeBreite), pxY(AusgabeHoehe));
    // At least 1 × 1 pixel, so that an empty layout still gives a valid image; the new image
    // replaces whatever the preview held.
    const QSize vorschau(std::max(1, pxX(f.vorschauBreite)), std::max(1, pxY(f.vorschauHoehe)));
    Vorschau->resize(vorschau);
    m_vorschau = QImage(vorschau, QImage::Format_RGB32);
    vorschauLeeren();
    // Centred when it is shown or its size changes; switching between the
    // plan and the lists keeps its size and leaves it where the user has it.
    const QSize groesse(pxX(f.breite), pxY(f.hoehe));
    // Must be decided before setFixedSize changes size(). Since SeitenLayout sizes the window from
    // the page's longer side, a switch from landscape plan to portrait list gives the same size
    // and so no move.
    const bool zentrieren = !m_gelegt || groesse != size();
    setFixedSize(groesse);
    if (!zentrieren) return;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QPoint ursprung = s ? s->availableGeometry().topLeft() : QPoint();
    // Relative to the top-left of the free area, so that a task bar on the top or left is stepped
    // over.
    Fenster_setzen(this, ursprung + QPoint(pxX(f.links), pxY(f.oben)));
    m_gelegt = true;
}

void Drucken::TextInit() {
    abgesichert(QStringLiteral("Drucken : TextInit"), [this] {
        FEHLER_ORT("Drucken : TextInit");
        // The text lists are portrait pages.
        seiteLegen(QPageLayout::Portrait);
    });
}

// ---------------------------------------------------------------- preview

void Drucken::vorschauLeeren() {
    // The image is null only before the first fensterLegen; it then takes the label's present
    // size.
    if (m_vorschau.isNull())
        m_vorschau =
            QImage(std::max(1, Vorschau->width()), std::max(1, Vorschau->height()), QImage::Format_RGB32);
    m_vorschau.fill(Qt::white);
    Vorschau->setPixmap(QPixmap::fromImage(m_vorschau));
}

void Drucken::aufVorschau(const std::function<void(Zeichenflaeche&)>& zeichnen) {
    QPainter maler;
    Zeichenflaeche z;
    z.vorschau = true;
    z.massstab = VorschauMassstab;
    // The painter starts on the first call only; every call resets the transform and scales by 1 /
    // twips-per-pixel, so the drawing code works in twips.
    z.maler = [&] {
        if (!maler.isActive()) maler.begin(&m_vorschau);
        maler.resetTransform();
        maler.scale(1 / m_tppX, 1 / m_tppY);
        return &maler;
    };
    // What was drawn before a failure stays and is shown.
    struct Zeigen {
        Drucken* d;
        QPainter& m;
        // Runs also when `zeichnen` leaves by an exception: the painter is ended before the image
        // is handed to the label.
        ~Zeigen() {
            if (m.isActive()) m.end();
            d->Vorschau->setPixmap(QPixmap::fromImage(d->m_vorschau));
        }
    } zeigen{this, maler};
    zeichnen(z);
}

// ---------------------------------------------------------------- the plan

void Drucken::GleisPlanBut_Click() {
    vorschauLeeren();
    DruckModus = DruckModusPlan;
    Grafik_start();
}

void Drucken::Grafik_start() {
    // Paging is enabled only for more than one plan page; with none, the print buttons stay off
    // and no preview is drawn.
    GrafikInit();
    const int seiten = PlanSeitenAnz();
    if (seiten > 1) {
        SeiteVorBut->setEnabled(true);
        SeiteZurueckBut->setEnabled(true);
    }
    AktSeite = 1;
    // A page too small for one cell has nothing to show or print.
    if (seiten < 1) return;
    DruckenSeite->setEnabled(true);
    DruckenAllesBut->setEnabled(true);
    SeitenNrTxt->setText(seitenText(AktSeite));
    GrafikVorschau();
}

void Drucken::GrafikInit() {
    abgesichert(QStringLiteral("Drucken : GrafikInit"), [this] {
        FEHLER_ORT("Drucken : GrafikInit");
        // Zeroed first, so that a failure in seiteLegen leaves no plan pages rather than the
        // previous cut.
        SeitenX = SeitenY = 0;
        seiteLegen(QPageLayout::Landscape);
        Bildschirm schirm;
        schirm.twipsProPixelX = m_tppX;
        schirm.twipsProPixelY = m_tppY;
        // PlanRaster reads AusgabeBreite and AusgabeHoehe, which the landscape layout just above
        // has set; the order matters.
        PlanRaster(schirm);
    });
}

void Drucken::GrafikVorschau() {
    SeitenNrTxt->setText(seitenText(AktSeite));
    vorschauLeeren();
    abgesichert(QStringLiteral("Drucken : GrafikVorschau"),
                [this] { aufVorschau([](Zeichenflaeche& z) { PlanSeiteZeichnen(z, AktSeite, zellBild); }); });
}

// ---------------------------------------------------------------- the lists

void Drucken::ModProgBut_Click() {
    vorschauLeeren();
    // The pages are shown only when abgesichert returns true for the finished list.
    if (abgesichert(QStringLiteral("Drucken : ModProgBut_Click"), [] { ModulListe(); })) listeZeigen();
}

void Drucken::FahrstBut_Click() {
    vorschauLeeren();
    // Value-initialised, so index 0 stays false; only the four check boxes are read into it.
    FahrstrQuellen quellen{};
    for (int k = 1; k <= 4; ++k)
        quellen[size_t(k)] = FS_Sp_Chk[size_t(k)]->isChecked();
    if (abgesichert(QStringLiteral("Drucken : FahrstBut_Click"), [&] { FahrstrListe(quellen); }))
        listeZeigen();
}

void Drucken::listeZeigen() {
    // Unlike the plan, "Alles drucken" is offered only when the list has more than one page.
    if (SeitenAnz > 1) {
        SeiteVorBut->setEnabled(true);
        SeiteZurueckBut->setEnabled(true);
        DruckenAllesBut->setEnabled(true);
    }
    DruckenSeite->setEnabled(true);
    // Lays the window out portrait again (after a plan had it landscape), which also clears the
    // preview, before the first page is drawn.
    TextInit();
    AktSeite = 1;
    prt_txt_seite();
}

void Drucken::prt_txt_seite() {
    SeitenNrTxt->setText(seitenText(AktSeite));
    abgesichert(QStringLiteral("Drucken : prt_txt_seite"),
                [this] { aufVorschau([](Zeichenflaeche& z) { TextSeiteZeichnen(z, AktSeite); }); });
}

// ---------------------------------------------------------------- paging

void Drucken::SeiteVorBut_Click() {
    if (DruckModus == DruckModusPlan) {
        if (AktSeite < PlanSeitenAnz()) {
            ++AktSeite;
            GrafikVorschau();
        }
    } else if (DruckModus == DruckModusFahrstrassen || DruckModus == DruckModusModule) {
        // Bound by LesbareSeiten, so paging never reaches a page the list did not store.
        if (AktSeite < LesbareSeiten()) {
            vorschauLeeren();
            ++AktSeite;
            prt_txt_seite();
        }
    }
}

void Drucken::SeiteZurueckBut_Click() {
    if (DruckModus == DruckModusPlan) {
        if (AktSeite > 1 && PlanSeitenAnz() > 0) {
            // Clamped where the page count has shrunk: AktSeite 5 with only 3 pages shows page 3.
            AktSeite = std::min(AktSeite - 1, PlanSeitenAnz());
            GrafikVorschau();
        }
    } else if (DruckModus == DruckModusFahrstrassen || DruckModus == DruckModusModule) {
        if (AktSeite > 1 && LesbareSeiten() > 0) {
            vorschauLeeren();
            AktSeite = std::min(AktSeite - 1, LesbareSeiten());
            prt_txt_seite();
        }
    }
}

// ---------------------------------------------------------------- printing

void Drucken::auftrag(QPageLayout::Orientation o,
                      const std::function<void(Seitenauftrag&, QSizeF)>& zeichnen) {
    const DruckerZugang& zugang = druckerZugang();
    std::unique_ptr<QPrinter> drucker = zugang.neu();
    drucker->setPageOrientation(o);
    // With no printer name, the choice box of druckerZugang is asked; when it returns false
    // nothing is printed.
    if (zugang.name().isEmpty() && !zugang.waehlen(*drucker, this)) return;
    // The page size is taken from the printer's orientation as it stands after the choice box, not
    // from `o`.
    const QSizeF seite = DruckerSeiteTwips(*drucker, drucker->pageLayout().orientation());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Zeiger {
        // Restores the cursor however the drawing ends, an exception included.
        ~Zeiger() { QGuiApplication::restoreOverrideCursor(); }
    } zeiger;
    Seitenauftrag job(drucker.get());
    zeichnen(job, seite);
    job.ende();
}

namespace {
// The output page sits in the middle of the printer page.
QPointF planRand(QSizeF seite) {
    // With AusgabeFaktor 0.9 each margin is 5 % of its side: a page 16000 twips wide gets 800
    // twips left and right.
    return QPointF(seite.width(), seite.height()) * ((1 - AusgabeFaktor) / 2);
}
bool listenModus() {
    return DruckModus == DruckModusFahrstrassen || DruckModus == DruckModusModule;
}
} // namespace

void Drucken::DruckenSeite_Click() {
    abgesichert(QStringLiteral("Drucken : DruckenSeite_Click"), [this] {
        FEHLER_ORT("Drucken : DruckenSeite_Click");
        if (DruckModus == DruckModusPlan) {
            // No print for a plan page that the last cut does not hold.
            if (AktSeite < 1 || AktSeite > PlanSeitenAnz()) return;
            auftrag(QPageLayout::Landscape, [](Seitenauftrag& job, QSizeF seite) {
                Zeichenflaeche z = job.flaeche(planRand(seite));
                PlanSeiteZeichnen(z, AktSeite, zellBild);
            });
        } else if (listenModus()) {
            // Never a page that is not there.
            if (AktSeite < 1 || AktSeite > LesbareSeiten()) return;
            // The label is set to the page number before printing it.
            SeitenNrTxt->setText(seitenText(AktSeite));
            auftrag(QPageLayout::Portrait, [](Seitenauftrag& job, QSizeF) {
                Zeichenflaeche z = job.flaeche();
                TextSeiteZeichnen(z, AktSeite);
            });
        }
    });
}

void Drucken::DruckenAllesBut_Click() {
    // The window stays on the page it shows; "Seite drucken" then prints that one.
    abgesichert(QStringLiteral("Drucken : DruckenAllesBut_Click"), [this] {
        FEHLER_ORT("Drucken : DruckenAllesBut_Click");
        if (DruckModus == DruckModusPlan) {
            auftrag(QPageLayout::Landscape, [](Seitenauftrag& job, QSizeF seite) {
                // Each plan page is drawn within its own abgesichert, so a failure on one page
                // does not stop the pages after it; the list pages below have no such guard.
                for (int p = 1; p <= PlanSeitenAnz(); ++p) {
                    // A page that fails half-way is printed as far as it got.
                    abgesichert(QStringLiteral("Drucken : GrafikVorschau"), [&] {
                        Zeichenflaeche z = job.flaeche(planRand(seite));
                        PlanSeiteZeichnen(z, p, zellBild);
                    });
                    job.seitenumbruch();
                }
            });
        } else if (listenModus()) {
            auftrag(QPageLayout::Portrait, [](Seitenauftrag& job, QSizeF) {
                for (int p = 1; p <= LesbareSeiten(); ++p) {
                    Zeichenflaeche z = job.flaeche();
                    TextSeiteZeichnen(z, p);
                    job.seitenumbruch();
                }
            });
        }
    });
}

void Drucken::AbbruchBut_Click() {
    // The text pages go, while SeitenAnz stays; LesbareSeiten then gives 0, so paging and printing
    // find no list page until a list is built again. The window is only hidden, so instanz returns
    // it again.
    DruckText.assign(1, DruckSeite{});
    hide();
}

// ---------------------------------------------------------------- keys, closing

void Drucken::closeEvent(QCloseEvent* e) {
    // Closing by the frame is "Abbruch": the window is only hidden.
    AbbruchBut_Click();
    // Accepted after AbbruchBut_Click has hidden the window, which thus keeps living.
    e->accept();
}

void Drucken::keyPressEvent(QKeyEvent* e) {
    // Escape works as Abbruch and is not passed on.
    if (e->key() == Qt::Key_Escape) {
        AbbruchBut_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Drucken::keyReleaseEvent(QKeyEvent* e) {
    // Every key release sets the help chapter; HelpF1 gets 112 for F1 and 0 for any other key.
    HilfeKapitel = QStringLiteral("#Kapitel_6");
    HelpF1(e->key() == Qt::Key_F1 ? 112 : 0);
    QWidget::keyReleaseEvent(e);
}
