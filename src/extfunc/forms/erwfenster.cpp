#include "extfunc/forms/erwfenster.h"

#include "automation/erwfkt.h"
#include "automation/forms/optionen.h"
#include "automation/zidokonfig.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/eingabefilter.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "base/warten.h"
#include "extfunc/erwbedienung.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwkopie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<ErwFenster> g_offen;

const QString sHilfe = QStringLiteral("#Kapitel_3_11");

void sichtbar(QWidget* w, bool v) {
    if (w->isHidden() == v) w->setVisible(v);
}

void spiegeln(QWidget* w, ErwSteuer& s) {
    const QSignalBlocker sperre(w);
    sichtbar(w, s.Visible);
    if (w->isEnabled() != s.Enabled) w->setEnabled(s.Enabled);
    if (auto* t = qobject_cast<QLineEdit*>(w)) {
        if (t->text() != s.Text) t->setText(s.Text);
        // A selection the handlers asked for is shown once.
        if (s.SelLength > 0) {
            t->setSelection(s.SelStart, s.SelLength);
            s.SelLength = 0;
        }
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        if (k->isChecked() != (s.Value != 0)) k->setChecked(s.Value != 0);
    } else if (auto* o = qobject_cast<QRadioButton*>(w)) {
        if (o->isChecked() != (s.Value != 0)) o->setChecked(s.Value != 0);
        if (!s.Caption.isEmpty() && o->text() != s.Caption) o->setText(s.Caption);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        bool gleich = c->count() == s.List.size();
        for (int i = 0; gleich && i < c->count(); ++i)
            gleich = c->itemText(i) == s.List[i];
        if (!gleich) {
            c->clear();
            c->addItems(s.List);
        }
        if (c->currentIndex() != s.ListIndex) c->setCurrentIndex(s.ListIndex);
    } else if (auto* r = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < r->count() && i < int(s.TabEnabled.size()); ++i)
            if (r->isTabEnabled(i) != s.TabEnabled[size_t(i)]) r->setTabEnabled(i, s.TabEnabled[size_t(i)]);
        if (r->currentIndex() != s.Tab) r->setCurrentIndex(s.Tab);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text() != s.Caption) b->setText(s.Caption);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != s.Caption) l->setText(s.Caption);
    }
}

bool istCheckBox(const QString& n) {
    return n == QLatin1String("Check1") || n == QLatin1String("Check2") || n == QLatin1String("Check3") ||
           n == QLatin1String("chkWartezeit");
}

// The handler of an option button by its name.
void (*optionHandler(const QString& n))(int) {
    static const std::pair<const char*, void (*)(int)> tabelle[] = {
        {"Option1", Option1_MouseUp},     {"Option3", Option3_MouseUp},
        {"Option4", Option4_MouseUp},     {"Option5", Option5_MouseUp},
        {"Option6", Option6_MouseUp},     {"optWartezeit", optWartezeit_MouseUp},
        {"opSchalt1", opSchalt1_MouseUp}, {"opRG1", opRG1_MouseUp},
        {"opBelfr1", opBelfr1_MouseUp}};
    for (const auto& [name, f] : tabelle)
        if (n == QLatin1String(name)) return f;
    return nullptr;
}

void (*checkHandler(const QString& n))(int, bool) {
    static const std::pair<const char*, void (*)(int, bool)> tabelle[] = {
        {"Check1", Check1_MouseUp},
        {"Check2", Check2_MouseUp},
        {"Check3", Check3_MouseUp},
        {"chkWartezeit", chkWartezeit_Click}};
    for (const auto& [name, f] : tabelle)
        if (n == QLatin1String(name)) return f;
    return nullptr;
}
} // namespace

