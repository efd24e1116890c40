#include "automation/forms/zidokonf.h"

#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/twips.h"
#include "base/warten.h"
#include "plan/forms/flexgrid.h"
#include "plan/plancells.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Zid_Frage::Zid_Frage(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Zid_Frage"));
    setWindowTitle(QStringLiteral("Modul auswählen"));
    setModal(false);
    auto* text =
        new QLabel(QStringLiteral("Bitte das Modul im Gleisplan mit der linken Maustaste anklicken!"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    auto* abbruch = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbruch->setObjectName(QStringLiteral("Abbruch_But"));
    connect(abbruch, &QPushButton::clicked, this, &Zid_Frage::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(text);
    lay->addWidget(abbruch, 0, Qt::AlignRight);
    resize(TwipsZuPixel(ZidFrageBreite), TwipsZuPixel(ZidFrageHoehe) / 2);
}

void Zid_Frage::keyReleaseEvent(QKeyEvent* e) {
    HelpMainWin();
    HelpF1(FlexGrid::tastenCode(e->key()));
}

void Zid_Frage::reject() {
    abgebrochen = true;
    QDialog::reject();
}

bool ZellePasstZuFkt(int fkt, int elementNr) {
    if (fkt == -1) return istModulElement(elementNr);
    if (fkt == 9) return istEingang1Element(elementNr);
    return istEmpfaengerElement(elementNr);
}

void ZidoKonf(int16_t& Fkt, bool Pick) {
    FEHLER_ORT("ZidoKonfig : ZidoKonf");
    struct Ende {
        ~Ende() {
            AuswahlElement = 0;
            MausAuswAktiv = false;
        }
    } ende;
    if (Pick) {
        if (MausAuswLaeuft) return;
        // Also a failure during the wait ends the pick: a pick left marked
        // as running would refuse every later one.
        struct PickEnde {
            ~PickEnde() {
                PultMauszeiger(0);
                MausAuswAktiv = false;
                MausAuswLaeuft = false;
            }
        };
        Zid_Frage frage;
        bool passt = false;
        {
            PickEnde pickEnde;
            MausAuswLaeuft = true;
            MausAuswAktiv = true;
            MausAuswFertig = false;
            PultMauszeiger(14);
            frage.show();
            while (!passt) {
                wartenBis([&] { return MausAuswFertig || frage.abgebrochen; });
                if (frage.abgebrochen) break;
                const XYZelle& z = Zelle(MausAuswX, MausAuswY);
                passt = ZellePasstZuFkt(Fkt, ElementKatalog[size_t(z.ElementIDX)].ElementNr);
                if (!passt) MausAuswFertig = false;
            }
        }
        if (!passt) return;
        AktModulX = MausAuswX;
        AktModulY = MausAuswY;
    }
    XYZelle& z = Zelle(AktModulX, AktModulY);
    if (!istModulElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr)) return;
    // A click on a module passes its own BETR, where -1 (65535) means "no
    // function": that opens nothing and is no request to reset the module,
    // which only the menu asks for.
    if (!Pick && Fkt == -1) return;
    if (Fkt == -1) {
        if (MsgBox(QStringLiteral("Soll das Modul zurückgesetzt werden?"), vbOKCancel | vbQuestion,
                   QStringLiteral("Modul zurücksetzen:")) != vbOK)
            return;
        Clear_Modul(AktModulX, AktModulY);
    } else {
        // Opening a module's present function changes nothing.
        if (z.BETR == Fkt) return;
        z.BETR = Fkt;
        SetzeText(AktModulX, AktModulY);
    }
    Geaendert = 1;
    emit notifier().projektGeaendert();
}
