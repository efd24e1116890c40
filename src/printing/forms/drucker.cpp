/*
 * Keeps one process-wide printer access, built from the system default on first use and
 * replaceable with setDruckerZugang; druckerZugang hands it out and DruckerSeiteTwips measures a
 * printer's page.
 */
#include "printing/forms/drucker.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
constexpr double TwipsProPunkt = 20;

DruckerZugang& zugang() {
    static DruckerZugang z = systemDrucker();
    return z;
}
} // namespace

DruckerZugang systemDrucker() {
    DruckerZugang z;
    z.name = [] { return QPrinterInfo::defaultPrinter().printerName(); };
    z.neu = [] {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // With no default printer, a plain high-resolution printer is returned instead.
        if (info.isNull()) return std::make_unique<QPrinter>(QPrinter::HighResolution);
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    };
    z.waehlen = [](QPrinter& drucker, QWidget* eltern) {
        QPrintDialog dialog(&drucker, eltern);
        return dialog.exec() == QDialog::Accepted;
    };
    return z;
}

DruckerZugang setDruckerZugang(DruckerZugang z) {
    // The old access is moved out before the new one moves in, and is returned.
    DruckerZugang vorher = std::move(zugang());
    zugang() = std::move(z);
    return vorher;
}

const DruckerZugang& druckerZugang() {
    return zugang();
}

QSizeF DruckerSeiteTwips(QPrinter& drucker, QPageLayout::Orientation o) {
    drucker.setPageOrientation(o);
    // The full page including margins: 595 points wide gives 11900 twips.
    return drucker.pageLayout().fullRect(QPageLayout::Point).size() * TwipsProPunkt;
}
