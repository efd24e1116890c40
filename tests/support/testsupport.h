#pragma once
// Shared fixtures of the tests: scripted message boxes, a program folder in a
// temporary directory, and the shipped element catalogue.

#include <QList>
#include <QString>
#include <QTemporaryDir>

struct ShownBox {
    QString text;
    int stil = 0;
    QString titel;
};

// Answers message boxes from a script; a box beyond the script is recorded as
// unexpected and answered with its default button.
class ScriptedMsgBox {
public:
    explicit ScriptedMsgBox(QList<int> antworten = {});
    ~ScriptedMsgBox();
    void add(int antwort) { m_antworten << antwort; }
    const QList<ShownBox>& shown() const { return m_shown; }
    int unexpected() const { return m_unexpected; }

private:
    QList<int> m_antworten;
    QList<ShownBox> m_shown;
    int m_unexpected = 0;
};

// A temporary program folder: Fehler.log and the configuration land there.
class TempProgramFolder {
public:
    TempProgramFolder();
    QString path() const; // with trailing "/"
private:
    QTemporaryDir m_dir;
};

// Folder of the built program's data (holds OV_Conf/).
QString builtProgramFolder();
// Folder of the current test's data files (tests/<area>/data/).
QString testDataFolder();

// Loads the shipped catalogue and resets the model to a fresh 30 × 30 plan.
void loadShippedCatalogueAndNewPlan();
// The same with a catalogue of the test's own, pictures in "/conf/".
void loadCatalogueAndNewPlan(const char* katalogText);

// Catalogue index of the first entry of kind `elementNr`, -1 when none.
int katalogIndex(int elementNr);
