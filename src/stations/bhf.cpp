#include "stations/bhf.h"

#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "plan/adressen.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "routes/fsbefehle.h"
#include "stations/lokliste.h"

#include <QHash>
#include <QPoint>

#include <algorithm>

std::array<BhfSatz, BHF_MAX + 1> Bhf;
int16_t Bhf_Anz = 0;
int16_t AktBhf = 0;
int16_t AktGleis = 0;
bool BhfDlgAktiv = false;
std::function<void(bool sichtbar)> ZidBahnhofSichtbarHook;

namespace {
// A cell named by coordinates that are 0 does not exist: no manager, no
// module. Nor does one outside the grid, which only a damaged record names:
// clearing such a record must not index outside the grid.
XYZelle* zelleOderKeine(int x, int y) {
    if (x < 1 || y < 1 || x > XY_MAX || y > XY_MAX) return nullptr;
    return &Zelle(x, y);
}

FSSatz& slot(int nr) {
    if (nr < 0 || nr > FS_MAX) wirfIndex();
    return FS[size_t(nr)];
}

BhfSatz& station(int nr) {
    if (nr < 1 || nr > BHF_MAX) wirfIndex();
    return Bhf[size_t(nr)];
}

size_t gleisIndex(int t) {
    if (t < 1 || t > 13) wirfIndex();
    return size_t(t);
}

const QString Achtung = QStringLiteral("Achtung!");
} // namespace

XYZelle* Bhf_EinfZelle(int nr) {
    if (nr < 1 || nr > BHF_MAX) return nullptr;
    return zelleOderKeine(Bhf[size_t(nr)].EinfX, Bhf[size_t(nr)].EinfY);
}

XYZelle* Bhf_AusfZelle(int nr) {
    if (nr < 1 || nr > BHF_MAX) return nullptr;
    return zelleOderKeine(Bhf[size_t(nr)].AusfX, Bhf[size_t(nr)].AusfY);
}

int Bhf_UmfIdx(int nr) {
    if (nr < 1 || nr > BHF_MAX) return BhfUmfIdx;
    const BhfSatz& b = Bhf[size_t(nr)];
    const XYZelle* m = b.AusfBenutzen == 1   ? Bhf_AusfZelle(nr)
                       : b.EinfBenutzen == 1 ? Bhf_EinfZelle(nr)
                                             : nullptr;
    return m && istUniversalArtikel(m->ArtNr) ? BhfUniUmfIdx : BhfUmfIdx;
}

XYZelle* Uni_Hauptzelle(const XYZelle& block) {
    return zelleOderKeine(block.SenX, block.SenY);
}

// ---------------------------------------------------------------- roles

BhfZellart Bhf_Zellart_von(const XYZelle& z, int x, int y) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) return BhfZellart::Keine;
    const int k = ElementKatalog[size_t(z.ElementIDX)].ElementNr;
    if (istEmpfaengerOderSensorElement(k)) {
        if (istEingang2Zelle(z)) return BhfZellart::Eingang2;
        if (istEingang1Element(k) || z.SenStat == 1) return BhfZellart::Eingang1;
        return BhfZellart::Empfaenger;
    }
    if (istUniBlockElement(k) && istUniversalArtikel(z.ArtNr))
        return z.SenStat == 3 && z.SenX == x && z.SenY == y ? BhfZellart::UniHaupt : BhfZellart::UniNeben;
    return BhfZellart::Keine;
}

BhfZellart Bhf_Zellart(int x, int y) {
    const XYZelle* z = zelleOderKeine(x, y);
    return z ? Bhf_Zellart_von(*z, x, y) : BhfZellart::Keine;
}

BhfZulassung Bhf_Rolle_zulaessig(BhfRolle r, BhfZellart art) {
    using Z = BhfZellart;
    switch (r) {
    case BhfRolle::Manager:
    case BhfRolle::Gleis:
        // A station function runs in a double-sensor module only.
        return art == Z::Empfaenger ? BhfZulassung::Ja : BhfZulassung::Nein;
    case BhfRolle::Beobachtet:
        // The signal commands go into LNCV 7 and 8 of the module: input 2
        // has none of its own.
        return art == Z::Empfaenger || art == Z::Eingang1 ? BhfZulassung::Ja : BhfZulassung::Nein;
    case BhfRolle::UniManager:
        if (art == Z::UniHaupt) return BhfZulassung::Ja;
        return art == Z::UniNeben ? BhfZulassung::Hauptzelle : BhfZulassung::Nein;
    case BhfRolle::UniGleis:
        // Its report address is read from the main cell, whichever block it is.
        return art == Z::UniHaupt || art == Z::UniNeben ? BhfZulassung::Ja : BhfZulassung::Nein;
    }
    return BhfZulassung::Nein;
}

