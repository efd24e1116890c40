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
