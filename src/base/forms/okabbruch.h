#pragma once
// The closing buttons of a dialog: "OK" (the default button) and
// "abbrechen". The object names are the ones the dialog protocol and the
// tests find the buttons by.

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

// Creates both buttons as children of `dlg`, OK first.
inline void OkAbbruch_Knoepfe(QWidget* dlg, QPushButton*& ok, QPushButton*& abbruch) {
    ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setObjectName(QStringLiteral("OK_But"));
    ok->setDefault(true);
    abbruch = new QPushButton(QStringLiteral("abbrechen"), dlg);
    abbruch->setObjectName(QStringLiteral("Abbruch_But"));
}

// Creates both buttons and returns a row holding only them, pushed to the
// right: OK left of "abbrechen" when `okLinks`, else right of it.
inline QHBoxLayout* OkAbbruch_Zeile(QWidget* dlg, QPushButton*& ok, QPushButton*& abbruch, bool okLinks) {
    OkAbbruch_Knoepfe(dlg, ok, abbruch);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    zeile->addWidget(okLinks ? ok : abbruch);
    zeile->addWidget(okLinks ? abbruch : ok);
    return zeile;
}
