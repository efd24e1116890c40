#pragma once
// Shared fixtures of the tests: scripted message boxes and file dialogs, a
// program folder in a temporary directory, and the element catalogues.
//
// Every test executable starts with handlers that fail the running test on
// any message box or file dialog it did not script (see teststart.cpp).

#include "base/dialoge.h"
#include "base/globals.h"
#include "files/dateidialog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct ShownBox {
    QString text;
    int stil = 0;
    QString titel;
};

// Answers message boxes from a script, in order. A box beyond the script fails
// the running test with its text, is counted as unexpected and answered with
// its default button. The handler before it comes back at its end.
class ScriptedMsgBox {
public:
    explicit ScriptedMsgBox(QList<int> antworten = {});
    ~ScriptedMsgBox();
    ScriptedMsgBox(const ScriptedMsgBox&) = delete;
    ScriptedMsgBox& operator=(const ScriptedMsgBox&) = delete;
    void add(int antwort) { m_antworten << antwort; }
    // For random input, where any number of reports and questions is the
    // expected outcome: boxes beyond the script take their default answer
    // without failing. The test should still check what was shown.
    void answerTheRestWithDefaults() { m_restStandard = true; }
    const QList<ShownBox>& shown() const { return m_shown; }
    int unexpected() const { return m_unexpected; }

private:
    QList<int> m_antworten;
    QList<ShownBox> m_shown;
    int m_unexpected = 0;
    bool m_restStandard = false;
    MsgBoxHandler m_vorher;
};

// Answers file dialogs from a script, in order: a full path is the user's
// choice, "" a cancel. A dialog beyond the script fails the running test and
// counts as cancelled. The handler before it comes back at its end.
class ScriptedFileDialog {
public:
    explicit ScriptedFileDialog(QStringList antworten = {});
    ~ScriptedFileDialog();
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;
    void add(const QString& antwort) { m_antworten << antwort; }
    const QList<DateiDialogAnfrage>& shown() const { return m_shown; }
    // The titles of the dialogs shown, in order.
    QStringList titel() const;

private:
    QStringList m_antworten;
    QList<DateiDialogAnfrage> m_shown;
    DateiDialogHandler m_vorher;
};

// Fails the running test function because `was` appeared unscripted; outside
// any test function there is nothing to fail, so the program ends.
void failUnscripted(const QString& was);
// The handlers every test starts with: each box or file dialog fails the
// running test; the box then answers its default button, the dialog cancels.
void installUnscriptedHandlers();

// A temporary program folder: Fehler.log and the configuration land there.
class TempProgramFolder {
public:
    TempProgramFolder();
    QString path() const; // with trailing "/"
private:
    QTemporaryDir m_dir;
};

// Makes `geraet` (a simulator's pseudo-terminal) the port COM`nummer` of
// the program folder and chooses that port number.
bool alsComPort(const TempProgramFolder& ordner, const QString& geraet, int nummer);

// Folder of the built program's data (holds OV_Conf/).
QString builtProgramFolder();
// Folder of the current test's data files (tests/<area>/data/).
QString testDataFolder();

// Loads the shipped catalogue and resets the model to a fresh 30 × 30 plan.
void loadShippedCatalogueAndNewPlan();
// The same with a catalogue of the test's own, pictures in "/conf/".
void loadCatalogueAndNewPlan(const char* katalogText);
// The same with the small catalogue the model, plan and file tests share:
// the tools and "Leer" first, a track, one entry for each kind of turnout and
// signal the address dialogs tell apart, the receivers 800 (twin 801, its
// rotation variant), 802 (twin 803 outside palette and groups) and 804
// (no twin), single-sensor inputs 830 and 831, another sensor kind 834 and
// the universal controller 840. Tests find entries by kind (katalogIndex).
void loadTestCatalogueAndNewPlan();

// Catalogue index of the first entry of kind `elementNr`, -1 when none.
int katalogIndex(int elementNr);
// The basic settings (Grundeinst) in their order.
QList<int> grundeinstellungen();
// Element kind `elementNr` in plan cell (x, y) with accessory addresses
// adr1..adr3 (0 = none).
XYZelle& setzeMitAdressen(int x, int y, int elementNr, int adr1 = 0, int adr2 = 0, int adr3 = 0);
