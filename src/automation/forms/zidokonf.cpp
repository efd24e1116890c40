#include "automation/forms/zidokonf.h"

#include "automation/forms/zidausfahrm.h"
#include "automation/forms/zidbahnhofsgleis.h"
#include "automation/forms/zidfunktion.h"
#include "automation/forms/zidumfahrgleis.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/forms/bildschirm.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/twips.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/forms/zidausfallg.h"
#include "stations/forms/zideinfallg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

std::function<int16_t(int, int)> UniEiinfFrageHook;
std::function<void(int, int)> UniBlockHook;

namespace {
QPointer<Zid_Frage> g_frage;
constexpr int TasteF1 = 112;

// The windows an assignment may have open, in the order they come up.
const char* const Fensternamen[] = {
    "Zid_Frage",        "Uni_Eiinf_Frage", "Zid_Pendel_Zeit",   "Zid_Pendel_Signal", "Zid_Aufenthalt",
    "Zid_Blockstrecke", "Zid_Ausfahrm",    "Zid_Bahnhofsgleis", "Zid_Umfahrgleis",   "Zid_Einf_allg",
    "Zid_Ausf_allg",    "Uni_Block",       "Uni_Manager_Fst"};

void offenesFensterVorholen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        for (const char* n : Fensternamen)
            if (w->isVisible() && w->objectName() == QLatin1String(n)) {
                Fenster_vorholen(w);
                return;
            }
}
} // namespace

// ---------------------------------------------------------------- Zid_Frage

Zid_Frage::Zid_Frage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zid_Frage"));
    // The prompt of a pick: its cancel gives the pick up.
    Projektfenster_anmelden(this, [this] { Abbruch_Cmd_Click(); });
    setWindowTitle(QStringLiteral("ZIDO Empfänger festlegen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    FrageTxt = new QLabel(
        QStringLiteral("Bitte wählen Sie den ZIDO Empfänger für diese Automatikfunktion mit der Maus aus."),
        this);
    FrageTxt->setObjectName(QStringLiteral("FrageTxt"));
    FrageTxt->setWordWrap(true);
    Abbruch_Cmd = new QPushButton(QStringLiteral("abbrechen"), this);
    Abbruch_Cmd->setObjectName(QStringLiteral("Abbruch_Cmd"));
    connect(Abbruch_Cmd, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Zid_Frage : Abbruch_Cmd_Click"), [this] { Abbruch_Cmd_Click(); });
    });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(FrageTxt, 1);
    lay->addWidget(Abbruch_Cmd, 0, Qt::AlignHCenter);
    resize(TwipsZuPixel(ZidFrageBreite), TwipsZuPixel(ZidFrageHoehe));
}

Zid_Frage* Zid_Frage::instanz() {
    if (!g_frage) g_frage = new Zid_Frage(Dialog_Elternfenster());
    return g_frage;
}

bool Zid_Frage::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        abgesichert(QStringLiteral("Zid_Frage : Form_Activate"), [this] { Form_Activate(); });
    else if (e->type() == QEvent::WindowDeactivate)
        abgesichert(QStringLiteral("Zid_Frage : Form_Deactivate"), [this] { Form_Deactivate(); });
    return QDialog::event(e);
}

void Zid_Frage::Form_Activate() {
    // Where the last dialog was left, yet wholly on the screen: activation
    // comes after the watcher that fits windows when they are shown.
    Fenster_setzen(this, QPoint(TwipsZuPixel(DlgLeft), TwipsZuPixel(DlgTop)));
}

void Zid_Frage::Form_Deactivate() {
    // The function dialog that follows opens where the user left the prompt.
    if (!isVisible()) return;
    DlgLeft = PixelZuTwips(x());
    DlgTop = PixelZuTwips(y());
}

void Zid_Frage::Abbruch_Cmd_Click() {
    DlgLeft = PixelZuTwips(x());
    DlgTop = PixelZuTwips(y());
    hide();
    DlgStatus = DlgOeffnen; // the pick was cancelled
    PlanAuswahl_aufgeben();
}

void Zid_Frage::keyReleaseEvent(QKeyEvent* e) {
    HelpMainWin();
    if (e->key() == Qt::Key_F1) HelpF1(TasteF1);
}

void Zid_Frage::closeEvent(QCloseEvent* e) {
    e->ignore();
    Abbruch_Cmd_Click();
}

void Zid_Frage::reject() {
    Abbruch_Cmd_Click();
}

// ---------------------------------------------------------------- ZidoKonf

