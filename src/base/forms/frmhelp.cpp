/*
 * Shows one shared help window and routes keys to it. A window's key-release handler sets
 * HilfeKapitel and passes a key code on; HelpF1 acts only on 112 (F1), clears HilfeInit and shows
 * the window. The Show or activation that follows runs Form_Activate, which loads Hilfe/index.html
 * from the program folder, jumps to the anchor and sets HilfeInit, so later activations keep the
 * reader's place. Closing clears HilfeInit, and the window deletes itself.
 */
#include "base/forms/frmhelp.h"

#include "base/fehler.h"
#include "base/globals.h"
#include "base/pfade.h"
#include "base/twips.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

// Cleared by HelpF1 and on close, so the next activation navigates again.
bool HilfeInit = false;

namespace {
// QPointer turns null once the window deletes itself on close, so instanz then builds a new one.
QPointer<frmHelp> g_hilfe;
}

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Hilfe"));
    setAttribute(Qt::WA_DeleteOnClose);
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setOpenExternalLinks(false);
    HelpChk = new QCheckBox(
        QStringLiteral(
            "Ich habe den Hilfetext gelesen! Der Hilfetext soll beim Programmstart nicht mehr erscheinen!"),
        this);
    HelpChk->setObjectName(QStringLiteral("HelpChk"));
    // Checked stores 1 in StartHilfe, unchecked 0; the box is set from StartHilfe on the first
    // activation.
    connect(HelpChk, &QCheckBox::clicked, this, [this] {
        abgesichert(QStringLiteral("frmHelp : HelpChk_Click"),
                    [this] { StartHilfe = HelpChk->isChecked() ? 1 : 0; });
    });
    resize(760, 600);
}

frmHelp* frmHelp::instanz() {
    if (!g_hilfe) g_hilfe = new frmHelp;
    return g_hilfe;
}

QString frmHelp::seitenAdresse() {
    return ProgrammOrdner() + QStringLiteral("Hilfe/index.html") + HilfeKapitel;
}

bool frmHelp::event(QEvent* e) {
    // Show and WindowActivate both arrive for one opening; HilfeInit lets only the first of them
    // navigate.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        abgesichert(QStringLiteral("frmHelp : Form_Activate"), [this] { Form_Activate(); });
    return QWidget::event(e);
}

void frmHelp::Form_Activate() {
    FEHLER_ORT("frmHelp : Form_Activate");
    if (!HilfeInit) {
        HelpChk->setChecked(StartHilfe != 0);
        WebBrowser1->setGeometry(0, 0, width(),
                                 std::max(0, height() - TwipsZuPixel(50) - HelpChk->sizeHint().height()));
        WebBrowser1->setVisible(true);
        const QString datei = ProgrammOrdner() + QStringLiteral("Hilfe/index.html");
        if (Datei_vorhanden(datei)) {
            QUrl url = QUrl::fromLocalFile(datei);
            // Only an anchor starting with '#' becomes the fragment: "#Kapitel_2_5" gives fragment
            // "Kapitel_2_5".
            if (HilfeKapitel.startsWith(QLatin1Char('#'))) url.setFragment(HilfeKapitel.mid(1));
            WebBrowser1->setSource(url);
            if (!url.fragment().isEmpty()) WebBrowser1->scrollToAnchor(url.fragment());
        } else {
            // Without the help file the page stays empty, but HilfeInit is still set.
            WebBrowser1->clear();
        }
    }
    HilfeInit = true;
}

void frmHelp::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    abgesichert(QStringLiteral("frmHelp : Form_Resize"), [this] {
        // The check box needs its own height below the page.
        const int h = height() - TwipsZuPixel(50) - HelpChk->sizeHint().height();
        WebBrowser1->setGeometry(0, 0, width(), h > 0 ? h : 0);
        HelpChk->setGeometry(6, WebBrowser1->height() + TwipsZuPixel(15), width() - 12,
                             HelpChk->sizeHint().height());
    });
}

void frmHelp::closeEvent(QCloseEvent* e) {
    HilfeInit = false;
    e->accept();
}

void HilfeZeigen() {
    frmHelp* h = frmHelp::instanz();
    h->show();
    h->raise();
    h->activateWindow();
    // Offscreen platforms activate nothing: navigate all the same.
    QEvent aktiv(QEvent::WindowActivate);
    QCoreApplication::sendEvent(h, &aktiv);
}

void HelpF1(int keyCode) {
    // F1 arrives as 112 from HilfeTastenCode.
    if (keyCode != 112) return;
    HilfeInit = false;
    HilfeZeigen();
}

void HelpMainWin() {
    switch (EditModus) {
    case 0:
        HilfeKapitel = QStringLiteral("#Kapitel_2_2");
        break;
    case 1:
        HilfeKapitel = QStringLiteral("#Kapitel_2_5");
        break;
    case 2:
        HilfeKapitel = QStringLiteral("#Kapitel_2_6");
        break;
    case 3:
        HilfeKapitel = QStringLiteral("#Kapitel_5_3");
        break;
    case 4:
        HilfeKapitel = QStringLiteral("#Kapitel_5_4");
        break;
    default:
        break;
    }
}

int HilfeTastenCode(const QKeyEvent* e) {
    const int k = e->key();
    // Relies on F1 to F24 being consecutive Qt key values: F1 gives 112, F5 gives 116, F24 gives
    // 135.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    // Qt codes for letters and digits equal their upper-case character codes, so A gives 65 and 0
    // gives 48.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    return 0;
}

void HilfeTaste(const QKeyEvent* e, const QString& kapitel) {
    HilfeKapitel = kapitel;
    HelpF1(HilfeTastenCode(e));
}

void HilfeTasteAnsicht(const QKeyEvent* e) {
    // For an EditModus outside 0 to 4, HilfeKapitel keeps its previous value.
    abgesichert(QStringLiteral("Main : HelpMainWin"), [] { HelpMainWin(); });
    HelpF1(HilfeTastenCode(e));
}

namespace {
class FeldTasten : public QObject {
public:
    explicit FeldTasten(QWidget* fenster) : QObject(fenster), m_fenster(fenster) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Auto-repeated releases are skipped, so a held key reaches the window once. The field
        // still gets the original event, because the filter does not consume it.
        if (ev->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(ev)->isAutoRepeat()) {
            const auto* k = static_cast<QKeyEvent*>(ev);
            QKeyEvent kopie(QEvent::KeyRelease, k->key(), k->modifiers(), k->text());
            QCoreApplication::sendEvent(m_fenster, &kopie);
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    QWidget* m_fenster;
};
} // namespace

void HilfeTastenDerFelder(QWidget* fenster) {
    // Parented to the window, so it lives as long as the window; fields created after this call
    // get no filter.
    auto* filter = new FeldTasten(fenster);
    for (QLineEdit* feld : fenster->findChildren<QLineEdit*>())
        feld->installEventFilter(filter);
    for (QAbstractSpinBox* feld : fenster->findChildren<QAbstractSpinBox*>())
        feld->installEventFilter(filter);
}