bool Bhf_Rolle_passt(BhfRolle r, int x, int y) {
    return Bhf_Rolle_zulaessig(r, Bhf_Zellart(x, y)) == BhfZulassung::Ja;
}

BhfRolle Bhf_Managerrolle(int x, int y) {
    const BhfZellart a = Bhf_Zellart(x, y);
    const XYZelle* z = zelleOderKeine(x, y);
    const bool uni = a == BhfZellart::UniHaupt || a == BhfZellart::UniNeben ||
                     (z && z->ElementIDX >= 0 && z->ElementIDX <= KATALOG_MAX &&
                      istUniBlockElement(ElementKatalog[size_t(z->ElementIDX)].ElementNr));
    return uni ? BhfRolle::UniManager : BhfRolle::Manager;
}

bool Bhf_Rolle_gilt(int nr, int x, int y) {
    if (nr < 1 || nr > BHF_MAX || Bhf[size_t(nr)].Name.isEmpty()) return false;
    const BhfSatz& b = Bhf[size_t(nr)];
    if ((b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y))
        if (Bhf_Rolle_passt(Bhf_Managerrolle(x, y), x, y)) return true;
    for (size_t t = 1; t < b.GleisX.size(); ++t)
        if (b.GleisX[t] == x && b.GleisY[t] == y) return Bhf_Rolle_passt(Bhf_Gleisrolle(nr), x, y);
    return false;
}

QStringList Bhf_Wortkonflikte(int nr) {
    QStringList l;
    if (nr < 1 || nr > BHF_MAX || Bhf[size_t(nr)].Name.isEmpty()) return l;
    // The signal commands a receiver station's entry manager writes into its
    // tracks' LNCV 7 and 8 meet a manager's own values there.
    const auto gibtSignale = [](const BhfSatz& b) {
        const XYZelle* e = b.EinfBenutzen == 1 ? zelleOderKeine(b.EinfX, b.EinfY) : nullptr;
        return e && !istUniversalArtikel(e->ArtNr);
    };
    const auto manager = [](const BhfSatz& b, int x, int y) {
        return (b.EinfBenutzen == 1 && b.EinfX == x && b.EinfY == y) ||
               (b.AusfBenutzen == 1 && b.AusfX == x && b.AusfY == y);
    };
    const auto gleis = [](const BhfSatz& b, int x, int y) {
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (b.GleisX[size_t(t)] == x && b.GleisY[size_t(t)] == y) return true;
        return false;
    };
    const auto melden = [&l](int x, int y, int m, int g) {
        l << QStringLiteral("Das Modul in Spalte %1 Zeile %2 ist Manager des Bahnhofs %3 und Gleis des "
                            "Bahnhofs %4; beide schreiben in seine LNCV 7 und 8, es gilt der Bahnhof %5.")
                 .arg(x)
                 .arg(y)
                 .arg(m)
                 .arg(g)
                 .arg(std::max(m, g));
    };
    const BhfSatz& b = Bhf[size_t(nr)];
    for (int s = 1; s <= BHF_MAX; ++s) {
        const BhfSatz& o = Bhf[size_t(s)];
        if (s == nr || o.Name.isEmpty()) continue;
        for (const auto& [x, y] : {std::pair{b.EinfX, b.EinfY}, std::pair{b.AusfX, b.AusfY}})
            if (x >= 1 && y >= 1 && manager(b, x, y) && gibtSignale(o) && gleis(o, x, y)) melden(x, y, nr, s);
        if (!gibtSignale(b)) continue;
        for (int t = 1; t <= BhfGleisMax; ++t) {
            const int x = b.GleisX[size_t(t)], y = b.GleisY[size_t(t)];
            if (x >= 1 && y >= 1 && manager(o, x, y)) melden(x, y, s, nr);
        }
    }
    l.removeDuplicates();
    return l;
}

