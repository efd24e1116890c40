#include "base/forms/projektfenster.h"

#include "base/fehler.h"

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
    quint64 gezeigt = 0; // when the window was last shown (a running count)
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
    aufraeumen();
    auto& e = eintraege();
    auto it = std::find_if(e.begin(), e.end(), [fenster](const Eintrag& x) { return x.fenster == fenster; });
    if (it == e.end()) {
        fenster->installEventFilter(new Beobachter(fenster));
        e.push_back({fenster, {}, {}, fenster->isVisible() ? ++g_zaehler : 0});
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
