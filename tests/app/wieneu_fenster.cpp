// The hands inside the windows an action opens: values edited, the window
// ended with OK or abbrechen, and the model told what the OK stored.
#include "wieneu_haende.h"

#include "wieneu_bedienung.h"

#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "routes/fs.h"
#include "stations/forms/zidmanagerallg.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

namespace {
QStringList zeilen(const QListWidget* l) {
    QStringList t;
    if (l)
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
    return t;
}

// A box's value as the windows read it: its leading number, 0 for "-" or none.
int16_t wert(const QLineEdit* f) {
    if (!f) return 0;
    const QString t = f->text().trimmed();
    int i = 0;
    while (i < t.size() && t[i].isDigit())
        ++i;
    return int16_t(t.left(i).toInt());
}

QListWidget* liste(QWidget* f, const QString& name) {
    return f->findChild<QListWidget*>(name);
}
QPushButton* knopfIn(QWidget* f, const QString& name) {
    return f->findChild<QPushButton*>(name);
}

// A route list: `n` > 0 adds the line "Wn rot" as the plan pick returns it,
// 0 removes the first line with the list's button.
void routeBearbeiten(QWidget* f, const QString& listeName, const QString& loeschName, int n) {
    QListWidget* l = liste(f, listeName);
    if (!l || n < 0) return;
    if (n > 0) {
        const QString zeile = QStringLiteral("W%1 rot").arg(n);
        if (!zeilen(l).contains(zeile)) l->addItem(zeile);
        return;
    }
    if (l->count() == 0) return;
    l->setCurrentRow(0);
    l->item(0)->setSelected(true);
    if (QPushButton* k = knopfIn(f, loeschName)) k->click();
}

// A loco list: `n` > 0 adds "Lok n" through the list editor, 0 removes the
// first entry with the list's button.
void lokBearbeiten(QWidget* f, const QString& listeName, const QString& aendernName,
                   const QString& loeschName, int n) {
    QListWidget* l = liste(f, listeName);
    if (!l || n < 0) return;
    if (n == 0) {
        if (l->count() == 0) return;
        l->setCurrentRow(0);
        l->item(0)->setSelected(true);
        if (QPushButton* k = knopfIn(f, loeschName)) k->click();
        return;
    }
    QPushButton* aendern = knopfIn(f, aendernName);
    if (!aendern || !aendern->isEnabled()) return;
    aendern->click();
    if (!fenster("LokListeAendern")) return;
    feld("LokListeAendern", "LokAdrTxt")->setText(QString::number(n));
    knopf("LokListeAendern", "OK_But")->click();
}

void sigSetzen(QWidget* f, const Bearbeitung& b) {
    const char* const boxen[3] = {"SigAdrTxt", "SigAdr2Txt", "SigAdr3Txt"};
    for (int i = 0; i < 3; ++i)
        if (b.sig[i] >= 0)
            if (auto* e = f->findChild<QLineEdit*>(QLatin1String(boxen[i])))
                e->setText(b.sig[i] == 0 ? QString() : QString::number(b.sig[i]));
}

// The signal words the OK of window f stores into its module, from the
// boxes as they are: LNCV 6 from SigAdrTxt; with `zusatz` (the block
// dialogs, the general entry manager) LNCV 7 "rot" from SigAdr2Txt and
// LNCV 8 "grün" from SigAdr3Txt, none for an empty box.
Signale signalWorte(QWidget* f, bool zusatz, const Signale& vorher) {
    Signale s = vorher;
    auto box = [f](const char* name) { return f->findChild<QLineEdit*>(QLatin1String(name)); };
    if (QLineEdit* e = box("SigAdrTxt")) s[0] = wert(e);
    if (!zusatz) return s;
    const int16_t zus1 = wert(box("SigAdr2Txt")), zus2 = wert(box("SigAdr3Txt"));
    s[1] = zus1 > 0 ? int16_t(zus1 * 10 + ZustandRot) : int16_t(0);
    s[2] = zus2 > 0 ? int16_t(zus2 * 10 + ZustandGruen) : int16_t(0);
    return s;
}

void signaleMerken(Modell& m, P p, const Signale& s) {
    for (int n = SignalErstes; n <= SignalLetztes; ++n)
        m.signalSetzen(p, n, s[size_t(n - SignalErstes)]);
}

// Ends window `name` with OK or as `b` cancels it; true when its OK took
// the values.
bool beenden(const char* name, const Bearbeitung& b) {
    if (b.ok) {
        if (QPushButton* k = knopf(name, "OK_But")) k->click();
        if (!fenster(name)) return true;
    }
    abbrechen(name, b.ok ? Abbruch::Knopf : b.abbruch);
    return false;
}
} // namespace