bool Bhf_Einfahrmanager_ist(int x, int y) {
    const XYZelle* z = zelleOderKeine(x, y);
    return z && Bhf_Rolle_passt(BhfRolle::Manager, x, y) &&
           (z->BETR == FktBhfEinfahrModul || z->BETR == FktEinfahrAllg);
}

namespace {
// A role a station gives a receiver cell that sets the module's function.
struct Anspruch {
    int nr;
    int rolle; // 1 entry manager, 2 exit manager, 10 + t track t
};

// A receiver station's own manager on side `benutzt`: the station uses it,
// or the cell says it belongs there. The linked entry manager of an exit
// manager's station is another station's.
bool eigenerManager(int nr, int x, int y, int16_t benutzt) {
    const XYZelle* z = zelleOderKeine(x, y);
    return z && !istUniversalArtikel(z->ArtNr) && (benutzt == 1 || z->BhfIDX == nr);
}

// The cell's own record gives it role `a`.
bool traegt(const XYZelle& z, const Anspruch& a) {
    if (z.BhfIDX != a.nr) return false;
    if (a.rolle == 1) return z.BETR == FktBhfEinfahrModul || z.BETR == FktEinfahrAllg;
    if (a.rolle == 2) return z.BETR == FktBhfAusfahrModul || z.BETR == FktAusfahrAllg;
    return z.BETR == FktBhfGleisModul && z.GleisIDX == a.rolle - 10;
}

QString rollenText(const Anspruch& a, int x, int y) {
    const QString als = a.rolle == 1   ? QStringLiteral("Einfahrmanager")
                        : a.rolle == 2 ? QStringLiteral("Ausfahrmanager")
                                       : QStringLiteral("Gleis %1").arg(a.rolle - 10);
    return QStringLiteral("der Bahnhof %1 als %2 die Zelle (%3, %4)").arg(a.nr).arg(als).arg(x).arg(y);
}

// Station a.nr no longer names its cell for the role; the cell keeps what it
// holds (another role's words among them).
void rolleAbgeben(const Anspruch& a) {
    BhfSatz& b = Bhf[size_t(a.nr)];
    if (a.rolle <= 2) {
        // An exit manager's station names its linked entry manager only
        // for the link.
        if (a.rolle == 2 && b.VerkEinf == 1 && b.EinfBenutzen != 1) b.EinfX = b.EinfY = 0;
        (a.rolle == 1 ? b.EinfX : b.AusfX) = 0;
        (a.rolle == 1 ? b.EinfY : b.AusfY) = 0;
        (a.rolle == 1 ? b.EinfBenutzen : b.AusfBenutzen) = 0;
        // The link and the bypass go with the manager.
        b.VerkEinf = b.UmfBenutzen = 0;
        b.UmfMagAdr = b.UmfVirtAdr = 0;
        return;
    }
    const size_t t = size_t(a.rolle - 10);
    LokListe_clear(a.nr, int(t));
    for (int16_t* fs : {&b.EinfFS[t], &b.AusfFS[t]}) {
        Clear_FS(*fs);
        *fs = 0;
    }
    b.GleisX[t] = b.GleisY[t] = 0;
    if (b.GleisAnz >= 1) --b.GleisAnz;
}
} // namespace

