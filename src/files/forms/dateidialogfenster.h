#pragma once
// The real file dialog behind GetFileName.

#include "files/dateidialog.h"

// Installs the handler that shows the platform's open and save dialogs.
void installiereDateiDialog();

// Turns "Beschreibung|Muster|…" pairs into the dialog's name filters.
QStringList dateiDialogFilter(const QString& filter);

// Shows the dialog for one request (what the installed handler does).
std::optional<QString> zeigeDateiDialog(const DateiDialogAnfrage& a);
