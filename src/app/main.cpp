#include "app/forms/vestrumapp.h"

int main(int argc, char** argv) {
    VestrumApp app(argc, argv);
    app.setApplicationName(QStringLiteral("Vestrum"));
    app.setOrganizationName(QStringLiteral("Vestrum"));
    return 0;
}