QStringList Bhf_Doppelrollen_aufloesen(QStringList& geloescht) {
    QStringList l;
    // The roles of every receiver cell that sets its function, in the
    // table's order; a general manager's watched tracks set none.
    QHash<QPoint, QList<Anspruch>> ansprueche;
    QList<QPoint> zellen;
    const auto anspruch = [&](int nr, int rolle, int x, int y) {
        const QPoint p(x, y);
        if (!ansprueche.contains(p)) zellen << p;
        ansprueche[p] << Anspruch{nr, rolle};
    };
    std::array<bool, BHF_MAX + 1> betroffen{};
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = Bhf[size_t(nr)];
        if (b.Name.isEmpty() || Bhf_Gleisrolle(nr) == BhfRolle::UniGleis) continue;
        const bool einf = eigenerManager(nr, b.EinfX, b.EinfY, b.EinfBenutzen);
        const bool ausf = eigenerManager(nr, b.AusfX, b.AusfY, b.AusfBenutzen);
        if (einf) anspruch(nr, 1, b.EinfX, b.EinfY);
        if (ausf) anspruch(nr, 2, b.AusfX, b.AusfY);
        for (int t = 1; t <= BhfUniUmfIdx; ++t) {
            const int x = b.GleisX[size_t(t)], y = b.GleisY[size_t(t)];
            if (x < 1 || y < 1) continue;
            if (b.GleisAnz != -1) {
                anspruch(nr, 10 + t, x, y);
            } else if ((einf && x == b.EinfX && y == b.EinfY) || (ausf && x == b.AusfX && y == b.AusfY)) {
                // A manager watching itself would write the track's signal
                // commands over its own values.
                const Anspruch a{nr, 10 + t};
                l << rollenText(a, x, y);
                rolleAbgeben(a);
                betroffen[size_t(nr)] = true;
            }
        }
    }
    for (const QPoint& p : std::as_const(zellen)) {
        const QList<Anspruch>& a = ansprueche[p];
        if (a.size() < 2) continue;
        const XYZelle& z = Zelle(p.x(), p.y());
        qsizetype bleibt = 0;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (traegt(z, a[i])) {
                bleibt = i;
                break;
            }
        betroffen[size_t(a[bleibt].nr)] = true;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (i == bleibt) continue;
            l << rollenText(a[i], p.x(), p.y());
            rolleAbgeben(a[i]);
            betroffen[size_t(a[i].nr)] = true;
        }
    }
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = Bhf[size_t(nr)];
        if (!betroffen[size_t(nr)] || b.Name.isEmpty()) continue;
        if (b.GleisAnz == -1 && b.EinfX == 0 && b.AusfX == 0) {
            Clr_Bhf(nr);
            geloescht << QString::number(nr);
        } else {
            Set_bhf(nr);
        }
    }
    return l;
}

QStringList Bhf_Stationsmarken_pruefen() {
    QStringList l;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            const XYZelle& z = XY[size_t(x)][size_t(y)];
            if (z.BhfIDX == 0 || istUniversalArtikel(z.ArtNr) || Bhf_Rolle_gilt(z.BhfIDX, x, y)) continue;
            l << QStringLiteral("die Zelle (%1, %2) für den Bahnhof %3").arg(x).arg(y).arg(z.BhfIDX);
            Bhf_Rolle_pruefen(x, y);
        }
    return l;
}

BhfRolle Bhf_Gleisrolle(int nr) {
    if (nr < 1 || nr > BHF_MAX) return BhfRolle::Gleis;
    const BhfSatz& b = Bhf[size_t(nr)];
    for (const XYZelle* m : {Bhf_EinfZelle(nr), Bhf_AusfZelle(nr)})
        if (m && istUniversalArtikel(m->ArtNr)) return BhfRolle::UniGleis;
    return b.GleisAnz == -1 ? BhfRolle::Beobachtet : BhfRolle::Gleis;
}

// ---------------------------------------------------------------- route slots

void FSNeu(int Bahnhof, int Gleis, int16_t& FSNr, int Seite) {
    abgesichert(QStringLiteral("ZidoKonfig : FSNeu"), [&] {
        FEHLER_ORT("ZidoKonfig : FSNeu");
        if (FSNr != 0) {
            if (Seite == FSSeiteKeine)
                MsgBox(QStringLiteral("Fehler in der Bahnhofsverwaltung"), vbOKOnly,
                       QStringLiteral("Fehler"));
            return;
        }
        for (int i = 1; i <= FS_MAX; ++i) {
            const FSSatz& f = FS[size_t(i)];
            if (f.BhfNr == Bahnhof && f.GleisNr == Gleis && f.Seite == Seite) {
                FSNr = int16_t(i);
                return;
            }
        }
        for (int i = 1; i <= FS_MAX; ++i) {
            FSSatz& f = FS[size_t(i)];
            if (f.BhfNr != 0) continue;
            FS_Slot_abgeloest(i);
            f.BhfNr = int16_t(Bahnhof);
            f.GleisNr = int16_t(Gleis);
            f.Seite = int16_t(Seite);
            f.OVMarke = 0;
            FSNr = int16_t(i);
            return;
        }
        MsgBox(QStringLiteral("Kein Speicherplatz für eine Fahrstraße vorhanden!"), vbCritical | vbOKOnly,
               Achtung);
    });
}

