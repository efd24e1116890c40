#pragma once
// Text arriving in a text box the ways a user brings it: typed, from the
// clipboard by Ctrl+V or by "Einfügen" of the box's own context menu,
// dropped, composed by an input method; and the Delete key as X delivers
// it. Header only: it needs the widgets.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <memory>

// The paste entry of a box's context menu: the one that names the paste keys.
inline QAction* einfuegenAktion(QMenu* m) {
    const QString taste = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : m->actions())
        if (a->objectName() == QLatin1String("edit-paste") ||
            (!taste.isEmpty() && a->text().endsWith(QLatin1Char('\t') + taste)))
            return a;
    return nullptr;
}

// Puts `text` on the clipboard and pastes it into `e`; false when the context
// menu had no enabled paste entry.
inline bool einfuegenIn(QLineEdit* e, const QString& text, bool kontextmenue) {
    QApplication::clipboard()->setText(text);
    if (!kontextmenue) {
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        return true;
    }
    std::unique_ptr<QMenu> m(e->createStandardContextMenu());
    QAction* a = einfuegenAktion(m.get());
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    return true;
}

// Delete as it arrives under X: the key with the text 0x7F.
inline void entfernenTaste(QLineEdit* e) {
    const QString t(QChar(0x7F));
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, t);
    QApplication::sendEvent(e, &k);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, t);
    QApplication::sendEvent(e, &los);
}

// Typed as a keyboard sends it, one key per character with the character as
// its text (also one outside ASCII, as a national layout gives it); a line
// break is the Enter key, a tab the Tab key.
inline void tippen(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        Qt::Key taste = Qt::Key_unknown;
        QString zeichen(c);
        if (c == QLatin1Char('\n')) {
            taste = Qt::Key_Return;
            zeichen = QStringLiteral("\r");
        } else if (c == QLatin1Char('\t')) {
            taste = Qt::Key_Tab;
        } else if (c.unicode() < 128 && c.isPrint()) {
            taste = Qt::Key(c.toUpper().unicode());
        }
        QTest::sendKeyEvent(QTest::Click, w, taste, zeichen, Qt::NoModifier);
    }
}

enum Weg { Tippen, StrgV, Kontextmenue, Ziehen, Eingabemethode };
inline const char* wegName(Weg w) {
    static const char* const namen[] = {"Tippen", "Strg+V", "Kontextmenü", "Ziehen", "Eingabemethode"};
    return namen[w];
}

// Text arriving at the cursor of `f` the given way; false when the context
// menu had no enabled paste entry.
inline bool ankommen(QLineEdit* f, Weg weg, const QString& text) {
    switch (weg) {
    case Tippen:
        tippen(f, text);
        return true;
    case StrgV:
    case Kontextmenue:
        return einfuegenIn(f, text, weg == Kontextmenue);
    case Ziehen: {
        QMimeData daten;
        daten.setText(text);
        // Dropped where the cursor stands.
        const QPoint p = f->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QDragEnterEvent rein(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &rein);
        QDragMoveEvent bewegen(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &bewegen);
        QDropEvent ablegen(QPointF(p), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &ablegen);
        return true;
    }
    case Eingabemethode: {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(f, &e);
        return true;
    }
    }
    return false;
}
