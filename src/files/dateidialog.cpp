/*
 * Keeps one replaceable handler that shows the file dialog. GetFileName passes it the default
 * name, title, mode, filter and start folder and turns its answer into a path with '/' separators.
 * No handler, the program's end, no answer or an empty answer all count as a cancel and are
 * reported through abbruchCode. PfadTeilen splits such a path at its last '/'.
 */
#include "files/dateidialog.h"

#include "base/fehler.h"
#include "base/warten.h"

#include <QDir>

namespace {
// A function-local static, so it exists from the first call on and stays empty until a handler is
// set.
DateiDialogHandler& handler() {
    static DateiDialogHandler h;
    return h;
}
} // namespace

DateiDialogHandler setDateiDialogHandler(DateiDialogHandler h) {
    // The previous handler goes back to the caller, which can put it back later.
    DateiDialogHandler alt = std::move(handler());
    handler() = std::move(h);
    return alt;
}

QString GetFileName(const QString& vorgabe, const QString& titel, int& abbruchCode, int modus,
                    const QString& filter, const QString& startOrdner) {
    QString ergebnis;
    abgesichert(QStringLiteral("Laden_und_Speichern : GetFileName"), [&] {
        FEHLER_ORT("Laden_und_Speichern : GetFileName");
        std::optional<QString> wahl;
        // Once the program ends no dialog is shown: it counts as cancelled.
        if (handler() && !Programmende()) wahl = handler()({vorgabe, titel, modus, filter, startOrdner});
        // abbruchCode is written only on a cancel; after a real choice it keeps whatever the
        // caller passed in, and a cancel returns an empty string.
        if (!wahl || wahl->isEmpty()) {
            abbruchCode = DateiDialogAbbruch;
            return;
        }
        ergebnis = QDir::fromNativeSeparators(*wahl);
    });
    return ergebnis;
}

void PfadTeilen(const QString& pfad, QString& ordner, QString& name) {
    // With no '/' p is -1, so ordner is empty and name is the whole path; "a/b.txt" gives "a/" and
    // "b.txt", and a trailing '/' leaves name empty.
    const qsizetype p = pfad.lastIndexOf(QLatin1Char('/'));
    ordner = pfad.left(p + 1);
    name = pfad.mid(p + 1);
}
