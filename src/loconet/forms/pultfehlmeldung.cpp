/*
 * Asks, without blocking, how to go on after a module failed; one instance is kept in a QPointer.
 * Buttons 0 (again), 1 (next) and 2 (stop) write their index into PultFehlMeldungTag and hide the
 * prompt. The tag counts as unanswered while it is -1, and any non-spontaneous hide in that state
 * sets the stop answer.
 */
#include "loconet/forms/pultfehlmeldung.h"

#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "loconet/programmieren.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<PultFehlMeldung_Form> g_form;
// Index of the stop button and the answer given when the prompt closes without one.
constexpr int Abbruch = 2;
} // namespace

PultFehlMeldung_Form::PultFehlMeldung_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PultFehlMeldung_Form"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    // The three labels read as one sentence across the top row. "nochmal" and "nächstes" sit under
    // the outer labels, and stop sits centred on the row below.
    const QString texte[3] = {QStringLiteral("neuer Versuch beim gleichen Modul "), QStringLiteral("oder"),
                              QStringLiteral("nächstes Modul")};
    const QString knoepfe[3] = {QStringLiteral("nochmal"), QStringLiteral("nächstes"),
                                QStringLiteral("Abbruch")};
    auto* lay = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        Label[size_t(i)] = new QLabel(texte[i], this);
        Label[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Label[size_t(i)]->setAlignment(Qt::AlignCenter);
        EXIT_But[size_t(i)] = new QPushButton(knoepfe[i], this);
        EXIT_But[size_t(i)]->setObjectName(QStringLiteral("EXIT_But(%1)").arg(i));
        EXIT_But[size_t(i)]->setAutoDefault(false);
        connect(EXIT_But[size_t(i)], &QPushButton::clicked, this, [this, i] { EXIT_But_Click(i); });
    }
    lay->addWidget(Label[0], 0, 0);
    lay->addWidget(Label[1], 0, 1);
    lay->addWidget(Label[2], 0, 2);
    for (QPushButton* b : EXIT_But)
        b->setFixedWidth(110);
    lay->addWidget(EXIT_But[0], 1, 0, Qt::AlignCenter);
    lay->addWidget(EXIT_But[1], 1, 2, Qt::AlignCenter);
    lay->addWidget(EXIT_But[2], 2, 1, Qt::AlignCenter);
    for (int c = 0; c < 3; ++c)
        lay->setColumnStretch(c, 1);
    lay->setHorizontalSpacing(16);
    lay->setVerticalSpacing(10);
}

PultFehlMeldung_Form* PultFehlMeldung_Form::instanz(QWidget* parent) {
    if (!g_form) g_form = new PultFehlMeldung_Form(parent);
    return g_form;
}

// Example: 3 and 4 give "-"; 0 or 5 give an empty text, so zeigen keeps the previous caption.
QString PultFehlMeldung_Form::titelFuer(int progMenuIdx) {
    switch (progMenuIdx) {
    case 1:
        return QStringLiteral("alle Module programmieren");
    case 2:
        return QStringLiteral("ein Module programmieren");
    case 3:
    case 4:
        return QStringLiteral("-");
    default:
        return QString();
    }
}

void PultFehlMeldung_Form::zeigen(int progMenuIdx, QWidget* parent) {
    PultFehlMeldung_Form* f = instanz(parent);
    const QString titel = titelFuer(progMenuIdx);
    if (!titel.isEmpty()) f->setWindowTitle(titel);
    f->show();
    f->raise();
    f->activateWindow();
}

void PultFehlMeldung_Form::EXIT_But_Click(int index) {
    // Written before hide so that hideEvent finds an answer and leaves it alone.
    PultFehlMeldungTag = index;
    hide();
}

void PultFehlMeldung_Form::keyReleaseEvent(QKeyEvent* e) {
    HilfeKapitel = QStringLiteral("#Kapitel_4");
    if (e->key() == Qt::Key_F1) HelpF1(112);
    QDialog::keyReleaseEvent(e);
}

// The prompt gone without an answer by any way (its frame, Escape, hidden)
// gives no way on: the command that waits for the answer stops.
void PultFehlMeldung_Form::hideEvent(QHideEvent* e) {
    // Spontaneous hides come from the window system, such as minimizing, and are not an answer.
    if (!e->spontaneous() && PultFehlMeldungTag == -1) PultFehlMeldungTag = Abbruch;
    QDialog::hideEvent(e);
}