ErwFenster::ErwFenster(const ErwAnzeige& a, QWidget* parent)
    : QDialog(parent), modell(a.einzelsensorDialog ? Zic_erwFktSensor_Modell() : Zic_erwFkt_Modell()) {
    const bool doppel = !a.einzelsensorDialog;
    m_einzel = !doppel;
    setObjectName(doppel ? QStringLiteral("Zic_erwFkt") : QStringLiteral("Zic_erwFktSensor"));
    m_prot = new DialogProtokoll(this, sHilfe);
    m_prot->abbrechen = [this] {
        tun(fehlerOrt(Abbrechen->objectName(), KeinIndex, QStringLiteral("Click")),
            [this] { Abbrechen_Click(); });
    };
    m_prot->setTitel(modell.Caption);
    if (!doppel && (a.sensorTab == 0 || a.sensorTab == 1)) {
        // The input the module cell was opened for; the other one is locked.
        ErwSteuer& s = modell.c(QStringLiteral("sstSensor"));
        s.Tab = a.sensorTab;
        s.TabEnabled.at(size_t(1 - a.sensorTab)) = false;
    }
    if (a.optionenSetzen) modell.c(QStringLiteral("Optionen_But")).Visible = a.optionenSichtbar;

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(doppel ? hauptstreifen(true) : sensorstreifen(), 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(neu(QStringLiteral("cmdPrio"), KeinIndex));
    knoepfe->addStretch();
    Optionen_But = static_cast<QPushButton*>(neu(QStringLiteral("Optionen_But"), KeinIndex));
    Abbrechen = static_cast<QPushButton*>(
        neu(doppel ? QStringLiteral("cmdAbbruch") : QStringLiteral("cmdZurueck"), KeinIndex));
    OK = static_cast<QPushButton*>(
        neu(doppel ? QStringLiteral("cmdOK") : QStringLiteral("cmdWeiter"), KeinIndex));
    knoepfe->addWidget(Optionen_But);
    knoepfe->addWidget(Abbrechen);
    knoepfe->addWidget(OK);
    haupt->addLayout(knoepfe);
    spiegeln();
    resize(doppel ? 900 : 860, doppel ? 640 : 620);
}

ErwFenster::~ErwFenster() {
    if (ErwDialog == &modell) ErwDialog = nullptr;
    // A window that goes another way (with the main window) leaves no caller waiting.
    if (!m_zu) ErwFkt_abbrechen();
}

QString ErwFenster::fehlerOrt(const QString& name, int index, const QString& ereignis) const {
    if (!m_einzel)
        return objectName() + QStringLiteral(" : ") +
               (index == KeinIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(index)) +
               QLatin1Char('_') + ereignis;
    // The single-sensor dialog reports under its handlers' own names: without
    // the control's index, the options button as "Opt_But", and a check box
    // by the mouse-up that runs it.
    QString handler = name == QLatin1String("Optionen_But") ? QStringLiteral("Opt_But") : name;
    const QString art =
        istCheckBox(name) && ereignis == QLatin1String("Click") ? QStringLiteral("MouseUp") : ereignis;
    return QStringLiteral("Zid_erwFktSensoren : ") + handler + QLatin1Char('_') + art;
}

QWidget* ErwFenster::steuer(const QString& name, int index) const {
    auto it = m_w.find({name, index});
    return it == m_w.end() ? nullptr : it->second;
}

QWidget* ErwFenster::neu(const QString& name, int index, QWidget* eltern) {
    const ErwSteuer& s = modell.c(name, index);
    QWidget* w = nullptr;
    if (istCheckBox(name))
        w = new QCheckBox(s.Caption, eltern);
    else if (optionHandler(name)) {
        auto* o = new QRadioButton(s.Caption, eltern);
        o->setAutoExclusive(false); // the model keeps its groups
        w = o;
    } else if (istErwZahlenfeld(name)) {
        auto* t = new QLineEdit(eltern);
        t->setMaximumWidth(70);
        // The accessory address takes four characters (its key-up cuts a
        // longer text): a longer one arriving at once is refused whole.
        if (name == QLatin1String("Text2")) t->setMaxLength(4);
        if (name == QLatin1String("txtGruppe"))
            Eingabefilter(t, [](int c) {
                Gruppe_KeyPress(c);
                return c;
            });
        else
            Eingabefilter(t, [](int c) {
                check_KeyPress(c);
                return c;
            });
        w = t;
    } else if (name.startsWith(QLatin1String("cmb")))
        w = new QComboBox(eltern);
    else if (name == QLatin1String("Frame16")) {
        auto* g = new QGroupBox(eltern);
        g->setFlat(true);
        w = g;
    } else if (name.startsWith(QLatin1String("Label")))
        w = new QLabel(s.Caption, eltern);
    else if (name.startsWith(QLatin1String("sst")))
        w = new QTabWidget(eltern);
    else {
        auto* b = new QPushButton(s.Caption, eltern);
        b->setAutoDefault(false);
        w = b;
    }
    return reg(w, name, index);
}

QWidget* ErwFenster::reg(QWidget* w, const QString& name, int index) {
    w->setObjectName(index == KeinIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
    m_w[{name, index}] = w;
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
        auto f = checkHandler(name);
        const QString ort = fehlerOrt(name, index, QStringLiteral("Click"));
        connect(k, &QCheckBox::clicked, this,
                [this, f, index, ort](bool an) { tun(ort, [&] { f(index, an); }); });
    } else if (auto* o = qobject_cast<QRadioButton*>(w)) {
        auto f = optionHandler(name);
        const QString ort = fehlerOrt(name, index, QStringLiteral("MouseUp"));
        connect(o, &QRadioButton::clicked, this, [this, f, index, ort] { tun(ort, [&] { f(index); }); });
    } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
        t->installEventFilter(this);
        const QString ort = fehlerOrt(name, index, QStringLiteral("KeyUp"));
        connect(t, &QLineEdit::textEdited, this, [this, name, index, ort](const QString& text) {
            tun(ort, [&] {
                modell.c(name, index).Text = text;
                ErwBox_KeyUp(name, index, 0);
            });
        });
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const bool kat = name == QLatin1String("cmbKat");
        if (kat) c->installEventFilter(this);
        const QString ort = fehlerOrt(name, index, QStringLiteral("Click"));
        connect(c, &QComboBox::activated, this, [this, kat, index, ort](int i) {
            tun(ort, [&] {
                if (kat)
                    cmbKat_Click(index, i);
                else
                    cmbPosition_Click(index, i);
            });
        });
    } else if (auto* r = qobject_cast<QTabWidget*>(w)) {
        const bool neuFuellen = name == QLatin1String("sstGesch") || name == QLatin1String("sstMagnet");
        connect(r, &QTabWidget::currentChanged, this, [this, name, index, neuFuellen](int i) {
            // Adding the tabs while the window is built is no user's choice.
            if (m_zu || !Abbrechen) return;
            modell.c(name, index).Tab = i;
            // A speed or accessory slot shown anew lays out and fills the whole dialog.
            if (neuFuellen) Form_Activate();
        });
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        std::function<void()> f;
        if (name == QLatin1String("cmdOK") || name == QLatin1String("cmdWeiter"))
            f = [this] { OK_Click(); };
        else if (name == QLatin1String("cmdAbbruch") || name == QLatin1String("cmdZurueck"))
            f = [this] { Abbrechen_Click(); };
        else if (name == QLatin1String("Optionen_But"))
            f = [this] { Optionen_But_Click(); };
        else if (name == QLatin1String("cmdPrio"))
            f = cmdPrio_Click;
        else if (name == QLatin1String("cmdErklaerung"))
            f = cmdErklaerung_Click;
        if (f)
            connect(b, &QPushButton::clicked, this,
                    [this, f, ort = fehlerOrt(name, index, QStringLiteral("Click"))] { tun(ort, f); });
    }
    return w;
}

