#include "base/forms/projektfenster.h"

#include "base/fehler.h"
#include "base/modulbindung.h"
#include "base/notifier.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {
struct Eintrag {
    QPointer<QWidget> fenster;
    std::function<void()> abbrechen;
    std::function<bool()> offen;
    quint64 gezeigt = 0;  // when the window was last shown (a running count)
    Modulbindung bindung; // the module the window was opened for
};

quint64 g_zaehler = 0;

std::vector<Eintrag>& eintraege() {
    static std::vector<Eintrag> e;
    return e;
}

void aufraeumen() {
    auto& e = eintraege();
    e.erase(std::remove_if(e.begin(), e.end(), [](const Eintrag& x) { return x.fenster.isNull(); }), e.end());
}

bool istOffen(const Eintrag& e) {
    if (!e.fenster) return false;
    return e.offen ? e.offen() : e.fenster->isVisible();
}

Eintrag* eintragVon(const QWidget* fenster) {
    for (Eintrag& e : eintraege())
        if (e.fenster.data() == fenster) return &e;
    return nullptr;
}

// The windows in the middle of an edit of their own module.
std::vector<QPointer<QWidget>>& eigeneAenderungen() {
    static std::vector<QPointer<QWidget>> a;
    return a;
}

bool aendertSelbst(const QWidget* fenster) {
    const auto& a = eigeneAenderungen();
    return std::any_of(a.begin(), a.end(),
                       [fenster](const QPointer<QWidget>& p) { return p.data() == fenster; });
}

// Closes, as its cancel does, one open window whose module went (the one
// shown last first). False when there is none.
bool einAbgeloestesSchliessen() {
    aufraeumen();
    std::vector<Eintrag> reihe = eintraege();
    std::stable_sort(reihe.begin(), reihe.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.gezeigt > b.gezeigt; });
    for (Eintrag& e : reihe) {
        if (e.bindung.gilt() || !istOffen(e) || aendertSelbst(e.fenster)) continue;
        const QString ort = QStringLiteral("Modulfenster : ") + e.fenster->objectName();
        if (e.abbrechen) abgesichert(ort, e.abbrechen);
        if (e.fenster && e.fenster->isVisible()) e.fenster->hide();
        return true;
    }
    return false;
}

// The module of a cell went: every open window bound to it ends. A cancel
// may show another window whose module went too (a dialog that waited
// behind the one that ended): the registry is looked at again after each.
void abgeloesteSchliessen() {
    // Each round closes one window; a cancel that kept showing windows
    // again must not keep the edit for ever.
    constexpr int RundenMax = 64;
    for (int runde = 0; runde < RundenMax && einAbgeloestesSchliessen(); ++runde) {
    }
}

void bindungenAnmelden() {
    static bool verbunden = false;
    if (verbunden) return;
    verbunden = true;
    QObject::connect(&notifier(), &Notifier::modulAbgeloest, &notifier(),
                     [](int, int) { abgeloesteSchliessen(); });
}

// Notes when a registered window is shown: the later one closes first.
class Beobachter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::Show)
            for (Eintrag& e : eintraege())
                if (e.fenster.data() == obj) e.gezeigt = ++g_zaehler;
        return false;
    }
};
} // namespace

void Projektfenster_anmelden(QWidget* fenster, std::function<void()> abbrechen, std::function<bool()> offen) {
    if (!fenster) return;
    bindungenAnmelden();
    aufraeumen();
    auto& e = eintraege();
    auto it = std::find_if(e.begin(), e.end(), [fenster](const Eintrag& x) { return x.fenster == fenster; });
    if (it == e.end()) {
        fenster->installEventFilter(new Beobachter(fenster));
        e.push_back({fenster, {}, {}, fenster->isVisible() ? ++g_zaehler : 0, {}});
        it = std::prev(e.end());
    }
    it->abbrechen = std::move(abbrechen);
    it->offen = std::move(offen);
}

int Projektfenster_schliessen() {
    aufraeumen();
    // A cancel may close further windows or register new ones: work on a
    // copy, newest first, and look at each again before it closes.
    std::vector<Eintrag> reihe = eintraege();
    std::stable_sort(reihe.begin(), reihe.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.gezeigt > b.gezeigt; });
    int n = 0;
    for (Eintrag& e : reihe) {
        if (!istOffen(e)) continue;
        ++n;
        const QString ort = QStringLiteral("Projektfenster : ") + e.fenster->objectName();
        if (e.abbrechen) abgesichert(ort, e.abbrechen);
        if (e.fenster && e.fenster->isVisible()) e.fenster->hide();
    }
    aufraeumen();
    return n;
}

bool Projektfenster_offen() {
    aufraeumen();
    return std::any_of(eintraege().begin(), eintraege().end(), istOffen);
}

void Modulfenster_binden(QWidget* fenster, int x, int y) {
    if (!fenster) return;
    if (!eintragVon(fenster)) {
        QPointer<QWidget> p(fenster);
        Projektfenster_anmelden(fenster, [p] {
            if (p) p->hide();
        });
    }
    if (Eintrag* e = eintragVon(fenster)) e->bindung = Modul_binden(x, y);
}

bool Modulfenster_gilt(const QWidget* fenster) {
    const Eintrag* e = eintragVon(fenster);
    return !e || e->bindung.gilt();
}

Modulfenster_eigeneAenderung::Modulfenster_eigeneAenderung(QWidget* fenster) : m_fenster(fenster) {
    eigeneAenderungen().push_back(fenster);
}

Modulfenster_eigeneAenderung::~Modulfenster_eigeneAenderung() {
    auto& a = eigeneAenderungen();
    const auto it = std::find_if(a.begin(), a.end(),
                                 [this](const QPointer<QWidget>& p) { return p.data() == m_fenster; });
    if (it != a.end()) a.erase(it);
    a.erase(std::remove_if(a.begin(), a.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }),
            a.end());
    // Its own edit leaves the window with the module it made.
    if (Eintrag* e = eintragVon(m_fenster); e && e->bindung.gebunden)
        e->bindung = Modul_binden(e->bindung.x, e->bindung.y);
}
