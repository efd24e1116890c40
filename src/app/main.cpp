#include "app/forms/mainwin.h"
#include "app/forms/programmstart.h"
#include "app/forms/vestrumapp.h"
#include "base/forms/msgbox.h"
#include "files/forms/dateidialogfenster.h"

int main(int argc, char** argv) {
    VestrumApp app(argc, argv);
    app.setApplicationName(QStringLiteral("Vestrum"));
    app.setOrganizationName(QStringLiteral("Vestrum"));
    // The program speaks German, so do Qt's own dialogs and buttons.
    deutschEinstellen(app);
    installiereMsgBox();
    installiereDateiDialog();
    MainWin w;
    setMsgBoxEltern(&w);
    setDateiDialogEltern(&w);
    Main(w);
    return app.exec();
}