namespace {
// The pick of step 6: true with the module taken (Fkt possibly rewritten),
// false when it was cancelled or no pick could start.
bool modulWaehlen(int16_t& fkt) {
    PlanAuswahl pick;
    if (!pick.angenommen()) return false;
    QPointer<Zid_Frage> frage = Zid_Frage::instanz();
    // The prompt goes on every way out of the pick, also on a failure.
    struct PromptEnde {
        QPointer<Zid_Frage>& f;
        ~PromptEnde() {
            if (f) f->hide();
        }
    } promptEnde{frage};
    frage->FrageTxt->setText(Zid_Fragetext(fkt));
    frage->show();
    Fenster_vorholen(frage);
    while (pick.warten() && DlgStatus == DlgZu) {
        int16_t f = fkt;
        const ZidUrteil u = Zid_Zelle_beurteilen(f, Zelle(MausAuswX, MausAuswY));
        switch (u) {
        case ZidUrteil::Angenommen:
            fkt = f;
            return true;
        case ZidUrteil::UniEinfahrFrage: {
            frage->hide();
            const int16_t antwort = UniEiinfFrageHook ? UniEiinfFrageHook(MausAuswX, MausAuswY) : int16_t(0);
            // A question closed without an answer gives up the assignment;
            // the block keeps its mode.
            if (antwort != 1 && antwort != 2) return false;
            fkt = int16_t(FktUniBlock + antwort);
            return true;
        }
        case ZidUrteil::Ignoriert:
            break;
        default:
            MsgBox(Zid_Ablehnung(u), vbCritical | vbOKOnly, QStringLiteral("Achtung"));
            break;
        }
        pick.weiter();
    }
    return false;
}

const QString Achtung = QStringLiteral("Achtung:");

// The inputs a controller's entry and exit manager run on, in its main cell.
constexpr int LncvEinfmBlock = 50;
constexpr int LncvAusfmBlock = 55;

// Block z is plain (mode 20) but sits on the input its controller's manager
// runs on: a block in a manager's mode there was deleted and this one came
// in its place. It is the manager's block all the same.
bool managerEingang(const XYZelle& z) {
    if (z.BETR != FktUniBlock || z.GleisIDX == 0 || z.SenX < 1 || z.SenY < 1 || z.SenX > DimensionenX ||
        z.SenY > DimensionenY)
        return false;
    const XYZelle& h = Zelle(z.SenX, z.SenY);
    return h.LNCV[LncvEinfmBlock] == z.GleisIDX || h.LNCV[LncvAusfmBlock] == z.GleisIDX;
}

// Step 8: what the module had before. False when the user keeps it.
bool altesFreigeben(int16_t fkt, const ZidAuftrag& a) {
    XYZelle& z = Zelle(a.x, a.y);
    if (z.BETR >= FktUniBlock && z.BETR != fkt) {
        if (MsgBox(QStringLiteral("Dieser Block der Universalsteuerung wird schon benutzt!\r"
                                  "Soll der Block eine neue Betriebsart erhalten?\r"
                                  "Bahnhofsdaten werden gegebenfalls gelöscht!"),
                   vbYesNo, Achtung) != vbYes)
            return false;
        if ((z.BETR >= FktUniEinfBlock && z.BETR <= FktUniAusf) || managerEingang(z)) {
            // A block that carries another station's number leaves that
            // station as a track. When that number is the mark of the other
            // station's entry manager (mode 22), the block ran no manager of
            // its own controller, and the controller's station stays; modes
            // 21 and 23 are its own controller's, whose station goes.
            const int eigen = Bhf_von_Manager(z.SenX, z.SenY);
            const bool fremd = z.BhfIDX != 0 && z.BhfIDX != eigen;
            const bool marke = fremd && z.BETR == FktUniEinfBhf;
            if (fremd) Uni_Gleis_austragen(AktModulX, AktModulY, eigen);
            if (!marke && eigen != 0) {
                Clr_Bhf(eigen);
                Zelle(z.SenX, z.SenY).BhfIDX = 0;
            }
        }
        Zid_geaendert();
        return true;
    }
    if (z.BETR < FktUniBlock && z.BETR != FktKeine && z.SenStat == 0) {
        if (MsgBox(QStringLiteral("Dieser ZIDO/QUENDo Empfänger wird schon benutzt!\r"
                                  "Soll das Modul eine neue Betriebsart erhalten und dazu gelöscht werden?"),
                   vbYesNo, Achtung) != vbYes)
            return false;
        Clear_Modul(a.x, a.y);
        Zid_geaendert();
    }
    return true;
}

// Step 9: the dialog of the function, for the assignment's module.
void dialogOeffnen(int16_t fkt, const ZidAuftrag& a) {
    const int x = a.x, y = a.y;
    XYZelle& z = Zelle(x, y);
    switch (fkt) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        SetzeText(x, y);
        Zid_Funktion_oeffnen(fkt, a);
        break;
    case 5:
        SetzeText(x, y);
        Zid_Ausfahrm_oeffnen(a);
        break;
    case 6:
        SetzeText(x, y);
        Zid_Bahnhofsgleis_oeffnen(a);
        break;
    case 7:
        SetzeText(x, y);
        Zid_Einf_allg_oeffnen(x, y);
        break;
    case 8:
        SetzeText(x, y);
        Zid_Ausf_allg_oeffnen(x, y);
        break;
    case 9:
        SetzeText(x, y);
        ErwFkt(1, x, y);
        break;
    case 10: {
        DlgStatus = DlgOeffnen;
        const int16_t code = Betriebscode(CodeDoppelsensorFkt, 0);
        if (z.LNCV[LNCV_Betriebscode] != code) {
            z.LNCV[LNCV_Betriebscode] = code;
            Zid_geaendert();
        }
        SetzeText(x, y);
        ErwFkt(0, x, y);
        break;
    }
    case FktUniBlock:
    case FktUniEinfBlock:
    case FktUniEinfBhf:
    case FktUniAusf:
        if (z.GleisIDX >= 1 && z.ArtNr >= 1) {
            SetzeText(x, y);
            if (UniBlockHook) UniBlockHook(x, y);
        }
        break;
    case FktUmfahrgleis:
        Zid_Umfahrgleis_oeffnen(a);
        break;
    default:
        break;
    }
}
} // namespace

