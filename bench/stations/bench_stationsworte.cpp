// Figures of the station words on the largest station table: 20 stations,
// each with an entry and an exit manager and 10 tracks with an entry route,
// the first four also with an exit route (the route table holds 300). Prints what a value typed into a module
// costs (every station follows it and writes only the words made of it), what the whole writing of every
// station costs (the route manager's OK), and what the load's taking up of the stations' words costs; median
// and longest of each. A value typed in the LNCV table runs the first at every key, so it should stay far
// below a keystroke's time; beside the whole writing it shows what comparing each word with the one computed
// before adds.

#include "../../tests/stations/bhffixture.h"
#include "../messung.h"
#include "stations/bhf.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
constexpr int Stationen = BHF_MAX;
constexpr int Gleise = 10;

// Station n in column block n: entry manager, exit manager, tracks below.
void aufbauen() {
    loadTestCatalogueAndNewPlan();
    DimensionenX = 99;
    DimensionenY = 99;
    neues_pult_setzen();
    int adresse = 1;
    for (int n = 1; n <= Stationen; ++n) {
        const int x = 4 * n;
        BhfSatz& b = bahnhof(n, qPrintable(QStringLiteral("Bahnhof %1").arg(n)));
        XYZelle& e = empfaenger(x, 1, adresse++, 4);
        e.LNCV[6] = int16_t(n);
        e.LNCV[7] = int16_t(400 + n);
        empfaenger(x + 1, 1, adresse++, 5).LNCV[2] = 9;
        einfahrmanager(n, x, 1);
        ausfahrmanager(n, x + 1, 1);
        b.VerkEinf = 1;
        for (int t = 1; t <= Gleise; ++t) {
            empfaenger(x, 1 + t, adresse++, 6);
            gleis(n, t, x, 1 + t);
            route(n, t, 1, {QStringLiteral("W%1 rot").arg(10 * n + t)});
            if (t <= 4)
                route(n, t, 2,
                      {QStringLiteral("W%1 grün").arg(10 * n + t), QStringLiteral("S%1 grün").arg(n)});
        }
    }
}

void zeile(const char* was, const Messung& m) {
    std::printf("%-52s Median %8.3f ms, längste %8.3f ms\n", was, m.median, m.max);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    aufbauen();
    for (int n = 1; n <= Stationen; ++n)
        Set_bhf(n);
    constexpr int Laeufe = 200;
    // A track module's address typed anew, key by key: 1, 12, 123, back.
    XYZelle& g = XY[8][3];
    const int16_t alt = g.LNCV[0];
    const Messung folge = messen(Laeufe, [&](int i) {
        g.LNCV[0] = i % 2 ? int16_t(900 + i % 7) : alt;
        Bhf_Modul_geaendert(8, 3);
    });
    g.LNCV[0] = alt;
    Bhf_Modul_geaendert(8, 3);
    const Messung ganz = messen(Laeufe / 4, [](int) {
        for (int n = 1; n <= Stationen; ++n)
            Set_bhf(n);
    });
    const Messung laden = messen(Laeufe / 4, [](int) {
        Bhf_Worte_vergessen();
        Bhf_Worte_aufnehmen();
    });
    std::printf("%d Bahnhöfe mit je %d Gleisen\n", Stationen, Gleise);
    zeile("Ein Wert getippt (alle Bahnhöfe folgen):", folge);
    zeile("Alle Bahnhöfe ganz geschrieben:", ganz);
    zeile("Beim Laden aufgenommen:", laden);
    std::printf("Faktor getippt zu ganz geschrieben: %.2f\n", folge.median / ganz.median);
    return 0;
}
