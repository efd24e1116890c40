#pragma once
// The file dialog of the main window as a seam: logic calls GetFileName, the
// program installs a handler that shows a real dialog (installiereDateiDialog
// in files/forms), tests install a scripted one.

#include <QString>
#include <functional>
#include <optional>

// The cancel code GetFileName reports when the user cancels.
constexpr int DateiDialogAbbruch = 32755;

struct DateiDialogAnfrage {
    QString vorgabe; // preset name: empty, or a folder followed by "/."
    QString titel;
    int modus = 0;       // 0 open dialog, anything else save dialog
    QString filter;      // pairs of description and pattern, each followed by "|"
    QString startOrdner; // empty: the dialog's own choice
};

// Returns the chosen full path, or nothing when the user cancelled.
using DateiDialogHandler = std::function<std::optional<QString>(const DateiDialogAnfrage&)>;

// Shows the dialog and returns the chosen full path with "/" separators; on
// cancel returns "" and sets `abbruchCode` to 32755. Without a handler every
// dialog counts as cancelled.
QString GetFileName(const QString& vorgabe, const QString& titel, int& abbruchCode, int modus,
                    const QString& filter, const QString& startOrdner);

// Installs a handler and returns the previous one.
DateiDialogHandler setDateiDialogHandler(DateiDialogHandler h);

// Splits a chosen path at its last "/" into the folder (with the "/") and the name.
void PfadTeilen(const QString& pfad, QString& ordner, QString& name);
