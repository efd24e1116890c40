/*
 * Lets the user pick plan elements with the mouse. Element_waehlen repeats a PlanAuswahl pick
 * until the kind of the chosen cell is accepted or the user cancels. adressePicken runs that loop
 * for the two pickers and maps the chosen cell to one of its addresses according to its element
 * kind. MagArtStatus_Belegung works out which of a cell's three addresses can be chosen and labels
 * each one, and Magadr_Befehl builds a command text from a kind, an address and a colour.
 */
#include "automation/mausauswahl.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "plan/planauswahl.h"

namespace {
void statuszeile(const QString& text) {
    emit notifier().infoText(1, text);
}

bool istAuswahlSignal(int art) {
    return art >= ElementHauptsignal && art <= ElementRangiersignal + 1;
}
bool istSchaltAuswahl(int art) {
    return art >= ElementGleisLetzter && art <= ElementSchaltAuswahlLetzter;
}

// Runs one picker: its loop, then the cell's address that `adresse` names.
std::optional<int> adressePicken(const QString& prompt, const QString& ablehnung, bool (*annehmen)(int),
                                 int (*adresse)(const XYZelle&, int)) {
    PlanAuswahl pick;
    // If the pick is not granted, no loop runs and there is no result.
    if (!pick.angenommen()) return std::nullopt;
    if (!Element_waehlen(pick, prompt, ablehnung, annehmen)) return std::nullopt;
    // MausAuswX and MausAuswY hold the cell that the loop last accepted.
    const int art = Zellen_Elementart(MausAuswX, MausAuswY);
    return adresse(Zelle(MausAuswX, MausAuswY), art);
}
} // namespace

int Zellen_Elementart(int x, int y) {
    const XYZelle& z = Zelle(x, y);
    // An index outside the catalogue counts as an empty cell.
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) return ElementLeer;
    return ElementKatalog[size_t(z.ElementIDX)].ElementNr;
}

bool Element_waehlen(PlanAuswahl& pick, const QString& prompt, const QString& ablehnung,
                     bool (*annehmen)(int art)) {
    // Whatever way the loop ends, the prompt leaves the status line.
    struct Ende {
        bool mitPrompt;
        ~Ende() {
            if (mitPrompt) statuszeile(QString());
        }
    } ende{!prompt.isEmpty()};
    if (!prompt.isEmpty()) statuszeile(prompt);
    // A rejected cell shows the rejection text, offers to cancel, and then puts the prompt back
    // before the next pick.
    while (pick.warten()) {
        if (annehmen(Zellen_Elementart(MausAuswX, MausAuswY))) {
            MausAuswAktiv = false;
            MausAuswFertig = false;
            return true;
        }
        if (!ablehnung.isEmpty()) statuszeile(ablehnung);
        if (pick.abbrechenFragen()) return false;
        if (!prompt.isEmpty()) statuszeile(prompt);
    }
    return false;
}

std::optional<int> Signaladr_Maus_Ausw() {
    FEHLER_ORT("ZidoKonfig : Signaladr_Maus_Ausw");
    return adressePicken(QStringLiteral("Signal auswählen"),
                         QStringLiteral("Signal auswählen: kein Signal!!"), istAuswahlSignal,
                         [](const XYZelle& z, int art) {
                             return int(istSignalPaar(art, ElementRangiersignal) ? z.ADR3 : z.ADR1);
                         });
}

std::optional<int> Magadr2_Maus_Ausw() {
    FEHLER_ORT("ZidoKonfig : Magadr2_Maus_Ausw");
    // Empty texts leave the status line untouched during this picker.
    return adressePicken(QString(), QString(), istSchaltAuswahl, [](const XYZelle& z, int art) {
        if (istSignalPaar(art, ElementVorsignal)) return int(z.ADR2);
        if (istSignalPaar(art, ElementRangiersignal)) return int(z.ADR3);
        return int(z.ADR1);
    });
}

MagArtWahl MagArtStatus_Belegung(const XYZelle& z, int art) {
    // Slot 0 is unused, so n = 1..3 line up with ADR1..ADR3.
    const int adr[4] = {0, z.ADR1, z.ADR2, z.ADR3};
    MagArtWahl w;
    for (int n = 1; n <= 3; ++n)
        w.text[size_t(n)] =
            QStringLiteral("Adresse: ") + (adr[n] > 0 ? QString::number(adr[n]) : QStringLiteral("-"));
    // Which addresses the kind has.
    bool hat[4] = {false, true, false, false};
    const bool signal = istSignalPaar(art, ElementHauptsignal) || istSignalElement(art);
    // For this range the second address is shown even when it is 0, but it is still not
    // selectable.
    if (art >= ElementDKWSteigend && art <= ElementDreiwegRechts) {
        hat[2] = true;
        w.text[2] = QStringLiteral("Adresse: ") + QString::number(adr[2]);
    } else if (art >= ElementEinAdressErster && art <= ElementEinAdressLetzter) {
        w.text[1] = QStringLiteral("Adresse: ") + QString::number(adr[1]);
    } else if (signal) {
        const bool vor = istSignalPaar(art, ElementHauptsignalLangsam) ||
                         istSignalPaar(art, ElementHauptsignalLangsamRangier) ||
                         istSignalPaar(art, ElementVorsignal);
        const bool rangier = istSignalPaar(art, ElementHauptsignalRangier) ||
                             istSignalPaar(art, ElementHauptsignalLangsamRangier) ||
                             istSignalPaar(art, ElementRangiersignal);
        // Shunting and distant signal pairs have no main address.
        hat[1] = !istSignalPaar(art, ElementRangiersignal) && !istSignalPaar(art, ElementVorsignal);
        hat[2] = vor;
        hat[3] = rangier;
        const char* const namen[4] = {"", "Hauptsignal: ", "Vorsignal: ", "Rangiersignal: "};
        for (int n = 1; n <= 3; ++n)
            w.text[size_t(n)] = QString::fromUtf8(namen[n]) + (hat[n] ? QString::number(adr[n]) : QString());
    }
    // An address the element lacks cannot be chosen, whatever its kind says.
    for (int n = 1; n <= 3; ++n) {
        w.aktiv[size_t(n)] = hat[n] && adr[n] > 0;
        // The first selectable address becomes the preselection; with none selectable, gewaehlt
        // stays 0.
        if (w.aktiv[size_t(n)] && w.gewaehlt == 0) w.gewaehlt = n;
    }
    return w;
}

QString Magadr_Befehl(int art, int adresse, bool gruen) {
    QString prefix;
    // For example, a switch kind with address 12 and gruen set gives "W12 grün"; a kind outside
    // both ranges gets no prefix.
    if (art >= ElementMagnetErster && art <= ElementWeicheLetzter)
        prefix = QStringLiteral("W");
    else if (art >= ElementHauptsignal && art <= ElementSignalBereichLetzter)
        prefix = QStringLiteral("S");
    return prefix + QString::number(adresse) + (gruen ? QStringLiteral(" grün") : QStringLiteral(" rot"));
}
