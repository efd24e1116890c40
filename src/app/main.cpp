#include "app/forms/mainwin.h"
#include "app/forms/programmstart.h"
#include "app/forms/vestrumapp.h"
#include "base/forms/msgbox.h"
#include "files/forms/dateidialogfenster.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    VestrumApp app(argc, argv);
    app.setApplicationName(QStringLiteral("Vestrum"));
    app.setOrganizationName(QStringLiteral("Vestrum"));
    // The program speaks German, so do Qt's own dialogs and buttons.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtDeutsch);
    installiereMsgBox();
    installiereDateiDialog();
    MainWin w;
    setMsgBoxEltern(&w);
    Main(w);
    return app.exec();
}
