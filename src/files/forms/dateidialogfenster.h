#pragma once
// The real file dialog behind GetFileName.

#include "files/dateidialog.h"

#include <QIdentityProxyModel>
#include <memory>

class QFileDialog;
class QWidget;

// Installs the handler that shows the platform's open and save dialogs.
void installiereDateiDialog();

// The window the dialogs open over when the active one is the help window or
// none is active (the main window once it exists).
void setDateiDialogEltern(QWidget* eltern);
// The window a dialog opens over: the active window, unless that is the help
// window, which stands beside the work and often keeps the focus.
QWidget* dateiDialogEltern();

// Turns "Beschreibung|Muster|…" pairs into the dialog's name filters.
QStringList dateiDialogFilter(const QString& filter);
// The ending of the filter's first pattern ("zqv" for "*.zqv"), which the
// dialog gives a typed name that lacks it; empty for any other pattern.
QString dateiDialogEndung(const QString& filter);

// The dialog for one request, set up but not shown.
std::unique_ptr<QFileDialog> dateiDialogAnlegen(const DateiDialogAnfrage& a);

// Shows the dialog for one request (what the installed handler does).
std::optional<QString> zeigeDateiDialog(const DateiDialogAnfrage& a);

// The file list of the dialog with sizes and dates in the program's locale
// (the file model writes them in the system's, whatever the program's is).
class DateiListenModell : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
