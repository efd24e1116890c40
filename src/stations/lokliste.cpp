/*
 * Loco lists are kept in the entry manager's LNCVs. ablage maps a station slot to its cell, first
 * LNCV and entry count, and decoder_lokliste and texte translate between list texts and codes.
 * Saving, loading and clearing all go through that mapping, for AktBhf and AktGleis or for a given
 * station, each inside abgesichert under its own error name. The editor's globals below are set
 * back by LokListe_Zuruecksetzen.
 */
#include "stations/lokliste.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/helpers.h"
#include "base/zahlen.h"
#include "stations/bhf.h"

// These start values must match the ones LokListe_Zuruecksetzen sets, so both change together.
int LokListeKatAnz = 4;
bool LokListeOhneSender = false;
int LokListeMax = LokListeEmpfaengerMax;
bool LokListeOffen = false;

void LokListe_Zuruecksetzen() {
    LokListeKatAnz = 4;
    LokListeOhneSender = false;
    LokListeMax = LokListeEmpfaengerMax;
    LokListeOffen = false;
}

namespace {
// Where the list of slot `gleis` of station `nr` lies: the cell, the LNCV of
// its first entry and the number of entries. False without entry manager.
struct LokAblage {
    XYZelle* zelle = nullptr;
    int erste = 0;
    int anzahl = 0;
    // Set for a controller; only then does texte read 19999 as trains without transponder.
    bool uni = false;
};

// Receiver track 3 starts at LNCV 42 with 8 entries, and its bypass slot 11 starts at 122 with 6.
// A controller keeps its lists in its main cell, so its track 3 starts at 81 with 9 entries.
bool ablage(int nr, int gleis, LokAblage& a) {
    XYZelle* e = Bhf_EinfZelle(nr);
    if (!e) return false;
    if (istUniversalArtikel(e->ArtNr)) {
        if (gleis < 1 || gleis > BhfUniUmfIdx) wirfIndex();
        a.zelle = Uni_Hauptzelle(*e);
        a.erste = 10 * gleis + 51;
        a.anzahl = LokListeUniMax;
        a.uni = true;
    } else {
        if (gleis < 1 || gleis > BhfUmfIdx) wirfIndex();
        a.zelle = e;
        a.erste = 10 * gleis + 12;
        a.anzahl = gleis == BhfUmfIdx ? LokListeUmfahrMax : LokListeEmpfaengerMax;
    }
    // False as well when Uni_Hauptzelle gives no main cell for a controller.
    return a.zelle != nullptr;
}
} // namespace

int LokListe_Kapazitaet(int Bahnhof, int Gleis) {
    LokAblage a;
    return ablage(Bahnhof, Gleis, a) ? a.anzahl : 0;
}

QString LokListe_LokText(int adresse) {
    return QStringLiteral("Lok ") + QString::number(adresse);
}

QString LokListe_ZugKatText(int k) {
    return k == 0 ? QStringLiteral("alle Züge") : QStringLiteral("Zugkat. ") + QString::number(k);
}

QString LokListe_OhneSenderText() {
    return QStringLiteral("Züge ohne ZIDO/QUENDo");
}

// The tests run in order and a later match overrides an earlier one. "Lok 3" gives 3, "Zugkat. 2"
// gives 20002 and "alle Züge" gives 20000. "Zugkat. 15000" sums to 35000 and is refused as
// overflow.
int16_t decoder_lokliste(const QString& Text) {
    FEHLER_ORT("ZidoKonfig : decoder_lokliste");
    int32_t wert = LokCodeKeine;
    if (Text.contains(QStringLiteral("Lok"))) wert = ZahlInt16(QStringView(Text).mid(3));
    if (Text.contains(QStringLiteral("Zugkat."))) wert = ZahlInt16(QStringView(Text).mid(8)) + LokCodeAlle;
    if (Text.contains(LokListe_ZugKatText(0))) wert = LokCodeAlle;
    if (Text.contains(LokListe_OhneSenderText())) wert = LokCodeOhneSender;
    if (wert > 32767 || wert < -32768) wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
    return int16_t(wert);
}

