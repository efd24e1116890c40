#include "app/forms/programmstart.h"
#include "app/zustand.h"
#include "base/logging.h"
#include "loconet/schnittstelle.h"

#include "app/forms/erststart.h"
#include "app/forms/mainwin.h"
#include "app/forms/startform.h"
#include "base/fehler.h"
#include "base/forms/bildschirm.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/notifier.h"
#include "base/pfade.h"
#include "base/twips.h"
#include "files/konfig.h"
#include "files/projekt.h"
#include "plan/editor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

QString programmVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(VESTRUM_VERSION_MAJOR)
        .arg(VESTRUM_VERSION_MINOR)
        .arg(VESTRUM_VERSION_PATCH);
}

namespace {
// How much of a restored window must lie on a screen for the user to reach
// it (pixels each way): enough to grab its title bar.
constexpr int SichtbarMin = 40;

bool aufEinemBildschirm(const QRect& r) {
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect teil = r.intersected(s->availableGeometry());
        if (teil.width() >= SichtbarMin && teil.height() >= SichtbarMin) return true;
    }
    return false;
}
} // namespace

void hauptfensterWiederherstellen(MainWin& w) {
    // Left and Top place the outer frame, Width and Height are the outer
    // size, as the configuration keeps them; a value of 0 keeps the window's
    // own. A placement that lies off every screen (one since removed, or a
    // smaller one now) is not applied at all: the window opens where and as
    // large as it would without a configuration.
    QRect gespeichert(w.pos(), w.frameGeometry().size());
    if (MainWinLeft > 0) gespeichert.moveLeft(TwipsZuPixel(MainWinLeft));
    if (MainWinTop > 0) gespeichert.moveTop(TwipsZuPixel(MainWinTop));
    if (MainWinWidth > 0) gespeichert.setWidth(TwipsZuPixel(MainWinWidth));
    if (MainWinHeight > 0) gespeichert.setHeight(TwipsZuPixel(MainWinHeight));
    const bool anwenden = aufEinemBildschirm(gespeichert);
    if (anwenden) w.move(gespeichert.topLeft());
    if (MainWinState == 2) {
        // The saved extent is what the window returns to when it is restored.
        if (anwenden) w.resize(gespeichert.size());
        w.showMaximized();
    } else
        w.show();
    if (MainWinState != 2 && anwenden) {
        const QSize rahmen = w.frameGeometry().size() - w.geometry().size();
        QSize groesse = w.size();
        if (MainWinWidth > 0) groesse.setWidth(gespeichert.width() - rahmen.width());
        if (MainWinHeight > 0) groesse.setHeight(gespeichert.height() - rahmen.height());
        w.resize(groesse);
    }
    // Like every other window, it lies wholly on its screen: a stored extent
    // larger than the screen (from a larger one) is made smaller.
    Fenster_einpassen(&w);
    // From now on the window keeps its placement for the configuration,
    // starting with the one it has: without a window manager, no move or
    // resize event may ever follow.
    w.geometrieMerken = true;
    w.lageMerken();
}

namespace {
void schritte(MainWin& w) {
    FEHLER_ORT("Funktionen : Main");
    // 1, 2: at the very first start there is no configuration file yet.
    // Instead of reporting it missing, the first-start window asks how the
    // command station is connected; the program end writes the file.
    if (Datei_vorhanden(KonfigDatei()))
        Load_conf();
    else
        ErststartZeigen();
    qCDebug(lcStart) << "Konfiguration gelesen, Port" << ComPort << "Projekt" << Pfad + File;
    ProgVersion = programmVersion();

    // 3: the start window until its button is pressed.
    StartOK = false;
    {
        Start_Form start;
        start.InfoLbl->setText(QStringLiteral("Version ") + ProgVersion + QStringLiteral(" vom ") +
                               QStringLiteral("21.07.2016"));
        start.show();
        start.raise();
        start.activateWindow();
        // A window gone by any way lets the start-up go on, as its button.
        Fenster_abwarten(&start, [] { return StartOK; });
        start.hide();
    }

    // 4
    hauptfensterWiederherstellen(w);

    // 5
    MainWin::setMenuAktiv(w.BearbeitenMenu, false);
    w.PultSpeichernMenu->setEnabled(false);
    w.PultSpeichernUnterMenu->setEnabled(false);
    w.DruckMenu->setEnabled(false);
    MainWin::setMenuAktiv(w.EditModusMenu, false);
    MainWin::setMenuAktiv(w.KonfHauptMenu, false);
    MainWin::setMenuAktiv(w.ProgHauptMenu, false);
    PultVorhanden = false;
    EditModus = 1;
    ChangeEditMode();
    MainWin::setMenuAktiv(w.KonfHauptMenu, false);
    LN_AdrNeu = false;

    // 6
    qCDebug(lcStart) << "Hauptfenster gezeigt, Katalog aus" << ProgrammOrdner() + QStringLiteral("OV_Conf/");
    ConfPfad = ProgrammOrdner() + QStringLiteral("OV_Conf/");
    KatalogLadenDatei();
    w.paletteAufbauen();
    InfoTxt_anzeigen(2, QStringLiteral(" Auswahl: ") + ElementKatalog[size_t(AuswahlElement)].Bezeichnung);

    // 7, 8
    Init_Vars();
    ModulAuswAktiv = false;
    Geaendert = 0;

    // 9: the last project.
    qCDebug(lcStart) << "Codetabellen gesetzt";
    if (!File.isEmpty() && Datei_vorhanden(Pfad + File)) {
        const bool ok = Load_plt();
        EditModus = 1;
        ChangeEditMode();
        ClipBoardFlags();
        GleisPlan_Lock_Unlock();
        if (ok) Geaendert = 0;
        emit notifier().projektGeaendert();
    }

    // 10
    qCDebug(lcStart) << "Start beendet, Hilfe beim Start:" << (StartHilfe == 0);
    if (StartHilfe == 0) HilfeZeigen();
}
} // namespace

void Main(MainWin& w) {
    try {
        fehlerOrtZuruecksetzen();
        schritte(w);
    } catch (...) {
        FehlerbehandlungAktuell(QStringLiteral("Funktionen : Main"));
    }
}
