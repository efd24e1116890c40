/*
 * Draws the start window's picture in code and builds a fixed-size, non-modal dialog around it.
 * The start-up sequence shows the dialog and waits until StartOK turns true. The button, a close
 * by the frame and Escape (through reject) each set that flag, so any way of leaving the window
 * lets the start-up continue. Key releases in the window are passed on to the help.
 */
#include "app/forms/startform.h"

#include "base/fehler.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/forms/flexgrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Every shape is placed from the width w and height h, with the track at h * 3 / 4. For the 460 ×
// 170 the constructor asks for, the track lies at y = 127.
QPixmap startBild(const QSize& groesse) {
    QPixmap pm(groesse);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = groesse.width(), h = groesse.height();
    QLinearGradient himmel(0, 0, 0, h);
    himmel.setColorAt(0, QColor(40, 70, 120));
    himmel.setColorAt(1, QColor(120, 160, 200));
    // The sky is a vertical gradient, dark at the top and lighter towards the track.
    p.fillRect(pm.rect(), himmel);
    // Embankment, sleepers and two rails running into the distance.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 100, 85));
    // The top edge runs from h * 3 / 4 + 12 on the left to h * 3 / 4 on the right (139 to 127 for
    // h = 170), so the embankment rises towards the right.
    p.drawPolygon(QPolygon({QPoint(0, h), QPoint(w, h), QPoint(w, h * 3 / 4), QPoint(0, h * 3 / 4 + 12)}));
    p.setBrush(QColor(70, 50, 35));
    // Sleepers are 8 px wide and 18 px apart. They start left of 0 and run past w, so cut sleepers
    // fill both edges instead of leaving gaps.
    for (int x = -10; x < w + 20; x += 18)
        p.drawRect(x, h * 3 / 4 + 2, 8, 18);
    p.setPen(QPen(QColor(200, 200, 205), 3));
    // Both rails drop 4 px from left to right, the same as the embankment's slope.
    p.drawLine(0, h * 3 / 4 + 6, w, h * 3 / 4 + 2);
    p.drawLine(0, h * 3 / 4 + 17, w, h * 3 / 4 + 13);
    // A light signal showing green.
    const int sx = w - 60, sy = h * 3 / 4 - 70;
    p.setPen(QPen(QColor(30, 30, 30), 4));
    p.drawLine(sx + 10, sy + 40, sx + 10, h * 3 / 4 + 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(sx, sy, 20, 44, 5, 5);
    p.setBrush(QColor(70, 20, 20));
    // The upper lamp is dark (off); the lower one is the lit green.
    p.drawEllipse(QPoint(sx + 10, sy + 11), 6, 6);
    p.setBrush(QColor(60, 230, 90));
    p.drawEllipse(QPoint(sx + 10, sy + 31), 6, 6);
    // A train sensor block beside the track.
    p.setBrush(QColor(240, 200, 40));
    p.drawRoundedRect(40, h * 3 / 4 - 22, 46, 18, 3, 3);
    p.setPen(QColor(30, 30, 30));
    QFont f = p.font();
    f.setPointSize(7);
    f.setBold(true);
    p.setFont(f);
    // The label uses the same rectangle as the yellow block, so it is centred on it.
    p.drawText(QRect(40, h * 3 / 4 - 22, 46, 18), Qt::AlignCenter, QStringLiteral("ZIDO"));
    f.setPointSize(22);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(20, 14, w - 40, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vestrum"));
    // Finishes painting on the pixmap before it is handed back.
    p.end();
    return pm;
}

Start_Form::Start_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Start_Form"));
    setWindowTitle(QStringLiteral("ZIDO/QUENDo - Vestrum"));
    // Not modal: the start-up keeps its own waiting loop on StartOK instead of running exec().
    setModal(false);

    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setPixmap(startBild(QSize(460, 170)));
    bild->setFrameShape(QFrame::StyledPanel);

    auto* Label1 = new QLabel(QStringLiteral("Das Konstruktionsprogramm zum ZIDO und QUENDo System"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f1 = Label1->font();
    f1.setPointSize(f1.pointSize() + 3);
    f1.setBold(true);
    Label1->setFont(f1);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    auto* Label2 = new QLabel(QStringLiteral("Das Lok-individuelle Steuerungsystem"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f2 = Label2->font();
    f2.setItalic(true);
    f2.setPointSize(f2.pointSize() + 1);
    Label2->setFont(f2);
    Label2->setAlignment(Qt::AlignCenter);

    InfoLbl = new QLabel(this);
    InfoLbl->setObjectName(QStringLiteral("InfoLbl"));
    InfoLbl->setAlignment(Qt::AlignCenter);

    StartBut = new QPushButton(QStringLiteral("weiter .."), this);
    StartBut->setObjectName(QStringLiteral("StartBut"));
    StartBut->setDefault(true);
    StartBut->setMinimumWidth(110);
    // The click runs through abgesichert under the place name "Start_Form : StartBut_Click".
    connect(StartBut, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Start_Form : StartBut_Click"), [this] { StartBut_Click(); });
    });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(StartBut);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 16, 16, 12);
    lay->setSpacing(10);
    lay->addWidget(bild, 0, Qt::AlignHCenter);
    lay->addWidget(Label1);
    lay->addWidget(Label2);
    lay->addSpacing(6);
    lay->addWidget(InfoLbl);
    lay->addLayout(knoepfe);
    // The size is fixed to the layout's own size hint, so the window cannot be resized.
    setFixedSize(sizeHint());
}

void Start_Form::StartBut_Click() {
    // This is the flag the start-up's waiting loop checks.
    StartOK = true;
}

void Start_Form::keyReleaseEvent(QKeyEvent* e) {
    // Clears HilfeKapitel before the released key, mapped by FlexGrid::tastenCode, goes to HelpF1.
    HilfeKapitel.clear();
    HelpF1(FlexGrid::tastenCode(e->key()));
}

// Closing the window by its frame (or Escape) lets the start-up go on, like
// the button: the start-up waits for nothing else.
void Start_Form::closeEvent(QCloseEvent* e) {
    StartOK = true;
    e->accept();
}

// QDialog sends Escape here rather than to closeEvent, so the flag is set here as well.
void Start_Form::reject() {
    StartOK = true;
    QDialog::reject();
}