Bearbeitung Haende::bearbeitung(bool allgemein) {
    Bearbeitung b;
    auto wahl = [this](int grenze) {
        // Mostly left alone; else emptied or set.
        const int r = zahl(4);
        return r < 2 ? -1 : r == 2 ? 0 : 1 + zahl(grenze);
    };
    for (int& s : b.sig)
        s = wahl(2047);
    for (int& f : b.fs)
        f = wahl(30);
    b.lok = wahl(50);
    if (zahl(3) == 0) b.magAdr = zahl(2048);
    if (zahl(3) == 0) b.virtAdr = 3000 + zahl(1000);
    b.ok = zahl(3) != 0;
    if (!b.ok) b.abbruch = Abbruch(zahl(3));
    if (!allgemein) return b;
    b.tab = 1 + zahl(3);
    if (zahl(3) == 0) b.entfernen << 1 + zahl(3);
    for (int i = zahl(3); i > 0; --i) {
        P p;
        if (waehle(module([](const XYZelle& z) {
                       return istEmpfaengerOderSensorElement(
                                  ElementKatalog[size_t(z.ElementIDX)].ElementNr) &&
                              z.ArtNr != 0 && z.SenStat == 0;
                   }),
                   p))
            b.picks.append({1 + zahl(3), {p, muenze()}});
    }
    if (zahl(3) == 0) b.umfahr = zahl(2);
    return b;
}

void Haende::fensterRegeln(Bediener& bed, const Bearbeitung& b) {
    for (const char* n : {"Zid_Bahnhofsgleis", "Zid_Ausfahrm", "Zid_Umfahrgleis", "Zid_Blockstrecke",
                          "Zid_Pendel_Zeit", "Zid_Pendel_Signal", "Zid_Aufenthalt"})
        bed.bei(n, [this, n, b] { bearbeiten(n, b); });
    for (const char* n : {"Zid_Einf_allg", "Zid_Ausf_allg"})
        bed.bei(n, [this, n, b] { allgemeinBearbeiten(n, b); });
    // Any other window the action opens ends as the action says; the station
    // dialog and its track chooser belong to the step that opened them.
    for (const char* n : Fenster)
        if (qstrcmp(n, "Zid_Bahnhof") != 0 && qstrcmp(n, "GleisAusw") != 0)
            bed.bei(n, [n, ok = b.ok, wie = b.abbruch] { schliessen(n, ok, wie); });
}

void Haende::bearbeiten(const char* name, const Bearbeitung& b) {
    QWidget* f = fenster(name);
    if (!f) return;
    const QString n = QLatin1String(name);
    // The module the window was opened for.
    const P modul{AktModulX, AktModulY};
    sigSetzen(f, b);
    if (n == QLatin1String("Zid_Bahnhofsgleis")) {
        for (int i = 0; i < 2; ++i)
            routeBearbeiten(f, QStringLiteral("FSListe(%1)").arg(i), QStringLiteral("LoeschBut(%1)").arg(i),
                            b.fs[i]);
    } else if (n == QLatin1String("Zid_Ausfahrm")) {
        routeBearbeiten(f, QStringLiteral("FSListe"), QStringLiteral("LoeschBut(0)"), b.fs[0]);
    } else if (n == QLatin1String("Zid_Umfahrgleis")) {
        routeBearbeiten(f, QStringLiteral("FSListe"), QStringLiteral("LoeschBut"), b.fs[0]);
        if (b.magAdr >= 0) feld(name, "MagAdrTxt")->setText(QString::number(b.magAdr));
        if (b.virtAdr >= 0) feld(name, "ZIDAdrTxt")->setText(QString::number(b.virtAdr));
    }
    lokBearbeiten(f, QStringLiteral("LokListe"), QStringLiteral("LokListeAendernBut"),
                  QStringLiteral("LokListeLoescheElementBut"), b.lok);
    // What the OK stores, as the window holds it.
    const QStringList l0 = zeilen(liste(f, QStringLiteral("FSListe(0)")));
    const QStringList l1 = zeilen(liste(f, QStringLiteral("FSListe(1)")));
    const QStringList fs = zeilen(liste(f, QStringLiteral("FSListe")));
    const QStringList lok = zeilen(liste(f, QStringLiteral("LokListe")));
    const int16_t mag = wert(f->findChild<QLineEdit*>(QStringLiteral("MagAdrTxt")));
    const int16_t virt = wert(f->findChild<QLineEdit*>(QStringLiteral("ZIDAdrTxt")));
    auto* verk = f->findChild<QCheckBox*>(QStringLiteral("AusfmodChk"));
    const bool verknuepft = verk && verk->isChecked();
    const Signale signale = signalWorte(f, n == QLatin1String("Zid_Blockstrecke"), modell.signal(modul));
    if (!beenden(name, b)) return;
    if (n != QLatin1String("Zid_Umfahrgleis")) signaleMerken(modell, modul, signale);
    if (m_bhf == 0) return;
    MBahnhof& s = modell.bhf[size_t(m_bhf)];
    if (n == QLatin1String("Zid_Bahnhofsgleis")) {
        // A route whose manager the station does not use is not stored.
        if (s.einfB) modell.route(m_bhf, m_gleis, FSSeiteEinfahrt, l0, QStringLiteral("Einfahrt"));
        if (s.ausfB) modell.route(m_bhf, m_gleis, FSSeiteAusfahrt, l1, QStringLiteral("Ausfahrt"));
        modell.lokListe(m_bhf, m_gleis, lok);
    } else if (n == QLatin1String("Zid_Ausfahrm")) {
        s.verk = verknuepft;
        modell.route(m_bhf, BhfUmfIdx, FSSeiteAusfahrt, fs, QStringLiteral("Ausfahr-Sig. auf Halt"));
    } else if (n == QLatin1String("Zid_Umfahrgleis")) {
        modell.route(m_bhf, BhfUmfIdx, FSSeiteEinfahrt, fs, QStringLiteral("Umfahrgleis"));
        modell.lokListe(m_bhf, BhfUmfIdx, lok);
        s.umfMag = mag;
        s.umfVirt = virt;
    }
}

