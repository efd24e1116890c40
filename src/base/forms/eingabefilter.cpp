#include "base/forms/eingabefilter.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QValidator>

namespace {

// Qt asks a line edit's validator about every change before it takes it and
// takes the box's text back on "Invalid"; typing, pasting, dropping and input
// methods all go that one way, so the rule sits here rather than in key
// handlers.
class Regel : public QValidator {
public:
    Regel(QLineEdit* feld, Zeichenfilter filter, const QString& muster, int laenge)
        : QValidator(feld), m_feld(feld), m_filter(std::move(filter)), m_laenge(laenge) {
        if (!muster.isEmpty()) m_muster = QRegularExpression(QRegularExpression::anchoredPattern(muster));
        gezeigt(feld->text());
    }

    State validate(QString& text, int&) const override {
        // A change without undo history is the program's own (setText clears
        // it) or an undo back to that text: the box shows it as it is. Any
        // answer but Acceptable here would leave Qt thinking the box holds
        // invalid input, and it would then stop refusing the user's.
        if (!m_feld->isUndoAvailable() || m_gezeigt.contains(text)) {
            if (!m_feld->isUndoAvailable()) m_gezeigt.clear();
            gezeigt(text);
            return Acceptable;
        }
        if (!nimmt(text)) return Invalid;
        gezeigt(text);
        return Acceptable;
    }

private:
    void gezeigt(const QString& text) const {
        m_zuletzt = text;
        m_gezeigt.insert(text);
    }

    bool zeichenNimmt(QChar c) const {
        if (c.unicode() < 32 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) return false;
        return m_filter(c.unicode()) != 0;
    }

    bool nimmt(const QString& text) const {
        if (text.size() > m_laenge) return false;
        if (m_muster.isValid() && !m_muster.pattern().isEmpty() && !m_muster.match(text).hasMatch())
            return false;
        // What came in lies between the part kept in front and the part kept
        // behind; characters the program put there before are no arrivals.
        const QString& alt = m_zuletzt;
        qsizetype vorn = 0;
        while (vorn < text.size() && vorn < alt.size() && text[vorn] == alt[vorn])
            ++vorn;
        qsizetype hinten = 0;
        while (hinten < text.size() - vorn && hinten < alt.size() - vorn &&
               text[text.size() - 1 - hinten] == alt[alt.size() - 1 - hinten])
            ++hinten;
        for (qsizetype i = vorn; i < text.size() - hinten; ++i)
            if (!zeichenNimmt(text[i])) return false;
        return true;
    }

    QLineEdit* m_feld;
    Zeichenfilter m_filter;
    QRegularExpression m_muster;
    int m_laenge;
    // The texts the box has shown since the program last set one: an undo or
    // redo goes back to one of them and is never refused.
    mutable QSet<QString> m_gezeigt;
    mutable QString m_zuletzt;
};

} // namespace

void Eingabefilter(QLineEdit* feld, Zeichenfilter filter, const QString& muster) {
    const int laenge = feld->maxLength();
    // Qt cuts an arriving text to the limit before anyone can judge it: the
    // rule keeps the limit instead and refuses what does not fit.
    feld->setMaxLength(32767);
    if (const QValidator* alt = feld->validator(); alt && alt->parent() == feld) delete alt;
    feld->setValidator(new Regel(feld, std::move(filter), muster, laenge));
}
