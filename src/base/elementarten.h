#pragma once
// Element kinds (`ElementNr` of a catalogue entry) and module article
// numbers (`ArtNr` of a plan cell), with the groups the program tells apart.
// A kind or an article is compared through these names only, so that every
// group is defined in one place.

#include <cstdint>

// ---- Element kinds --------------------------------------------------------

// Tools of the palette: picked to work on the plan, never placed into a cell.
constexpr int ElementLoeschen = -99; // the delete tool
constexpr int ElementAuswahl = -1;   // the selection tool
// The empty cell ("Leer").
constexpr int ElementLeer = 0;

// Kinds 1 up to this one are track pieces: no addresses, no LNCVs.
constexpr int ElementGleisLetzter = 100;

// The range of switchable accessories and signals, which carry addresses
// ADR1 to ADR3 and no LNCVs.
constexpr int ElementMagnetErster = 101;
constexpr int ElementMagnetLetzter = 599;

// Turnouts and uncoupling tracks with one address.
constexpr int ElementEinAdressErster = 101;
constexpr int ElementEinAdressLetzter = 110;
// Turnouts with two addresses.
constexpr int ElementDKWSteigend = 201;
constexpr int ElementDKWFallend = 202;
constexpr int ElementEKW = 203;
constexpr int ElementDreiwegLinks = 301;
constexpr int ElementDreiwegRechts = 302;
// Signals come in pairs: the kind named here runs to the right, the next
// one up is the same signal running to the left.
constexpr int ElementHauptsignal = 501;
constexpr int ElementHauptsignalLangsam = 511;
constexpr int ElementHauptsignalRangier = 521;
constexpr int ElementHauptsignalLangsamRangier = 531;
constexpr int ElementRangiersignal = 541;
constexpr int ElementVorsignal = 551;

// What the plan picks of the automation dialogs take and how a route
// command names the element: turnouts up to 398 ("W"), signals from 501 on
// ("S") up to 598; the pick of an extra switching function's address takes
// kinds up to 560.
constexpr int ElementWeicheLetzter = 398;
constexpr int ElementSignalBereichLetzter = 598;
constexpr int ElementSchaltAuswahlLetzter = 560;

// Kinds from here up are modules with LNCVs.
constexpr int ElementModulErster = 800;
// Receivers: mirrored pairs, an even kind and the next odd one.
constexpr int ElementEmpfaengerErster = 800;
constexpr int ElementEmpfaengerLetzter = 825;
// Single-sensor inputs; the four below are the ones with a picture.
constexpr int ElementEinzelsensorErster = 830;
constexpr int ElementEinzelsensorLetzter = 839;
constexpr int ElementEingang1Waagerecht = 830;
constexpr int ElementEingang2Waagerecht = 831;
constexpr int ElementEingang1Senkrecht = 832;
constexpr int ElementEingang2Senkrecht = 833;
// The block cells of a universal controller, one per block.
constexpr int ElementUniBlockWaagerecht = 840;
constexpr int ElementUniBlockSenkrecht = 841;

// A kind that is placed into a plan cell: neither a tool nor the empty cell.
constexpr bool istPlanElement(int nr) {
    return nr > ElementLeer;
}
constexpr bool imMagnetBereich(int nr) {
    return nr >= ElementMagnetErster && nr <= ElementMagnetLetzter;
}
// The live view tells switchable kinds apart by their hundreds: 101..199
// turnouts with one address, 201..299 slips, 301..399 three-way turnouts,
// 500..599 signals.
constexpr int ElementBandEinAdress = 100;
constexpr int ElementBandKreuzung = 200;
constexpr int ElementBandDreiweg = 300;
constexpr int ElementBandSignal = 500;
constexpr bool imElementBand(int nr, int band) {
    return nr > band && nr < band + 100;
}
// `nr` is the signal `rechts` or its twin running to the left.
constexpr bool istSignalPaar(int nr, int rechts) {
    return nr == rechts || nr == rechts + 1;
}
constexpr bool istEinAdressElement(int nr) {
    return (nr >= ElementEinAdressErster && nr <= ElementEinAdressLetzter) ||
           istSignalPaar(nr, ElementHauptsignal);
}
constexpr bool istZweiAdressElement(int nr) {
    return nr == ElementDKWSteigend || nr == ElementDKWFallend || nr == ElementEKW ||
           nr == ElementDreiwegLinks || nr == ElementDreiwegRechts;
}
// Signals with more than one address, and the shunting and distant signals.
constexpr bool istSignalElement(int nr) {
    return istSignalPaar(nr, ElementHauptsignalLangsam) || istSignalPaar(nr, ElementHauptsignalRangier) ||
           istSignalPaar(nr, ElementHauptsignalLangsamRangier) || istSignalPaar(nr, ElementRangiersignal) ||
           istSignalPaar(nr, ElementVorsignal);
}
// Every accessory and signal whose addresses the address dialog sets.
constexpr bool istMagnetartikelElement(int nr) {
    return istEinAdressElement(nr) || istZweiAdressElement(nr) || istSignalElement(nr);
}

