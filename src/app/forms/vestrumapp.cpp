/*
 * Routes every event through a catch so that an exception from any handler is reported and the
 * event loop keeps running. It also makes German the default locale and installs Qt's German
 * translation.
 */
#include "app/forms/vestrumapp.h"

#include "base/fehler.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

VestrumApp::VestrumApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool VestrumApp::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The report is filed under "Main : " plus the receiver's object name. Returning false
        // marks the event as not handled.
        FehlerbehandlungAktuell(QStringLiteral("Main : ") + receiver->objectName());
        return false;
    }
}

bool deutschEinstellen(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* qtDeutsch = new QTranslator(&app);
    if (!qtDeutsch->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is freed here; a loaded one is owned by the application
        // as its parent.
        delete qtDeutsch;
        return false;
    }
    return QCoreApplication::installTranslator(qtDeutsch);
}
