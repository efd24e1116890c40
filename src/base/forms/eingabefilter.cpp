#include "base/forms/eingabefilter.h"

#include "base/codepage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QValidator>

#include <algorithm>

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
        m_zuletzt = feld->text();
        m_gezeigt.insert(m_zuletzt);
        feld->installEventFilter(this);
    }

    State validate(QString& text, int& pos) const override {
        // The box's history tells where a change comes from. Without undo and
        // redo, the program has just put the text there (setText clears
        // both): the box shows it as it is. Any answer but Acceptable here
        // would leave Qt thinking the box holds invalid input, and it would
        // then stop refusing the user's.
        const bool zurueck = m_feld->isRedoAvailable();
        if (!m_feld->isUndoAvailable() && !zurueck) {
            m_gezeigt.clear();
            return nehmen(text, pos);
        }
        // An undo or redo back to a text the box showed, or a change the rule takes.
        if (m_gezeigt.contains(text) || nimmt(text)) return nehmen(text, pos);
        // A refused typed, pasted, dropped or composed change Qt takes back
        // itself; an undo or redo (after either, redo is available, after
        // any change it is not) it keeps, and Qt would then stop refusing.
        // The box gets the text it showed before instead.
        if (!zurueck) return Invalid;
        text = m_zuletzt;
        return nehmen(text, pos);
    }

protected:
    // Qt takes a refused change back by its undo, and that undo, like the
    // user's, can leave what no change brought: a NUL where a selection
    // was, or blanks filling the gap when a character arrived behind the end
    // of the text (where Qt's redo, moving over a composition or an input
    // method's replacement can put the cursor). So before the box handles
    // the user's next step (the key's release, a click, its next paint), a
    // text other than the one the rule last took is put back to that one,
    // a cursor behind the end goes to the end, and a selection outside the
    // text is given up. An input method's text has no key release after it:
    // it is looked at once it is handled.
    bool eventFilter(QObject* obj, QEvent* e) override {
        // A box being destroyed still gets its focus-out, when it is no
        // line edit any more: the cast then fails and nothing is touched.
        if (obj != m_feld || !qobject_cast<QLineEdit*>(obj) || m_eingabemethode || !vorBenutzung(e->type()))
            return false;
        nachsehen();
        if (e->type() != QEvent::InputMethod) return false;
        // What the text sets off may close the box's window for good.
        const QPointer<QObject> noch(this);
        m_eingabemethode = true;
        QCoreApplication::sendEvent(m_feld, e);
        if (!noch) return true;
        m_eingabemethode = false;
        nachsehen();
        return true;
    }

private:
    // The events of the user's steps, and the box's painting.
    static bool vorBenutzung(QEvent::Type t) {
        switch (t) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Paint:
            return true;
        default:
            return false;
        }
    }

    void nachsehen() {
        if (m_feld->text() != m_zuletzt) m_feld->setText(m_zuletzt);
        if (m_feld->cursorPosition() > m_feld->text().size())
            m_feld->setCursorPosition(int(m_feld->text().size()));
        // A redo over a deleted selection can leave a selection that starts
        // before the text (Qt takes the deleted characters' marks for it).
        // The next text that arrives would replace it, and with it what the
        // box shows, even when the rule refuses that text.
        if (m_feld->hasSelectedText() &&
            (m_feld->selectionStart() < 0 || m_feld->selectionEnd() > m_feld->text().size())) {
            const int cursor = m_feld->cursorPosition();
            m_feld->deselect();
            m_feld->setCursorPosition(cursor);
        }
    }

    State nehmen(const QString& text, int& pos) const {
        // An undo or redo can leave the cursor behind the end (see below).
        pos = std::clamp(pos, 0, int(text.size()));
        m_zuletzt = text;
        m_gezeigt.insert(text);
        return Acceptable;
    }

    bool zeichenNimmt(QChar c) const {
        // A line break, tab or other control character has no place in a
        // single line, and a character the files cannot hold would come back
        // as "?".
        if (c.unicode() < 32 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) return false;
        if (!inCp1252(QString(c))) return false;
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
    bool m_eingabemethode = false;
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
