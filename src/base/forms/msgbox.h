#pragma once
// The real message boxes of the program: installs the handler behind MsgBox
// that shows a box with the icon, buttons and default button of its style.

class QWidget;

void installiereMsgBox();
// The window the boxes stay on top of (the main window once it exists).
void setMsgBoxEltern(QWidget* eltern);