void ErwFenster::spiegeln() {
    m_spiegelt = true;
    for (auto& [k, w] : m_w)
        ::spiegeln(w, modell.c(k.first, k.second));
    m_spiegelt = false;
}

void ErwFenster::tun(const QString& ort, const std::function<void()>& f) {
    if (m_zu || m_beschaeftigt) return;
    m_beschaeftigt = true;
    ErwDialog = &modell;
    modell.fokusName.clear();
    abgesichert(ort, f);
    if (m_zu) return; // closed by the handler: the window is on its way out
    spiegeln();
    m_beschaeftigt = false;
    if (!modell.fokusName.isEmpty())
        if (QWidget* w = steuer(modell.fokusName, modell.fokusIndex)) w->setFocus();
}

void ErwFenster::Form_Activate() {
    if (m_zu || m_beschaeftigt) return;
    m_beschaeftigt = true;
    abgesichert(fehlerOrt(QStringLiteral("Form"), KeinIndex, QStringLiteral("Activate")),
                [this] { Erw_aktivieren(modell); });
    m_prot->setTitel(modell.Caption);
    setWindowTitle(modell.Caption);
    spiegeln();
    m_beschaeftigt = false;
    m_gefuellt = true;
    Abbrechen->setFocus();
}

bool ErwFenster::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        // An activation is a return to the window from elsewhere: the show,
        // or the window becoming active again after another window of the
        // program. A box that a handler or a fill showed is no elsewhere, so
        // that the boxes of a fill come once.
        if (!m_gefuellt) Form_Activate();
        break;
    case QEvent::WindowDeactivate:
        if (!m_beschaeftigt) m_gefuellt = false;
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

