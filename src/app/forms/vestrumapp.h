#pragma once
// The application object: the one place where a failure thrown inside any
// event handler is caught and reported, after which the program goes on.

#include <QApplication>

class VestrumApp : public QApplication {
    Q_OBJECT
public:
    VestrumApp(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program speaks German whatever the system's locale says: the default
// locale for numbers and dates, and Qt's own dialogs and buttons translated.
// Call before any window exists. False when Qt's German translation is missing.
bool deutschEinstellen(QApplication& app);
