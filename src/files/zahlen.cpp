/*
 * Reads the leading number of a text by hand, character by character, and rounds it to a 16-bit or
 * 32-bit whole number. A value whose rounded result lies outside the target type's range raises an
 * overflow failure.
 */
#include "files/zahlen.h"

#include "app/fehler.h"

#include <cmath>
#include <limits>

double Zahlwert(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t')))
        ++i;
    bool negativ = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativ = t[i] == QLatin1Char('-');
        ++i;
    }
    double v = 0;
    bool ziffern = false;
    // Only ASCII digits count. Digits of other scripts would pass isDigit, but subtracting '0'
    // from their code would not give their value.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        v = v * 10 + (t[i].unicode() - '0');
        ziffern = true;
        ++i;
    }
    // A fraction counts as digits on its own: ".5" gives 0.5, while "-" or "." alone gives 0.
    // Exponents are not read, so "1e5" gives 1.
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        double stelle = 0.1;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            v += (t[i].unicode() - '0') * stelle;
            stelle /= 10;
            ziffern = true;
            ++i;
        }
    }
    if (!ziffern)
        return 0;
    return negativ ? -v : v;
}

namespace {
template <typename T> T ganz(QStringView text) {
    // Under the default rounding mode, "2.5" gives 2 and "3.5" gives 4.
    const double r = std::nearbyint(Zahlwert(text)); // default rounding: halves to even
    if (!std::isfinite(r) || r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
    return static_cast<T>(r);
}
} // namespace

int16_t ZahlInt16(QStringView text) { return ganz<int16_t>(text); }
int32_t ZahlInt32(QStringView text) { return ganz<int32_t>(text); }
