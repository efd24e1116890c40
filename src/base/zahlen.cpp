#include "base/zahlen.h"

#include "base/fehler.h"
#include "base/lesebericht.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {
bool istBlank(char16_t c) {
    return c == ' ' || c == '\t';
}
bool istZiffer(char16_t c) {
    return c >= '0' && c <= '9';
}

// A clean ASCII copy of a number for the converter: on the stack, on the
// heap only for a number of more digits than any field holds.
class Zahltext {
public:
    void dazu(char c) {
        if (m_n < Klein) {
            m_klein[m_n++] = c;
            return;
        }
        if (m_gross.empty()) m_gross.assign(m_klein, size_t(m_n));
        m_gross += c;
        ++m_n;
    }
    const char* c_str() {
        if (!m_gross.empty()) return m_gross.c_str();
        m_klein[m_n] = 0;
        return m_klein;
    }

private:
    static constexpr int Klein = 79;
    char m_klein[Klein + 1];
    int m_n = 0;
    std::string m_gross;
};

struct Zahl {
    double wert = 0;
    qsizetype ende = 0;   // where the number ends, the blanks after it included
    bool ziffern = false; // it had digits
};

// The number value of `text` through a locale-independent converter, so
// the value is exact to the last digit (halves stay halves).
Zahl zahlUeberText(QStringView text) {
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    const auto an = [t](qsizetype i) { return t[i]; };
    qsizetype i = 0;
    auto blanks = [&] {
        while (i < n && istBlank(an(i)))
            ++i;
    };
    Zahltext zahl;
    Zahl z;
    blanks();
    bool minus = false;
    if (i < n && (an(i) == '-' || an(i) == '+')) {
        minus = an(i) == '-';
        if (minus) zahl.dazu('-');
        ++i;
        blanks();
    }
    uint64_t ganz = 0;
    int stellen = 0; // digits summed up, leading zeros not counted
    bool genau = true;
    auto ziffernLesen = [&](bool bruch) {
        for (; i < n; ++i) {
            const char16_t c = an(i);
            if (istZiffer(c)) {
                zahl.dazu(char(c));
                z.ziffern = true;
                if (bruch) {
                    genau = false;
                } else if (ganz != 0 || c != '0') {
                    ganz = ganz * 10 + unsigned(c - '0');
                    if (++stellen > 18) genau = false;
                }
            } else if (!istBlank(c)) {
                break;
            }
        }
    };
    ziffernLesen(false);
    if (i < n && an(i) == '.') {
        zahl.dazu('.');
        genau = false;
        ++i;
        ziffernLesen(true);
    }
    z.ende = i;
    if (!z.ziffern) return z;
    if (i < n) {
        const char16_t e = an(i);
        if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
            qsizetype j = i + 1;
            while (j < n && istBlank(an(j)))
                ++j;
            Zahltext exp;
            exp.dazu('e');
            if (j < n && (an(j) == '-' || an(j) == '+')) exp.dazu(char(an(j++)));
            bool expZiffern = false;
            for (; j < n && (istZiffer(an(j)) || istBlank(an(j))); ++j)
                if (istZiffer(an(j))) {
                    exp.dazu(char(an(j)));
                    expZiffern = true;
                }
            if (expZiffern) {
                for (const char* c = exp.c_str(); *c; ++c)
                    zahl.dazu(*c);
                genau = false;
                z.ende = j;
            }
        }
    }
    if (genau) {
        z.wert = minus ? -double(ganz) : double(ganz);
        return z;
    }
    // The C locale's converter: "." is the decimal point whatever the user's
    // locale, an overflow gives an infinity and an underflow 0.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    z.wert = strtod_l(zahl.c_str(), nullptr, c);
    return z;
}

// The number value of `text`. A whole number of up to 18 digits, what
// nearly every field holds, is exact as it is summed up; any other (a
// fraction, an exponent, more digits) goes to zahlUeberText.
Zahl zahlLesen(QStringView text) {
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && istBlank(t[i]))
        ++i;
    bool minus = false;
    if (i < n && (t[i] == '-' || t[i] == '+')) {
        minus = t[i] == '-';
        ++i;
        while (i < n && istBlank(t[i]))
            ++i;
    }
    Zahl z;
    uint64_t ganz = 0;
    int stellen = 0; // digits summed up, leading zeros not counted
    for (; i < n; ++i) {
        const char16_t c = t[i];
        if (istZiffer(c)) {
            z.ziffern = true;
            if (ganz != 0 || c != '0') {
                if (++stellen > 18) return zahlUeberText(text);
                ganz = ganz * 10 + unsigned(c - '0');
            }
        } else if (!istBlank(c)) {
            break;
        }
    }
    if (i < n && t[i] == '.') return zahlUeberText(text);
    z.ende = i;
    if (!z.ziffern) return z;
    if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) return zahlUeberText(text);
    z.wert = minus ? -double(ganz) : double(ganz);
    return z;
}

// Nothing but blanks after the number, or no number and nothing but blanks.
bool nurZahl(QStringView t, const Zahl& z) {
    if (!z.ziffern) return t.trimmed().isEmpty();
    for (qsizetype i = z.ende; i < t.size(); ++i)
        if (!istBlank(t[i].unicode())) return false;
    return true;
}
} // namespace

double Zahlwert(QStringView t) {
    return zahlLesen(t).wert;
}

bool NurZahl(QStringView t) {
    return nurZahl(t, zahlLesen(t));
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

namespace {
int64_t feldwert(QStringView text, const Zahl& z, int64_t min, int64_t max, QAnyStringView was) {
    const double r = std::nearbyint(z.wert); // halves to even, as every number field
    if (std::isfinite(r) && r >= double(min) && r <= double(max)) return static_cast<int64_t>(r);
    // Beyond a field's width a number is named as it stands in the file.
    constexpr int TextMax = 24;
    QString t = text.trimmed().toString();
    if (t.size() > TextMax) t = t.left(TextMax) + QStringLiteral("…");
    wirfLesefehler(Fehlernummer::Index,
                   QStringLiteral("%1 %2 außerhalb von %3 bis %4").arg(was.toString(), t).arg(min).arg(max));
}
} // namespace

int64_t FeldwertOhneHinweis(QStringView text, int64_t min, int64_t max, QAnyStringView was) {
    return feldwert(text, zahlLesen(text), min, max, was);
}

int64_t Feldwert(QStringView text, int64_t min, int64_t max, QAnyStringView was) {
    const Zahl z = zahlLesen(text);
    const int64_t v = feldwert(text, z, min, max, was);
    if (!nurZahl(text, z)) LeseHinweis(KeineZahlText(was.toString(), text.toString(), QString::number(v)));
    return v;
}

double Feldzahl(QStringView text, QAnyStringView was) {
    const Zahl z = zahlLesen(text);
    if (!nurZahl(text, z))
        LeseHinweis(KeineZahlText(was.toString(), text.toString(), QString::number(z.wert)));
    return z.wert;
}
