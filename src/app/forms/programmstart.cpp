#include "app/forms/programmstart.h"
#include "app/zustand.h"
#include "base/logging.h"
#include "loconet/schnittstelle.h"

#include "app/forms/mainwin.h"
#include "app/forms/startform.h"
#include "base/fehler.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/notifier.h"
#include "base/pfade.h"
#include "base/twips.h"
#include "base/warten.h"
#include "files/konfig.h"
#include "files/projekt.h"
#include "plan/editor.h"

#include <QLabel>

QString programmVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(VESTRUM_VERSION_MAJOR)
        .arg(VESTRUM_VERSION_MINOR)
        .arg(VESTRUM_VERSION_PATCH);
}

namespace {
void schritte(MainWin& w) {
    FEHLER_ORT("Funktionen : Main");
    // 1, 2
    Load_conf();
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
        wartenBis([] { return StartOK; });
        start.hide();
    }

    // 4: the main window where it was last. Left and Top place the outer
    // frame, Width and Height are the outer size, as the configuration keeps them.
    QPoint pos = w.pos();
    if (MainWinLeft > 0) pos.setX(TwipsZuPixel(MainWinLeft));
    if (MainWinTop > 0) pos.setY(TwipsZuPixel(MainWinTop));
    w.move(pos);
    if (MainWinState == 2) {
        // The saved extent is what the window returns to when it is restored.
        QSize groesse = w.size();
        if (MainWinWidth > 0) groesse.setWidth(TwipsZuPixel(MainWinWidth));
        if (MainWinHeight > 0) groesse.setHeight(TwipsZuPixel(MainWinHeight));
        w.resize(groesse);
        w.showMaximized();
    } else
        w.show();
    if (MainWinState != 2) {
        const QSize rahmen = w.frameGeometry().size() - w.geometry().size();
        QSize groesse = w.size();
        if (MainWinWidth > 0) groesse.setWidth(TwipsZuPixel(MainWinWidth) - rahmen.width());
        if (MainWinHeight > 0) groesse.setHeight(TwipsZuPixel(MainWinHeight) - rahmen.height());
        w.resize(groesse);
    }
    w.geometrieMerken = true;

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