void FS_speichern(const QStringList& Liste, int16_t& FSNr, int Seite, const QString& Text, int UmfIdx) {
    abgesichert(QStringLiteral("ZidoKonfig : FS_speichern"), [&] {
        FEHLER_ORT("ZidoKonfig : FS_speichern");
        if (FSNr == 0) {
            const BhfSatz& b = station(AktBhf);
            const size_t g = gleisIndex(AktGleis);
            if (AktGleis < UmfIdx) {
                if (b.GleisX[g] != 0 && b.GleisY[g] != 0) {
                    FSNeu(AktBhf, AktGleis, FSNr, Seite);
                    if (FSNr != 0)
                        slot(FSNr).Name = b.Name + QStringLiteral(" - Gleis ") + QString::number(AktGleis) +
                                          (Text.isEmpty() ? QString() : QStringLiteral(" ") + Text);
                }
            } else {
                FSNeu(AktBhf, AktGleis, FSNr, Seite);
                if (FSNr != 0) slot(FSNr).Name = b.Name + QStringLiteral(" - ") + Text;
            }
        }
        // Slot 0 stands for "no route": lines without a slot are dropped.
        if (FSNr == 0) return;
        FSSatz& f = slot(FSNr);
        if (!Liste.isEmpty() && UmfIdx == BhfUniUmfIdx) f.Quelle = FSQuelleUniversal;
        // The slot holds exactly this list: nothing of a longer one stays behind it.
        for (int i = 0; i <= FS_BEFEHLE_MAX; ++i)
            f.MagBfl[size_t(i)] = i < Liste.size() ? Liste[i] : QString();
        if (Liste.size() > FS_BEFEHLE_MAX + 1) wirfIndex();
    });
}

QStringList FS_laden(int FSNr) {
    QStringList liste;
    abgesichert(QStringLiteral("ZidoKonfig : FS_laden"), [&] {
        FEHLER_ORT("ZidoKonfig : FS_laden");
        if (FSNr == 0) return;
        liste = FS_Befehle(slot(FSNr));
    });
    return liste;
}

bool FS_Befehle_speichern(int FSNr, const QStringList& Liste) {
    bool gespeichert = false;
    // The current station and track are the hidden arguments of FS_speichern
    // only for this call: whoever set them before keeps them.
    struct Zurueck {
        int16_t bhf = AktBhf, gleis = AktGleis;
        ~Zurueck() {
            AktBhf = bhf;
            AktGleis = gleis;
        }
    } zurueck;
    abgesichert(QStringLiteral("ZidoKonfig : FS_Befehle_speichern"), [&] {
        FEHLER_ORT("ZidoKonfig : FS_Befehle_speichern");
        if (FSNr < 1 || FSNr > FS_MAX || FS[size_t(FSNr)].BhfNr == 0) return;
        const FSSatz& f = FS[size_t(FSNr)];
        const int umfIdx = Bhf_UmfIdx(f.BhfNr);
        AktBhf = f.BhfNr;
        AktGleis = f.GleisNr;
        int16_t nr = int16_t(FSNr);
        FS_speichern(Liste, nr, f.Seite, QString(), umfIdx);
        gespeichert = true;
        // A controller's route words are its lines.
        Bhf_alle_schreiben();
    });
    return gespeichert;
}

void Clear_FS(int FSNr) {
    abgesichert(QStringLiteral("ZidoKonfig : Clear_FS"), [&] {
        FEHLER_ORT("ZidoKonfig : Clear_FS");
        // Slot 0 is never filled, and a number outside the table (a damaged
        // record) names no slot: there is nothing to free.
        if (FSNr < 1 || FSNr > FS_MAX) return;
        slot(FSNr) = FSSatz{};
        FS_Slot_abgeloest(FSNr);
    });
}

// ---------------------------------------------------------------- the table

void Bhf_alle_loeschen() {
    for (int i = 1; i <= BHF_MAX; ++i)
        Clr_Bhf(i);
    Bhf_Anz = 0;
}

void Bhf_Zuruecksetzen() {
    Bhf_Worte_vergessen();
    for (auto& b : Bhf)
        b = BhfSatz{};
    Bhf_Anz = 0;
    AktBhf = AktGleis = 0;
    BhfDlgAktiv = false;
}

bool Bhf_fuehrt_Zelle(int nr, int x, int y) {
    if (nr < 1 || nr > BHF_MAX) return false;
    const BhfSatz& b = Bhf[size_t(nr)];
    if (b.Name.isEmpty()) return false;
    if ((b.EinfX == x && b.EinfY == y) || (b.AusfX == x && b.AusfY == y)) return true;
    for (size_t t = 1; t < b.GleisX.size(); ++t)
        if (b.GleisX[t] == x && b.GleisY[t] == y) return true;
    return false;
}

