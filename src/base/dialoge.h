#pragma once
// The one seam for questions to the user. Logic calls MsgBox; the program
// installs a handler that shows a real box, tests install a scripted one.

#include <QString>
#include <functional>

// Buttons and icons, combined with |.
enum MsgBoxStil : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum MsgBoxAntwort : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

using MsgBoxHandler = std::function<int(const QString& text, int stil, const QString& titel)>;

int MsgBox(const QString& text, int stil, const QString& titel);
// How many boxes were asked so far: what was read before one may have
// changed while it stood open.
quint64 MsgBoxGefragt();
// Installs a handler and returns the previous one. Without a handler every
// box answers with its default button.
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler h);

// The default answer of a box with these buttons.
int msgBoxStandardAntwort(int stil);
// The answer that gives up: Cancel, No, Abort, or OK for a plain report.
// Every box answers so, unshown, once the program ends (base/warten.h).
int msgBoxAbbruchAntwort(int stil);
