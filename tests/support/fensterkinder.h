#pragma once
// The child widgets of a shown window by their object names, and how a value
// box marks a wrong entry. Header only: it needs the widgets.

#include "support/ablauf.h"

#include <QColor>
#include <QLatin1String>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

inline QLineEdit* feld(const char* fenstername, const char* name) {
    return kind<QLineEdit>(fenstername, QLatin1String(name));
}
inline QPushButton* knopf(const char* fenstername, const char* name) {
    return kind<QPushButton>(fenstername, QLatin1String(name));
}
inline QRadioButton* option(const char* fenstername, const char* name) {
    return kind<QRadioButton>(fenstername, QLatin1String(name));
}
// A wrong value is shown in red text.
inline bool rot(QLineEdit* f) {
    return f->palette().color(QPalette::Text) == QColor(255, 0, 0);
}