namespace {
bool erwFunktion(int fkt) {
    return fkt == 9 || fkt == 10;
}

void zidoKonf(int16_t& Fkt, bool Pick, const ZidAuftrag* zelle) {
    FEHLER_ORT("ZidoKonfig : ZidoKonf");
    // A second request changes nothing, not even the current module.
    if (ZidoKonfAktiv) {
        offenesFensterVorholen();
        return;
    }
    if (zelle) {
        AktModulX = zelle->x;
        AktModulY = zelle->y;
    }
    // The module, station and track are the ones named now: a station dialog
    // opened or changed meanwhile does not move them.
    ZidAuftrag a = Zid_Auftrag_aktuell();
    // The extended functions stay with the module they are open for.
    if (erwFunktion(Fkt) && !ErwFkt_frei(Fkt == 9 ? 1 : 0, Pick ? 0 : a.x, Pick ? 0 : a.y)) return;
    // Whatever way the call ends: the palette back to the selection tool, the
    // assignment over, and a station dialog hidden at the start shown again.
    struct Ende {
        bool bhfVersteckt = false;
        ~Ende() {
            AuswahlElement = 0;
            ZidoKonfAktiv = false;
            if (bhfVersteckt && BhfDlgAktiv && ZidBahnhofSichtbarHook) ZidBahnhofSichtbarHook(true);
        }
    } ende;
    ZidoKonfAktiv = true;
    if (BhfDlgAktiv && ZidBahnhofSichtbarHook) {
        ZidBahnhofSichtbarHook(false);
        ende.bhfVersteckt = true;
    }
    DlgStatus = DlgZu;
    if (Pick) {
        if (!modulWaehlen(Fkt)) return;
        a.x = AktModulX = MausAuswX;
        a.y = AktModulY = MausAuswY;
        if (Fkt == FktReset) {
            // A linked input 2 stands for its single sensor, whose module
            // input 1 holds (the pick refused an input 2 without one).
            int mx = a.x, my = a.y;
            Modulzelle(mx, my);
            if (MsgBox(QStringLiteral("Soll das Modul zurückgesetzt werden?"), vbOKCancel | vbQuestion,
                       QStringLiteral("Modul zurücksetzen:")) == vbOK) {
                Clear_Modul(mx, my);
                Zid_geaendert();
            }
            return;
        }
        if (!altesFreigeben(Fkt, a)) return;
        Zid_Funktion_speichern(Fkt, a);
    }
    dialogOeffnen(Fkt, a);
}
} // namespace

void ZidoKonf(int16_t& Fkt, bool Pick) {
    zidoKonf(Fkt, Pick, nullptr);
}

void ZidoKonf(int16_t& Fkt, int x, int y) {
    const ZidAuftrag zelle{x, y, 0, 0};
    zidoKonf(Fkt, false, &zelle);
}

bool ZidoKonf_laeuft() {
    if (!ZidoKonfAktiv) return false;
    offenesFensterVorholen();
    return true;
}