constexpr bool istModulElement(int nr) {
    return nr >= ElementModulErster;
}
constexpr bool istEmpfaengerElement(int nr) {
    return nr >= ElementEmpfaengerErster && nr <= ElementEmpfaengerLetzter;
}
constexpr bool istEinzelsensorElement(int nr) {
    return nr >= ElementEinzelsensorErster && nr <= ElementEinzelsensorLetzter;
}
constexpr bool istEingang1Element(int nr) {
    return nr == ElementEingang1Waagerecht || nr == ElementEingang1Senkrecht;
}
constexpr bool istEingang2Element(int nr) {
    return nr == ElementEingang2Waagerecht || nr == ElementEingang2Senkrecht;
}
// A receiver or a single-sensor kind: the modules with 128 LNCVs.
constexpr bool istEmpfaengerOderSensorElement(int nr) {
    return nr >= ElementEmpfaengerErster && nr <= ElementEinzelsensorLetzter;
}
constexpr bool istUniBlockElement(int nr) {
    return nr == ElementUniBlockWaagerecht || nr == ElementUniBlockSenkrecht;
}

// The element a kind is a variant of: turning an element, or mirroring a
// receiver, gives another kind of the same class, and the cell keeps its
// record (addresses, LNCVs, function, links). Track pieces are one class;
// the empty cell and every kind outside the classes below is a class of its
// own.
constexpr int Elementklasse(int nr) {
    if (nr == ElementLeer) return -1;
    if (nr <= ElementGleisLetzter) return 0;
    if (imMagnetBereich(nr)) return 1;
    if (istEmpfaengerElement(nr)) return 2;
    if (istEingang1Element(nr)) return 3;
    if (istEingang2Element(nr)) return 4;
    if (istUniBlockElement(nr)) return 5;
    return 1000 + nr;
}

// ---- Article numbers ------------------------------------------------------

// Receivers. 4499 goes by its four-digit code, also on the bus.
constexpr int32_t Artikel4499 = 4499;
constexpr int32_t Artikel45160 = 45160;
constexpr int32_t Artikel45170 = 45170;
constexpr int32_t Artikel45250 = 45250;
constexpr int32_t Artikel45260 = 45260;
constexpr int32_t Artikel45270 = 45270;
// The single sensor.
constexpr int32_t Artikel45280 = 45280;
// Universal controllers.
constexpr int32_t Artikel45380 = 45380;
constexpr int32_t Artikel45390 = 45390;

constexpr bool istUniversalArtikel(int32_t art) {
    return art == Artikel45380 || art == Artikel45390;
}
// The receivers and the single sensor: modules with LNCV 0..127.
constexpr bool istEmpfaengerArtikel(int32_t art) {
    return art == Artikel4499 || art == Artikel45160 || art == Artikel45170 || art == Artikel45250 ||
           art == Artikel45260 || art == Artikel45270 || art == Artikel45280;
}
// Every article a module of the plan can carry; 0 is a module not identified yet.
constexpr int32_t ModulArtikel[] = {Artikel4499,  Artikel45160, Artikel45170, Artikel45250, Artikel45260,
                                    Artikel45270, Artikel45280, Artikel45380, Artikel45390};
constexpr bool istModulArtikel(int32_t art) {
    return istEmpfaengerArtikel(art) || istUniversalArtikel(art);
}

// The panel product's modules whose LNCV files an import reads: the
// accessory modules holding turnout and signal addresses, and the route
// module holding the routes' switching commands.
constexpr int32_t OVArtikel45880 = 45880;
constexpr int32_t OVArtikel45890 = 45890;
constexpr int32_t OVArtikelFahrstrassen = 45900;
constexpr int32_t OVArtikel45910 = 45910;
constexpr int32_t OVArtikel45920 = 45920;
constexpr int32_t OVArtikel45930 = 45930;

constexpr bool istOVAdressArtikel(int32_t art) {
    return art == OVArtikel45880 || art == OVArtikel45890 || art == OVArtikel45910 || art == OVArtikel45920 ||
           art == OVArtikel45930;
}

// The article ranges the module list tells apart: receivers and single
// sensors lie strictly between the first two, universal controllers strictly
// between the last two.
constexpr int32_t ArtikelListeEmpfaengerUnten = 3666;
constexpr int32_t ArtikelListeUniUnten = 45360;
constexpr int32_t ArtikelListeUniOben = 45460;