void Bhf_Zelle_entfernen(int x, int y, bool zuruecksetzen) {
    abgesichert(QStringLiteral("ZidoKonfig : Bhf_Zelle_entfernen"), [&] {
        FEHLER_ORT("ZidoKonfig : Bhf_Zelle_entfernen");
        XYZelle& z = Zelle(x, y);
        bool verlassen = false;
        for (int nr = 1; nr <= BHF_MAX; ++nr) {
            const BhfSatz& b = Bhf[size_t(nr)];
            if (b.Name.isEmpty()) continue;
            const bool einf = b.EinfX == x && b.EinfY == y;
            const bool ausf = b.AusfX == x && b.AusfY == y;
            verlassen = verlassen || Bhf_fuehrt_Zelle(nr, x, y);
            // A general manager and a controller own the station they built:
            // it goes with them.
            const bool eigen = z.BhfIDX == nr && (z.BETR == FktEinfahrAllg || z.BETR == FktAusfahrAllg ||
                                                  istUniversalArtikel(z.ArtNr));
            if ((einf || ausf) && eigen) {
                Clr_Bhf(nr);
                continue;
            }
            if (einf) Clear_Bhf_Einfahr(nr);
            if (ausf) Clear_Bhf_Ausfahr(nr);
            // A reset module that a manager's station only watches stays its
            // track: the station does not own it.
            if (zuruecksetzen && b.GleisAnz == -1 && !istUniversalArtikel(z.ArtNr)) continue;
            for (int t = 1; t <= BhfUniUmfIdx; ++t)
                if (b.GleisX[size_t(t)] == x && b.GleisY[size_t(t)] == y) Clr_Bhf_Gleis(nr, t);
        }
        // Whatever station number is left names no station that lists the cell.
        if (z.BETR == FktUniEinfBhf) z.BETR = FktUniBlock;
        z.BhfIDX = 0;
        // A controller block's GleisIDX is its track input, not a station track.
        if (!istUniversalArtikel(z.ArtNr)) z.GleisIDX = 0;
        // What the stations took back may be what another station's words
        // are made of (a manager's values it wrote as a track of this one):
        // every station follows.
        if (verlassen) Bhf_alle_schreiben();
    });
}

void Bhf_Modul_geaendert(int x, int y) {
    // Every writer of a module's values passes here: a single sensor's
    // input 2 takes its module's addresses from input 1 before the stations
    // read them.
    Eingang2_nachfuehren(x, y);
    // Which stations read a cell is not only which name it: a linked entry
    // manager, a controller's report address for a block of another cell.
    // Every station follows: each computes all its words, which costs little
    // and misses none, and writes only those whose computation changed.
    Bhf_alle_schreiben();
}

void Bhf_Rolle_pruefen(int x, int y) {
    abgesichert(QStringLiteral("ZidoKonfig : Bhf_Rolle_pruefen"), [&] {
        FEHLER_ORT("ZidoKonfig : Bhf_Rolle_pruefen");
        XYZelle& z = Zelle(x, y);
        // The role stays where its station names the cell for it and the
        // cell may hold it.
        const bool genannt = z.BhfIDX != 0 && Bhf_Rolle_gilt(z.BhfIDX, x, y);
        if (!istUniversalArtikel(z.ArtNr)) {
            if (z.BETR >= FktBhfEinfahrModul && z.BETR <= FktAusfahrAllg && !genannt) {
                Modul_frisch(x, y);
            } else if (!genannt) {
                z.BhfIDX = 0;
                z.GleisIDX = 0;
            }
            // A module without function that no station watches holds no
            // station's signal commands.
            bool beobachtet = false;
            for (int nr = 1; nr <= BHF_MAX && !beobachtet; ++nr)
                beobachtet = Bhf_fuehrt_Zelle(nr, x, y);
            if (z.BETR == FktKeine && !beobachtet)
                z.LNCV[LNCV_ZusSchaltfkt1] = z.LNCV[LNCV_ZusSchaltfkt2] = 0;
            return;
        }
        // A block that carried its controller's station as that station's
        // manager, while the station names another block of the controller
        // for it (the main role moved on), comes back without the manager's
        // mode: the controller runs one manager.
        const int eigen = z.SenX >= 1 && z.SenY >= 1 ? Bhf_von_Manager(z.SenX, z.SenY) : 0;
        if (!genannt && eigen != 0 && z.BhfIDX == eigen && z.BETR >= FktUniEinfBlock && z.BETR <= FktUniAusf)
            z.BETR = FktUniBlock;
        if (!genannt) z.BhfIDX = 0;
        // The controller's main cell holds the manager's words only for a
        // station that names it as its manager.
        const bool haupt = z.SenStat == 3 && z.SenX == x && z.SenY == y;
        if (haupt && Bhf_von_Manager(x, y) == 0)
            for (int n = 50; n <= 459; ++n)
                z.LNCV[size_t(n)] = 0;
        // A manager mode needs the controller's station; the mark of an entry
        // manager needs the station that lists the block.
        const bool managt = z.SenX >= 1 && z.SenY >= 1 && Bhf_von_Manager(z.SenX, z.SenY) != 0;
        const bool markiert = z.BETR == FktUniEinfBhf && z.BhfIDX != 0;
        if (z.BETR >= FktUniEinfBlock && z.BETR <= FktUniAusf && !managt && !markiert) z.BETR = FktUniBlock;
        SetzeText(x, y);
    });
}

