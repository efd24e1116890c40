// The start of every test executable, linked in as an object file so that no
// test can do without it (a static library would drop it unreferenced). It
// runs before main(), so it holds before the first test function:
// - Qt's test mode keeps the per-user folders and settings of the tests apart
//   from the real ones, and the write folder starts in a temporary folder of
//   the run, so a test that forgot its own never writes beside the binaries;
// - every message box and file dialog a test did not script fails that test.
#include "base/pfade.h"
#include "support/testsupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
const bool g_eingerichtet = [] {
    QStandardPaths::setTestModeEnabled(true);
    // Named here: before main() there is no application name to name it by.
    static QTemporaryDir schreibOrdner(QDir::tempPath() + QStringLiteral("/vestrum-test-XXXXXX"));
    if (schreibOrdner.isValid()) setSchreibOrdner(schreibOrdner.path());
    installUnscriptedHandlers();
    return true;
}();
} // namespace