bool ErwFenster::eventFilter(QObject* obj, QEvent* e) {
    const QEvent::Type art = e->type();
    if (art != QEvent::KeyPress && art != QEvent::FocusIn && art != QEvent::FocusOut) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || m_zu) return false;
    QString name;
    int index = KeinIndex;
    for (const auto& [k, v] : m_w)
        if (v == w) {
            name = k.first;
            index = k.second;
            break;
        }
    if (name.isEmpty()) return false;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (name == QLatin1String("cmbKat")) return k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
        // Enter is dropped like every character the filter refuses; the
        // characters themselves are judged by the box's rule (Eingabefilter),
        // which editing keys never meet.
        return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    }
    if (name == QLatin1String("cmbKat")) return false;
    const bool rein = e->type() == QEvent::FocusIn, raus = e->type() == QEvent::FocusOut;
    if ((rein || raus) && !m_spiegelt && !m_beschaeftigt) {
        // Focus that goes to another window or a popup and comes back is no move of the user's.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
        const QString ort =
            fehlerOrt(name, index, rein ? QStringLiteral("GotFocus") : QStringLiteral("LostFocus"));
        tun(ort, [&] {
            if (rein)
                ErwBox_GotFocus(name, index);
            else
                ErwBox_LostFocus(name, index);
        });
    }
    return false;
}

void ErwFenster::schliessen() {
    // Destroyed, not hidden: every opening starts from the window as designed.
    m_zu = true;
    if (ErwDialog == &modell) ErwDialog = nullptr;
    hide();
    deleteLater();
}

void ErwFenster::OK_Click() {
    // Its module has gone: the window ends as cancelled.
    if (!Modulfenster_gilt(this)) {
        Abbrechen_Click();
        return;
    }
    Erw_uebernehmen();
    schliessen();
    ErfFkt_exit();
}

void ErwFenster::Abbrechen_Click() {
    schliessen();
    ErwFkt_abbrechen();
}

void ErwFenster::Optionen_But_Click() {
    // The sheet is open for another module: this window stays as it is.
    if (!Optionen_frei(ErwModulX, ErwModulY)) return;
    if (!Modulfenster_gilt(this)) {
        Abbrechen_Click();
        return;
    }
    Erw_uebernehmen();
    schliessen();
    ErfFkt_exit();
    // The sheet edits the cell the values were just written into; the
    // dialog comes back for that cell, on the same input, once it is closed.
    // Until then the extended functions stay bound to that cell: no other
    // module's can open. The wait runs after this handler, so that the
    // window can go meanwhile.
    ErwFkt_Rundgang_beginnen();
    const Modulbindung modul = Modul_binden(ErwModulX, ErwModulY);
    Optionen_einstellen(ErwModulX, ErwModulY);
    QTimer::singleShot(0, [modul] {
        abgesichert(QStringLiteral("ZidoKonfig : ErwFkt"), [modul] {
            // Not back after the program's end; a trip given up meanwhile
            // (the project went) reopens nothing.
            if (!wartenBis([] { return !OptOffen || !ErwFkt_Rundgang(); })) return;
            if (!ErwFkt_Rundgang()) return;
            // The module went while the sheet was open: nothing to come back to.
            if (!modul.gilt()) {
                ErwFkt_Rundgang_aufgeben();
                return;
            }
            Erw_Fenster_zeigen(ErwFkt_erneut());
        });
    });
}

void Erw_Fenster_zeigen(const ErwAnzeige& a) {
    auto* w = new ErwFenster(a, Dialog_Elternfenster());
    Modulfenster_binden(w, ErwModulX, ErwModulY);
    g_offen = w;
    w->show();
    Fenster_vorholen(w);
}

bool Erw_Fenster_vorholen() {
    if (g_offen) {
        Fenster_vorholen(g_offen);
        return true;
    }
    // The options round trip: the sheet stands for the window.
    if (!ErwFkt_Rundgang()) return false;
    if (OptOffen) Fenster_vorholen(Optionen::vorhanden());
    return true;
}

ErwFenster* Erw_Fenster_offen() {
    return g_offen;
}