// ---------------------------------------------------------------- rebuild

namespace {
// The first cell (columns outside, rows inside) whose module address is
// `adr` and that may take the role (`passt`); a single sensor is found
// through its input 1. The cell (ohneX, ohneY) is passed over: a module is
// never its own link.
bool modulSuchen(int16_t adr, bool (*passt)(int x, int y), int& fx, int& fy, int ohneX = 0, int ohneY = 0) {
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            if (const XYZelle& z = XY[size_t(x)][size_t(y)];
                !(x == ohneX && y == ohneY) && z.LNCV[0] == adr && !istEingang2Zelle(z) && passt(x, y)) {
                fx = x;
                fy = y;
                return true;
            }
    return false;
}

// A route slot of the station being rebuilt, named; 0 when the table is full.
int16_t neueFS(int gleis, int seite, const QString& name) {
    int16_t nr = 0;
    FSNeu(AktBhf, gleis, nr, seite);
    if (nr != 0) FS[size_t(nr)].Name = name;
    return nr;
}

// Route nr of the station being rebuilt takes the trigger `v` its manager
// holds for it, with the source that trigger names.
void ausloesenUebernehmen(int16_t nr, int16_t v) {
    if (nr == 0 || v == 0) return;
    FSSatz& f = FS[size_t(nr)];
    f.Ausloesen = v;
    if (istVL1Ausloesen(v)) {
        f.Quelle = FSQuelleVL1;
        f.VLFSNr = int16_t(VL1_FSNr(v));
    } else if (Ausloesen_Code(v) == AusloesenBelegt) {
        f.Quelle = FSQuelleVL2;
    }
}
} // namespace

