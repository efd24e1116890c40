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
