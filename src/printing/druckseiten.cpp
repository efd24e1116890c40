#include "printing/druckseiten.h"

#include "base/globals.h"

#include <algorithm>

int DruckModus = DruckModusKeiner;
int AktSeite = 0;
int SeitenAnz = 0;
std::vector<DruckSeite> DruckText(1);
int AktZeile = ErsteListenZeile;

double AusgabeFaktor = 0.9;
int VorschauTeiler = 3;
double VorschauMassstab = 1.0;
int Zoom = 1;
double AusgabeBreite = 0, AusgabeHoehe = 0;

double FeldBreite = 0, FeldHoehe = 0;
int FelderProSeiteX = 0, FelderProSeiteY = 0;
int SeitenX = 0, SeitenY = 0;

void Drucken_Zuruecksetzen() {
    DruckModus = DruckModusKeiner;
    AktSeite = 0;
    SeitenAnz = 0;
    DruckText.assign(1, DruckSeite{});
    AktZeile = ErsteListenZeile;
    AusgabeFaktor = 0.9;
    VorschauTeiler = 3;
    VorschauMassstab = 1.0;
    Zoom = 1;
    AusgabeBreite = AusgabeHoehe = 0;
    FeldBreite = FeldHoehe = 0;
    FelderProSeiteX = FelderProSeiteY = 0;
    SeitenX = SeitenY = 0;
}

void NeueSeite() {
    ++AktSeite;
    // The pages before stay; pages after it belong to an earlier list and go.
    DruckText.resize(size_t(AktSeite) + 1);
    DruckSeite& s = DruckText[size_t(AktSeite)];
    s.fill(QString());
    const QString nr = QString::number(AktSeite);
    if (DruckModus == DruckModusFahrstrassen)
        s[1] = QStringLiteral(" --- Fahrstraßen Liste --- Seite: ") + nr + QStringLiteral(" ---");
    else if (DruckModus == DruckModusModule)
        s[1] = QStringLiteral(" --- Modul Programmierung --- Seite: ") + nr + QStringLiteral(" ---");
    AktZeile = ErsteListenZeile;
}

void PrtTxt(const QString& text) {
    if (AktSeite < 1 || size_t(AktSeite) >= DruckText.size()) NeueSeite();
    DruckText[size_t(AktSeite)][size_t(AktZeile)] = text;
    ++AktZeile;
    if (AktZeile > DruckZeilen) NeueSeite();
}

int LesbareSeiten() {
    return std::max(0, std::min(SeitenAnz, int(DruckText.size()) - 1));
}

QString DruckZeile(int seite, int zeile) {
    if (seite < 1 || seite > LesbareSeiten() || zeile < 1 || zeile > DruckZeilen) return QString();
    return DruckText[size_t(seite)][size_t(zeile)];
}

QString FormatStellen(int64_t wert, int stellen) {
    const QString ziffern = QString::number(wert < 0 ? -wert : wert).rightJustified(stellen, u'0');
    return wert < 0 ? QStringLiteral("-") + ziffern : ziffern;
}

Fensterlage SeitenLayout(double seitenBreite, double seitenHoehe, const Bildschirm& schirm) {
    AusgabeHoehe = seitenHoehe * AusgabeFaktor;
    AusgabeBreite = seitenBreite * AusgabeFaktor;
    // One scale for both orientations, taken from the page's longer side, so
    // that the window keeps its size between the plan and the lists: a third
    // of the screen height, but not so small that the text cannot be read,
    // and never more than the screen holds.
    const double lang = std::max(AusgabeHoehe, AusgabeBreite);
    VorschauMassstab = 0;
    if (lang > 0) {
        const double drittel = (schirm.hoehe / lang) / VorschauTeiler;
        const double passt =
            std::min((schirm.hoehe - 700 - VorschauRahmenTwips) / lang, (schirm.breite - 1800) / lang);
        VorschauMassstab =
            std::max(0.0, std::min(std::max(drittel, VorschauSeiteLesbar / AusgabeFaktor), passt));
        if (VorschauMassstab <= 0) VorschauMassstab = drittel;
    }
    Fensterlage f;
    f.vorschauHoehe = AusgabeHoehe * VorschauMassstab;
    f.vorschauBreite = AusgabeBreite * VorschauMassstab;
    const double feld = lang * VorschauMassstab;
    f.hoehe = std::max(feld + 700, 5295.0);
    f.breite = std::max(feld + 1800, 1680.0);
    f.oben = (schirm.hoehe - f.hoehe) / 2;
    f.links = (schirm.breite - f.breite) / 2;
    return f;
}

namespace {
// Pages needed for `anzahl` cells at `proSeite` per page, rounded up.
int seitenFuer(int anzahl, int proSeite) {
    int n = anzahl / proSeite;
    if (anzahl - proSeite * n > 0) ++n;
    return n;
}
} // namespace

void PlanRaster(const Bildschirm& schirm) {
    FeldBreite = schirm.twipsProPixelX * PlanZellePixelBreite * Zoom;
    FeldHoehe = schirm.twipsProPixelY * PlanZellePixelHoehe * Zoom;
    FelderProSeiteX = FeldBreite > 0 ? int(AusgabeBreite / FeldBreite) : 0;
    FelderProSeiteY = FeldHoehe > 0 ? int(AusgabeHoehe / FeldHoehe) : 0;
    if (FelderProSeiteX < 1 || FelderProSeiteY < 1) {
        // Not even one cell fits: there is no page to lay out.
        SeitenX = SeitenY = 0;
        return;
    }
    SeitenX = seitenFuer(DimensionenX, FelderProSeiteX);
    SeitenY = seitenFuer(DimensionenY, FelderProSeiteY);
}

int PlanSeitenAnz() {
    return SeitenX * SeitenY;
}

PlanSeite PlanSeiteBereich(int seite) {
    PlanSeite s;
    if (seite < 1 || seite > PlanSeitenAnz()) return s;
    const int r = (seite - 1) / SeitenX, c = (seite - 1) % SeitenX;
    s.x0 = FelderProSeiteX * c + 1;
    s.x1 = FelderProSeiteX * (c + 1);
    s.y0 = FelderProSeiteY * r + 1;
    s.y1 = FelderProSeiteY * (r + 1);
    if (s.x1 > DimensionenX) {
        s.ox = (s.x1 - DimensionenX) / 2.0;
        s.x1 = DimensionenX;
    }
    if (s.y1 > DimensionenY) {
        s.oy = (s.y1 - DimensionenY) / 2.0;
        s.y1 = DimensionenY;
    }
    // The plan may have shrunk since it was cut: a page beyond it stays empty.
    s.gueltig = s.x0 <= s.x1 && s.y0 <= s.y1;
    return s;
}
