#include "testsupport.h"
#include "app/zustand.h"
#include "plan/plancells.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/pfade.h"

#include <QDir>
#include <QtTest>

ScriptedMsgBox::ScriptedMsgBox(QList<int> antworten) : m_antworten(std::move(antworten)) {
    setMsgBoxHandler([this](const QString& text, int stil, const QString& titel) {
        m_shown.append({text, stil, titel});
        if (m_antworten.isEmpty()) {
            ++m_unexpected;
            return msgBoxStandardAntwort(stil);
        }
        return m_antworten.takeFirst();
    });
}

ScriptedMsgBox::~ScriptedMsgBox() {
    setMsgBoxHandler({});
}

TempProgramFolder::TempProgramFolder() {
    setProgrammOrdner(m_dir.path());
    setSchreibOrdner(m_dir.path());
}

QString TempProgramFolder::path() const {
    return m_dir.path() + QLatin1Char('/');
}

QString builtProgramFolder() {
    return QString::fromLocal8Bit(qgetenv("VESTRUM_BIN_DIR")) + QLatin1Char('/');
}

QString testDataFolder() {
    return QString::fromLocal8Bit(qgetenv("VESTRUM_TEST_DATA")) + QLatin1Char('/');
}

namespace {
void neuerPlan() {
    Init_Vars();
    Projekt_Zuruecksetzen();
    neues_pult_setzen();
    Geaendert = 0;
}
} // namespace

void loadShippedCatalogueAndNewPlan() {
    ConfPfad = builtProgramFolder() + QStringLiteral("OV_Conf/");
    KatalogLadenDatei();
    neuerPlan();
}

void loadCatalogueAndNewPlan(const char* katalogText) {
    ConfPfad = QStringLiteral("/conf/");
    KatalogLesen(QString::fromUtf8(katalogText));
    neuerPlan();
}

int katalogIndex(int elementNr) {
    for (int i = 0; i <= ElementMax; ++i)
        if (ElementKatalog[i].ElementNr == elementNr) return i;
    return -1;
}
