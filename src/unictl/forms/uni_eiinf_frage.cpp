/*
 * A single non-modal question window that stays on top offers two exclusive options for what
 * starts the entry manager, and Uni_Eiinf_Frage_stellen shows it and waits. The global
 * FrageAntwort carries the answer: the caller sets it to 0, OK sets 1 or 2, and reject or a
 * vanished window sets -1, and the wait ends as soon as it is nonzero. Form_Activate runs before
 * each showing, so every question starts with no option chosen and OK disabled.
 */
#include "unictl/forms/uni_eiinf_frage.h"

#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/projektfenster.h"
#include "plan/adressen.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The one question window; QPointer turns null once it is destroyed, so instanz builds a new one.
QPointer<Uni_Eiinf_Frage> g_frage;
// FrageAntwort of a question closed without an answer.
constexpr int16_t OhneAntwort = -1;
} // namespace

Uni_Eiinf_Frage::Uni_Eiinf_Frage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Uni_Eiinf_Frage"));
    // The registered callback goes through reject, so the waiting caller gets no answer rather
    // than hanging.
    Projektfenster_anmelden(this, [this] { reject(); });
    setWindowTitle(QStringLiteral("Universalsteuerung Einfahrmanager "));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    const QString texte[2] = {
        QStringLiteral("Nur wenn in diesem Block ein Zug eintrifft, wird der Einfahrmanager gestartet.") +
            QString(24, QLatin1Char(' ')) + QStringLiteral("(Einfahrblock vor dem Bahnhof)"),
        QStringLiteral("Der Einfahrmanager wird gestartet, wenn ein Zug in einem beliebigen Gleis des "
                       "Bahnhofs eintrifft.")};
    auto* lay = new QVBoxLayout(this);
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        Opt[i] = new QRadioButton(texte[i], this);
        Opt[i]->setObjectName(QStringLiteral("Opt(%1)").arg(i));
        gruppe->addButton(Opt[i], i);
        lay->addWidget(Opt[i]);
    }
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    lay->addWidget(OK_But, 0, Qt::AlignHCenter);
    connect(gruppe, &QButtonGroup::idClicked, this,
            [this] { abgesichert(QStringLiteral("Uni_Eiinf_Frage : Opt_Click"), [this] { Opt_Click(); }); });
    connect(OK_But, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Uni_Eiinf_Frage : OK_But_Click"), [this] { OK_But_Click(); });
    });
}

Uni_Eiinf_Frage* Uni_Eiinf_Frage::instanz() {
    if (!g_frage) g_frage = new Uni_Eiinf_Frage(Dialog_Elternfenster());
    return g_frage;
}

void Uni_Eiinf_Frage::Form_Activate() {
    // Clears the choice of the previous question; together with the disabled OK the user must
    // choose again.
    Optionen_abwaehlen(Opt[0]->group());
    OK_But->setEnabled(false);
}

void Uni_Eiinf_Frage::Opt_Click() {
    OK_But->setEnabled(Opt[0]->isChecked() || Opt[1]->isChecked());
}

void Uni_Eiinf_Frage::OK_But_Click() {
    // A click with neither option checked changes nothing and keeps the window open.
    if (Opt[0]->isChecked())
        FrageAntwort = 1;
    else if (Opt[1]->isChecked())
        FrageAntwort = 2;
    else
        return;
    // Hiding with FrageAntwort nonzero satisfies the wait predicate in Uni_Eiinf_Frage_stellen.
    hide();
}

void Uni_Eiinf_Frage::closeEvent(QCloseEvent* e) {
    // The close is refused so the window is only hidden, and reject records the missing answer.
    e->ignore();
    reject();
}

void Uni_Eiinf_Frage::reject() {
    // The frame (or Escape) leaves the question unanswered; the caller must
    // not wait for ever.
    if (FrageAntwort == 0) FrageAntwort = OhneAntwort;
    hide();
}

int16_t Uni_Eiinf_Frage_stellen(int x, int y) {
    FEHLER_ORT("ZidoKonfig : ZidoKonf");
    QPointer<Uni_Eiinf_Frage> f = Uni_Eiinf_Frage::instanz();
    // Binds the window to the block, which Modulfenster_gilt checks once the wait is over.
    Modulfenster_binden(f, x, y);
    // Reset before showing, because the wait ends only on a nonzero value.
    FrageAntwort = 0;
    f->Form_Activate();
    f->show();
    Fenster_vorholen(f);
    // Gone without an answer (hidden, destroyed) answers nothing.
    if (!Fenster_abwarten(f, [] { return FrageAntwort != 0; })) FrageAntwort = OhneAntwort;
    // f is null here when the window was destroyed during the wait.
    if (f) f->hide();
    // An answer for a block that has gone answers nothing.
    if (f && !Modulfenster_gilt(f)) return 0;
    const int16_t a = FrageAntwort;
    // Anything but 1 or 2 becomes 0; a rejected question, for example, gives -1 and then returns
    // 0.
    return (a == 1 || a == 2) ? a : int16_t(0);
}
