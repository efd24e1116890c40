#pragma once
// Text arriving in a text box the ways a user brings it: from the clipboard
// by Ctrl+V or by "Einfügen" of the box's own context menu, and the Delete
// key as X delivers it. Header only: it needs the widgets.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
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