void LokListe_speichern(const QStringList& Liste) {
    abgesichert(QStringLiteral("ZidoKonfig : LokListe_speichern"), [&] {
        FEHLER_ORT("ZidoKonfig : LokListe_speichern");
        if (!Bhf_EinfZelle(AktBhf)) {
            MsgBox(QStringLiteral("Achtung der Einfahrmanager ist noch nicht definiert!\r"
                                  "  Die Lokliste kann noch nicht gespeichert werden! \r"
                                  " Bitte legen Sie zuerst den Einfahrmanager an und \r"
                                  "           versuchen Sie es dann nochmal. "),
                   vbCritical | vbOKOnly, QStringLiteral("Achtung!"));
            return;
        }
        LokAblage a;
        if (!ablage(AktBhf, AktGleis, a)) return;
        // Every entry is decoded before the first is written.
        std::vector<int16_t> codes;
        // Because of this, a text that overflows stops the save before any LNCV changes. Positions
        // past the end of Liste become 0, and texts beyond the capacity are never decoded.
        for (int i = 0; i < a.anzahl; ++i)
            codes.push_back(i < Liste.size() ? decoder_lokliste(Liste[i]) : LokCodeKeine);
        // The slot holds exactly this list: zeros up to its end.
        for (int i = 0; i < a.anzahl; ++i)
            a.zelle->LNCV[size_t(a.erste + i)] = codes[size_t(i)];
    });
}

namespace {
// Values that match no code, such as 0 or 10000, are dropped, so gaps never show. 19999 becomes a
// text only when uni is set, and 20003 gives "Zugkat. 3".
QStringList texte(const XYZelle& z, int erste, int anzahl, bool uni) {
    QStringList liste;
    for (int i = 0; i < anzahl; ++i) {
        const int16_t v = z.LNCV[size_t(erste + i)];
        if (v >= 1 && v <= LokCodeAdresseMax)
            liste << LokListe_LokText(v);
        else if (uni && v == LokCodeOhneSender)
            liste << LokListe_OhneSenderText();
        else if (v >= LokCodeAlle)
            liste << LokListe_ZugKatText(v - LokCodeAlle);
    }
    return liste;
}
} // namespace

QStringList LokListe_laden() {
    QStringList liste;
    abgesichert(QStringLiteral("ZidoKonfig : LokListe_laden"), [&] {
        FEHLER_ORT("ZidoKonfig : LokListe_laden");
        LokAblage a;
        if (!ablage(AktBhf, AktGleis, a)) return;
        liste = texte(*a.zelle, a.erste, a.anzahl, a.uni);
    });
    return liste;
}

// Applies the receiver layout of ablage straight to the given cell, without looking up a station.
QStringList LokListe_Empfaenger(const XYZelle& e, int Gleis) {
    if (Gleis < 1 || Gleis > BhfUmfIdx) wirfIndex();
    return texte(e, 10 * Gleis + 12, Gleis == BhfUmfIdx ? LokListeUmfahrMax : LokListeEmpfaengerMax, false);
}

void LokListe_clear(int Bahnhof, int Gleis) {
    abgesichert(QStringLiteral("ZidoKonfig : LokListe_clear"), [&] {
        FEHLER_ORT("ZidoKonfig : LokListe_clear");
        const XYZelle* e = Bhf_EinfZelle(Bahnhof);
        // An entry manager the station only links to keeps its lists.
        if (!e || (e->BhfIDX != Bahnhof && Bhf[size_t(Bahnhof)].EinfBenutzen != 1)) return;
        LokAblage a;
        if (!ablage(Bahnhof, Gleis, a)) return;
        for (int i = 0; i < a.anzahl; ++i)
            a.zelle->LNCV[size_t(a.erste + i)] = LokCodeKeine;
    });
}

bool LokListe_hinzufuegen(QStringList& liste, const QString& text, int max) {
    // The duplicate test comes before the size test, so a text already present counts as added
    // with no message, even in a full list.
    if (Vorhanden(liste, text) >= 0) return true;
    if (liste.size() >= max) {
        MsgBox(QStringLiteral("Es können nur %1 Einträge gemacht werden!").arg(max), vbCritical | vbOKOnly,
               QStringLiteral("Achtung!"));
        return false;
    }
    liste << text;
    return true;
}
