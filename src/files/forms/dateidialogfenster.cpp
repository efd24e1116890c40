#include "files/forms/dateidialogfenster.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QStringList dateiDialogFilter(const QString& filter) {
    QStringList teile = filter.split(QLatin1Char('|'));
    QStringList ergebnis;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        const QString beschreibung = teile[i].trimmed();
        QString muster = teile[i + 1].trimmed();
        if (beschreibung.isEmpty() && muster.isEmpty()) continue;
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog takes the patterns from the parentheses at the end.
        if (beschreibung.endsWith(QLatin1Char(')')) && beschreibung.contains(QLatin1Char('(') + muster))
            ergebnis << beschreibung;
        else
            ergebnis << beschreibung + QStringLiteral(" (") + muster + QLatin1Char(')');
    }
    return ergebnis;
}

std::optional<QString> zeigeDateiDialog(const DateiDialogAnfrage& a) {
    QFileDialog dlg(QApplication::activeWindow(), a.titel);
    dlg.setObjectName(QStringLiteral("CommonDialog"));
    dlg.setAcceptMode(a.modus == 0 ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Like the program's dialogs always were: any name may be typed in, and an
    // existing file is replaced without a second question.
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filter = dateiDialogFilter(a.filter);
    if (!filter.isEmpty()) dlg.setNameFilters(filter);
    if (!a.startOrdner.isEmpty()) dlg.setDirectory(a.startOrdner);
    if (!a.vorgabe.isEmpty()) {
        const QString vorgabe = QDir::fromNativeSeparators(a.vorgabe);
        const QFileInfo fi(vorgabe);
        if (fi.fileName() == QLatin1String(".") || vorgabe.endsWith(QLatin1Char('/')))
            dlg.setDirectory(fi.path());
        else
            dlg.selectFile(vorgabe);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

void installiereDateiDialog() {
    setDateiDialogHandler(zeigeDateiDialog);
}
