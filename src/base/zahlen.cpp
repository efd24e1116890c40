#include "base/zahlen.h"

#include "base/fehler.h"
#include "base/lesebericht.h"

#include <QByteArray>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {
bool istBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool istZiffer(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}
} // namespace

namespace {
// The number value of `t`; `ende` receives where the number ends (the
// blanks after it included), `ziffernGelesen` whether it had digits.
double zahlLesen(QStringView t, qsizetype& ende, bool& ziffernGelesen) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto blanks = [&] {
        while (i < n && istBlank(t[i]))
            ++i;
    };
    // A clean ASCII copy of the number is handed to a locale-independent
    // converter, so the value is exact to the last digit (halves stay halves).
    QByteArray zahl;
    blanks();
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-')) zahl += '-';
        ++i;
        blanks();
    }
    bool ziffern = false;
    auto ziffernLesen = [&] {
        for (;;) {
            if (i < n && istZiffer(t[i])) {
                zahl += char(t[i].unicode());
                ziffern = true;
                ++i;
            } else if (i < n && istBlank(t[i])) {
                ++i;
            } else {
                break;
            }
        }
    };
    ziffernLesen();
    if (i < n && t[i] == QLatin1Char('.')) {
        zahl += '.';
        ++i;
        ziffernLesen();
    }
    ende = i;
    ziffernGelesen = ziffern;
    if (!ziffern) return 0;
    if (i < n) {
        const char16_t e = t[i].unicode();
        if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
            qsizetype j = i + 1;
            while (j < n && istBlank(t[j]))
                ++j;
            QByteArray exp = "e";
            if (j < n && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+')))
                exp += char(t[j++].unicode());
            bool expZiffern = false;
            while (j < n && (istZiffer(t[j]) || istBlank(t[j]))) {
                if (istZiffer(t[j])) {
                    exp += char(t[j].unicode());
                    expZiffern = true;
                }
                ++j;
            }
            if (expZiffern) {
                zahl += exp;
                ende = j;
            }
        }
    }
    // The C locale's converter: "." is the decimal point whatever the user's
    // locale, an overflow gives an infinity and an underflow 0.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(zahl.constData(), nullptr, c);
}
} // namespace

double Zahlwert(QStringView t) {
    qsizetype ende = 0;
    bool ziffern = false;
    return zahlLesen(t, ende, ziffern);
}

bool NurZahl(QStringView t) {
    qsizetype ende = 0;
    bool ziffern = false;
    zahlLesen(t, ende, ziffern);
    if (!ziffern) return t.trimmed().isEmpty();
    for (qsizetype i = ende; i < t.size(); ++i)
        if (!istBlank(t[i])) return false;
    return true;
}

QString KeineZahlText(const QString& was, const QString& text, const QString& wert) {
    return QStringLiteral("%1 \"%2\" ist keine Zahl; übernommen wird %3.").arg(was, text.trimmed(), wert);
}

int64_t ZahlGanz(QStringView text, int64_t min, int64_t max) {
    const double r = std::nearbyint(Zahlwert(text)); // default rounding: halves to even
    if (!std::isfinite(r) || r < double(min) || r > double(max))
        wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
    return static_cast<int64_t>(r);
}

int16_t ZahlInt16(QStringView text) {
    return int16_t(ZahlGanz(text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int32_t ZahlInt32(QStringView text) {
    return int32_t(ZahlGanz(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t FeldwertOhneHinweis(const QString& text, int64_t min, int64_t max, const QString& was) {
    const double r = std::nearbyint(Zahlwert(text)); // halves to even, as every number field
    if (std::isfinite(r) && r >= double(min) && r <= double(max)) return static_cast<int64_t>(r);
    // Beyond a field's width a number is named as it stands in the file.
    constexpr int TextMax = 24;
    QString t = text.trimmed();
    if (t.size() > TextMax) t = t.left(TextMax) + QStringLiteral("…");
    wirfLesefehler(Fehlernummer::Index,
                   QStringLiteral("%1 %2 außerhalb von %3 bis %4").arg(was, t).arg(min).arg(max));
}

int64_t Feldwert(const QString& text, int64_t min, int64_t max, const QString& was) {
    const int64_t v = FeldwertOhneHinweis(text, min, max, was);
    if (!NurZahl(text)) LeseHinweis(KeineZahlText(was, text, QString::number(v)));
    return v;
}

double Feldzahl(const QString& text, const QString& was) {
    const double v = Zahlwert(text);
    if (!NurZahl(text)) LeseHinweis(KeineZahlText(was, text, QString::number(v)));
    return v;
}