void Haende::allgemeinBearbeiten(const char* name, const Bearbeitung& b) {
    auto* f = qobject_cast<Zid_Manager_allg*>(fenster(name));
    if (!f) return;
    const bool einf = QLatin1String(name) == QLatin1String("Zid_Einf_allg");
    const P m{f->modulX(), f->modulY()};
    for (int k : b.entfernen) {
        f->BhfGlClr_But[k - 1]->click();
        if (const int nr = modell.allgStation(m)) modell.gleisEntfernen(nr, k);
    }
    for (const auto& [k, pick] : b.picks) {
        const auto [p, ja] = pick;
        Antworten::ja() = ja;
        const P vorher{f->BhfGlX[k - 1], f->BhfGlY[k - 1]};
        // A single sensor's input 2 and a controller's block hold no words
        // of their own for a watched track: the pick refuses them and takes
        // nothing, whatever the question's answer.
        const XYZelle& z = XY[size_t(p.x)][size_t(p.y)];
        const bool taugt = z.ArtNr != 0 && !istEingang2Zelle(z) && !istUniversalArtikel(z.ArtNr);
        const bool nimmt = taugt && modell.allgGleisNehmen(m, p, einf, ja);
        // The click comes while the pick waits.
        spaeter([this, p] { zelleKlick(p.x, p.y); });
        f->BhfGl_But[k - 1]->click();
        const P nachher{f->BhfGlX[k - 1], f->BhfGlY[k - 1]};
        if (vorher != p) QCOMPARE(nachher == p, nimmt);
        if (!fenster(name)) return;
    }
    const int i = b.tab - 1;
    routeBearbeiten(f, QStringLiteral("FSListe(%1)").arg(i), QStringLiteral("FsLoesch_But(%1)").arg(i),
                    b.fs[0]);
    if (einf)
        lokBearbeiten(f, QStringLiteral("LokListe(%1)").arg(i),
                      QStringLiteral("LokListeAendern_But(%1)").arg(i),
                      QStringLiteral("LokListeLoesch_But(%1)").arg(i), b.lok);
    else
        routeBearbeiten(f, QStringLiteral("FSListe(10)"), QStringLiteral("FsLoesch_But(10)"), b.fs[1]);
    sigSetzen(f, b);
    if (b.umfahr >= 0 && f->BhfGlTab->isTabEnabled(BhfGleisMax)) f->UmfahrChk->setChecked(b.umfahr == 1);
    if (f->UmfahrChk->isChecked()) {
        if (b.magAdr >= 0 && einf) feld(name, "MagAdrTxt")->setText(QString::number(b.magAdr));
        if (b.virtAdr >= 0)
            feld(name, einf ? "ZIDAdrTxt" : "UmfZIDAdrTxt")->setText(QString::number(b.virtAdr));
    }
    // An exit manager needs its exit order.
    if (!einf && !option(name, "AusfmodOpt(0)")->isChecked() && !option(name, "AusfmodOpt(1)")->isChecked())
        option(name, zahl(2) == 0 ? "AusfmodOpt(0)" : "AusfmodOpt(1)")->click();
    const Signale signale = signalWorte(f, einf, modell.signal(m));
    MAllgemein e;
    e.einfahrt = einf;
    for (int k = 1; k <= BhfGleisMax; ++k) {
        e.gleis[size_t(k)] = P{f->BhfGlX[k - 1], f->BhfGlY[k - 1]};
        e.fs[size_t(k)] = zeilen(f->FSListe[k - 1]);
        if (einf) e.lok[size_t(k)] = zeilen(liste(f, QStringLiteral("LokListe(%1)").arg(k - 1)));
    }
    e.umfahr = f->UmfahrChk->isChecked();
    if (einf) {
        e.umfMag = wert(feld(name, "MagAdrTxt"));
        e.umfVirt = wert(feld(name, "ZIDAdrTxt"));
        e.umfLok = zeilen(liste(f, QStringLiteral("LokListe(%1)").arg(BhfGleisMax)));
    } else {
        e.umfVirt = wert(feld(name, "UmfZIDAdrTxt"));
        e.haltFS = zeilen(f->FSListe[10]);
        e.umfFS = zeilen(f->FSListe[11]);
    }
    if (!beenden(name, b)) return;
    signaleMerken(modell, m, signale);
    modell.allgOK(m, e);
}
