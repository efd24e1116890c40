/*
 * Fills two lookup tables indexed by panel element numbers 0..1000, one giving the catalogue
 * element kind for each listed number and one giving the article that number belongs to.
 * Init_OV_Tabellen must run before either table is read, and unlisted numbers stay 0.
 */
#include "files/ovtabellen.h"

#include "base/elementarten.h"

#include <initializer_list>

std::array<int16_t, 1001> OV_ElementNr{};
std::array<int32_t, 1001> OV_ArtNr{};

void Init_OV_Tabellen() {
    // Both tables are cleared first, so calling this again rebuilds the same contents.
    OV_ElementNr.fill(0);
    OV_ArtNr.fill(0);
    auto gleich = [](int von, int bis) {
        for (int i = von; i <= bis; ++i)
            OV_ElementNr[i] = int16_t(i);
    };
    auto setze = [](std::initializer_list<int> nummern, int16_t wert) {
        for (int n : nummern)
            OV_ElementNr[n] = wert;
    };
    gleich(1, 12);
    gleich(14, 20);
    setze({21}, ElementLoeschen);
    setze({51, 52}, 9);
    gleich(101, 110);
    setze({201}, 201);
    setze({202}, 202);
    setze({203}, 203);
    setze({301}, 301);
    setze({302}, 302);
    setze({401, 402, 403}, 9);
    setze({421, 422, 423, 424}, ElementLoeschen);
    // In each block of ten, numbers 3 and 4 map to numbers 1 and 2; for example, 523 becomes 521
    // and 524 becomes 522.
    for (int basis : {500, 510, 520, 530, 540, 550}) {
        OV_ElementNr[basis + 1] = int16_t(basis + 1);
        OV_ElementNr[basis + 2] = int16_t(basis + 2);
        OV_ElementNr[basis + 3] = int16_t(basis + 1);
        OV_ElementNr[basis + 4] = int16_t(basis + 2);
    }
    setze({601, 602, 603, 604, 605, 610, 611, 700, 710, 901, 930}, ElementLoeschen);
    setze({711, 920}, 9);

    for (int n : {201, 202, 203, 301, 302, 401})
        OV_ArtNr[n] = OVArtikel45880;
    for (int n = 101; n <= 110; ++n)
        OV_ArtNr[n] = OVArtikel45880;
    for (int n : {402, 403})
        OV_ArtNr[n] = OVArtikel45890;
    for (int basis : {500, 510, 520, 530, 540, 550})
        for (int k = 1; k <= 4; ++k)
            OV_ArtNr[basis + k] = OVArtikel45890;
}
