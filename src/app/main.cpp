#include "app/forms/mainwin.h"
#include "app/forms/msgbox.h"
#include "app/forms/programmstart.h"
#include "app/forms/vestrumapp.h"
#include "files/forms/dateidialogfenster.h"

int main(int argc, char** argv) {
    VestrumApp app(argc, argv);
    app.setApplicationName(QStringLiteral("Vestrum"));
    app.setOrganizationName(QStringLiteral("Vestrum"));
    installiereMsgBox();
    installiereDateiDialog();
    MainWin w;
    setMsgBoxEltern(&w);
    Main(w);
    return app.exec();
}
