#pragma once
// Shared set-up of the extended-function tests: a working copy of a given
// module, and the two dialog models activated on it.

#include "base/globals.h"
#include "extfunc/erwcodec.h"
#include "extfunc/erwdialog.h"
#include "extfunc/erwkopie.h"
#include "support/testsupport.h"

#include <initializer_list>
#include <utility>

// The texts of the boxes shown; a box that is not a "Kalvor" stop box
// shows with a "?" in front.
inline QStringList texte(const ScriptedMsgBox& box) {
    QStringList l;
    for (const ShownBox& b : box.shown())
        l << (b.titel == QStringLiteral("Kalvor") && b.stil == vbCritical ? b.text
                                                                          : QStringLiteral("?") + b.text);
    return l;
}

// The working copy of a module of article `art` and version `version` whose
// CVs are 0 except those given (unsigned values).
inline void erwKopie(int32_t art, int32_t version, std::initializer_list<std::pair<int, int32_t>> cvs) {
    cvWork.fill(0);
    for (const auto& [n, v] : cvs)
        cvWork[size_t(n)] = v;
    cvOrig = cvWork;
    cvUebernommen.fill(false);
    ErwArtNr = art;
    ErwVersion = version;
    ErwKatAnz = ErwKatAnz_Regel(art, version, cvWork[15]);
}

// A dialog model loaded and activated on the working copy; it stays the
// open dialog while it lives.
struct ErwOffenerDialog {
    explicit ErwOffenerDialog(bool doppel) : d(doppel ? Zic_erwFkt_Modell() : Zic_erwFktSensor_Modell()) {
        Erw_aktivieren(d);
    }
    ~ErwOffenerDialog() { ErwDialog = nullptr; }
    ErwOffenerDialog(const ErwOffenerDialog&) = delete;
    ErwOffenerDialog& operator=(const ErwOffenerDialog&) = delete;
    ErwSteuer& c(const QString& name, int index = KeinIndex) { return d.c(name, index); }
    // The selected member of option group `name`(basis + k), k < anzahl;
    // -1 when none is.
    int gewaehlt(const QString& name, int basis, int anzahl, int schritt = 1) const {
        int k = -1;
        for (int i = 0; i < anzahl; ++i)
            if (d.gewaehlt(name, basis + schritt * i)) {
                if (k >= 0) return -2; // more than one: the group is broken
                k = i;
            }
        return k;
    }
    ErwDlgModell d;
};
