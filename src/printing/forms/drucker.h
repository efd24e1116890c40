#pragma once
// The printer of the print window. The program prints on the system's
// default printer (a PDF printer set up as default included); where the
// system has none, a print command lets the user choose in Qt's print dialog,
// which can print into a PDF file. Tests put a printer here that writes PDF
// files, so the window runs offscreen and its pages can be read back.

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

struct DruckerZugang {
    // The device name for the caption; empty when there is no printer.
    std::function<QString()> name;
    // A printer with its page settings, for the layout and for each job.
    std::function<std::unique_ptr<QPrinter>()> neu;
    // Asked before a job when there is no named printer: lets the user choose;
    // false = cancelled, nothing is printed.
    std::function<bool(QPrinter&, QWidget* eltern)> waehlen;
};

// The system's default printer.
DruckerZugang systemDrucker();
// Installs another printer access and returns the one before.
DruckerZugang setDruckerZugang(DruckerZugang z);
const DruckerZugang& druckerZugang();

// The page of `drucker` in orientation `o`, in twips.
QSizeF DruckerSeiteTwips(QPrinter& drucker, QPageLayout::Orientation o);