void Make_bhf(int x, int y) {
    abgesichert(QStringLiteral("ZidoKonfig : Make_bhf"), [&] {
        FEHLER_ORT("ZidoKonfig : Make_bhf");
        XYZelle& c = Zelle(x, y);
        const bool einfahrt = c.BETR == FktEinfahrAllg;
        if (c.BhfIDX != 0 || (!einfahrt && c.BETR != FktAusfahrAllg)) return;
        if (!Bhf_Rolle_passt(BhfRolle::Manager, x, y)) return;
        int frei = 0;
        for (int i = 1; i <= BHF_MAX && !frei; ++i)
            if (Bhf[size_t(i)].Name.isEmpty()) frei = i;
        if (!frei) {
            MsgBox(QStringLiteral("                  Max. Anzahl an Bahnhöfen erreicht!\r"
                                  "Modul kann nicht mehr in die Bahnhofsverwaltung übernommen werden!"),
                   vbCritical | vbOKOnly, Achtung);
            return;
        }
        AktBhf = int16_t(frei);
        BhfSatz& b = Bhf[size_t(frei)];
        // Nothing of the station that had the record before carries over.
        b = BhfSatz{};
        b.Name = QStringLiteral("%1 %2 - %3")
                     .arg(einfahrt ? QStringLiteral("Einfahrmanager") : QStringLiteral("Ausfahrmanager"))
                     .arg(x)
                     .arg(y);
        b.GleisAnz = -1;
        ++Bhf_Anz;
        c.BhfIDX = int16_t(frei);
        const int seite = einfahrt ? FSSeiteEinfahrt : FSSeiteAusfahrt;
        if (einfahrt) {
            b.Typ = 1;
            b.EinfX = int16_t(x);
            b.EinfY = int16_t(y);
            b.EinfBenutzen = 1;
        } else {
            b.Typ = 2;
            b.AusfX = int16_t(x);
            b.AusfY = int16_t(y);
            b.AusfBenutzen = 1;
        }
        for (int k = 1; k <= BhfGleisMax; ++k) {
            AktGleis = int16_t(k);
            const size_t t = size_t(k);
            const int16_t adr = c.LNCV[size_t(10 * k + 10)];
            if (adr == 0) {
                b.GleisX[t] = b.GleisY[t] = b.EinfFS[t] = b.AusfFS[t] = 0;
                continue;
            }
            int gx = 0, gy = 0;
            const auto beobachtbar = [](int mx, int my) {
                return Bhf_Rolle_passt(BhfRolle::Beobachtet, mx, my);
            };
            if (!modulSuchen(adr, beobachtbar, gx, gy)) continue;
            // The manager is no track of its own station, as at the pick: it
            // would write the track's signal commands over its own values.
            if (gx == x && gy == y) continue;
            b.GleisX[t] = int16_t(gx);
            b.GleisY[t] = int16_t(gy);
            const int16_t nr = neueFS(k, seite, b.Name + QStringLiteral(" - Gleis ") + QString::number(k));
            (einfahrt ? b.EinfFS : b.AusfFS)[t] = nr;
            ausloesenUebernehmen(nr, c.LNCV[size_t(10 * k + 11)]);
        }
        // The station is written into its manager at once (the words follow
        // their station): what the module holds of the bypass and of the
        // HALT route becomes the station's, or that writing would put other
        // values into the cell than were read, and "Programmieren" into
        // the module.
        if (einfahrt) {
            if (c.LNCV[120] != 0) {
                b.UmfBenutzen = 1;
                b.UmfMagAdr = c.LNCV[LNCV_Umfahr];
                b.UmfVirtAdr = c.LNCV[120];
            }
            return;
        }
        AktGleis = BhfUmfIdx;
        if (c.LNCV[120] != 0) {
            b.UmfBenutzen = 1;
            b.UmfVirtAdr = c.LNCV[120];
            b.EinfFS[BhfUmfIdx] =
                neueFS(BhfUmfIdx, FSSeiteEinfahrt, b.Name + QStringLiteral(" - Umfahrgleis"));
            ausloesenUebernehmen(b.EinfFS[BhfUmfIdx], c.LNCV[121]);
        }
        b.AusfFS[BhfUmfIdx] =
            neueFS(BhfUmfIdx, FSSeiteAusfahrt, b.Name + QStringLiteral(" - Ausfahr-Sig. auf Halt"));
        ausloesenUebernehmen(b.AusfFS[BhfUmfIdx], c.LNCV[LNCV_ZusSchaltfkt1]);
        int ex = 0, ey = 0;
        // The link names an entry manager: a module with that address in
        // another role (a watched track, a plain receiver) is none.
        const int16_t verk = c.LNCV[LNCV_Umfahr];
        if (verk != 0 && modulSuchen(verk, Bhf_Einfahrmanager_ist, ex, ey, x, y)) {
            b.VerkEinf = 1;
            b.EinfX = int16_t(ex);
            b.EinfY = int16_t(ey);
        } else if (verk != 0 &&
                   modulSuchen(
                       verk, [](int mx, int my) { return Zelle(mx, my).ArtNr != 0; }, ex, ey, x, y)) {
            MsgBox(
                QStringLiteral("Das Modul in Spalte %1 Zeile %2 ist mit der Adresse %3 verknüpft; das Modul "
                               "mit dieser Adresse (Spalte %4 Zeile %5) ist kein Einfahrmanager.\r"
                               "Die Verknüpfung wurde nicht übernommen.")
                    .arg(x)
                    .arg(y)
                    .arg(Int_to_Unsig(verk))
                    .arg(ex)
                    .arg(ey),
                vbExclamation | vbOKOnly, Achtung);
        }
    });
}
