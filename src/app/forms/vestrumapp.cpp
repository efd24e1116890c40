#include "app/forms/vestrumapp.h"

#include "base/fehler.h"

VestrumApp::VestrumApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool VestrumApp::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        FehlerbehandlungAktuell(QStringLiteral("Main : ") + receiver->objectName());
        return false;
    }
}
