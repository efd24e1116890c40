/*
 * A single non-modal address dialog edits the addresses of one plan cell. zeigen records the cell
 * from AktZelleX/Y, binds the dialog to it and has Form_Activate lay it out, either as up to three
 * magnet-article address fields with the limit 2047 or as a module address with an article list.
 * Each field edit runs felderPruefen, which holds OK back while a shown field exceeds AdrMax.
 * OK_But_Click writes the shown values back into the same cell fields Form_Activate read, marks
 * the project modified and refreshes the address view, and Return or Enter in a field acts as OK.
 * AdressFormulare_einrichten installs the hooks through which the address view opens this and the
 * other address windows.
 */
#include "app/forms/adreingabe.h"

#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/forms/checkwert.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/helpers.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "base/zahlen.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/adr12_abfrage.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "unictl/forms/uni_adr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Null until the first instanz call, and null again once the dialog object is destroyed, so
// instanz then builds a new one.
QPointer<AdrEingabe> g_dialog;

// The article numbers offered in ArtNrCb, in this order; Form_Load preselects index 3, the fourth
// entry.
constexpr int32_t ArtikelListe[] = {Artikel4499,  Artikel45160, Artikel45170, Artikel45250,
                                    Artikel45260, Artikel45270, Artikel45280};

// One address field: at most four characters, right-aligned, and passed through NurZiffernFilter.
QLineEdit* adressFeld(QWidget* parent, const char* name) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    f->setMaxLength(4);
    f->setAlignment(Qt::AlignRight);
    NurZiffernFilter(f);
    return f;
}

QLabel* beschriftung(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Every address OK_But_Click stores is read through this, as the ZahlInt16 value of the field
// text.
int feldWert(const QLineEdit* f) {
    return ZahlInt16(f->text());
}

// The modules whose address and article the dialog sets.
bool istModul(int k) {
    return istEmpfaengerElement(k) || istEingang1Element(k) || istEingang2Element(k);
}
} // namespace

// OK is offered only while every shown field is within the limit: a valid
// value typed into one field must not let a too large one in another pass.
void AdrEingabe::felderPruefen(QLineEdit* geaendert) {
    // The edited field is checked first, and then only the first other visible field over AdrMax,
    // which is enough to hold OK back. For example, with AdrMax 2047, typing 100 into Adr_Txt1
    // while Adr_Txt2 holds 3000 checks Adr_Txt1 and then Adr_Txt2, so OK stays unavailable.
    if (geaendert) Check_Wert(this, geaendert, AdrMax);
    for (QLineEdit* f : {Adr_Txt1, Adr_Txt2, Adr_Txt3})
        if (f != geaendert && !f->isHidden() && WertZuGross(f->text(), AdrMax)) {
            Check_Wert(this, f, AdrMax);
            return;
        }
}

AdrEingabe::AdrEingabe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AdrEingabe"));
    // Only OK writes: hiding is its cancel.
    Projektfenster_anmelden(this, [this] { hide(); });
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    Label1 = beschriftung(this, "Label1");
    Label2 = beschriftung(this, "Label2");
    Label3 = beschriftung(this, "Label3");
    Adr_Txt1 = adressFeld(this, "Adr_Txt1");
    Adr_Txt2 = adressFeld(this, "Adr_Txt2");
    Adr_Txt3 = adressFeld(this, "Adr_Txt3");
    ArtNrCb = new QComboBox(this);
    ArtNrCb->setObjectName(QStringLiteral("ArtNrCb"));
    OK_But = new QPushButton(QStringLiteral("OK"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    // Return and Enter are handled by eventFilter, which presses OK only when it is enabled; with
    // auto-default off, the button does not also take them as the dialog's default.
    OK_But->setAutoDefault(false);

    auto* raster = new QGridLayout;
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(Adr_Txt1, 0, 1);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(Adr_Txt2, 1, 1);
    // ArtNrCb shares grid cell (1, 1) with Adr_Txt2; Form_Activate shows only one of the two at a
    // time.
    raster->addWidget(ArtNrCb, 1, 1);
    raster->addWidget(Label3, 2, 0);
    raster->addWidget(Adr_Txt3, 2, 1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(raster);
    haupt->addWidget(OK_But, 0, Qt::AlignHCenter);

    // The filter lets Return and Enter in any field act as OK, and each text change re-runs the
    // limit check for that field.
    for (QLineEdit* f : {Adr_Txt1, Adr_Txt2, Adr_Txt3}) {
        f->installEventFilter(this);
        connect(f, &QLineEdit::textChanged, this, [this, f] {
            abgesichert(QStringLiteral("AdrEingabe : Adr_Txt_Change"), [&] { felderPruefen(f); });
        });
    }
    connect(OK_But, &QPushButton::clicked, this,
            [this] { abgesichert(QStringLiteral("AdrEingabe : OK_But_Click"), [this] { OK_But_Click(); }); });
    Form_Load();
    HilfeTastenDerFelder(this);
}

AdrEingabe* AdrEingabe::instanz(QWidget* parent) {
    // The parent only matters when the dialog is built; later calls return the existing dialog
    // whatever parent they pass.
    if (!g_dialog) g_dialog = new AdrEingabe(parent);
    return g_dialog;
}

void AdrEingabe::zeigen(QWidget* parent) {
    AdrEingabe* d = instanz(parent);
    d->m_x = AktZelleX;
    d->m_y = AktZelleY;
    // Binds the dialog to the element of this cell; OK_But_Click asks Modulfenster_gilt whether
    // that binding still holds before it writes anything.
    Modulfenster_binden(d, d->m_x, d->m_y);
    d->show();
    d->raise();
    d->activateWindow();
    // The layout is redone on every call, so an already open dialog is laid out anew for the cell
    // it now shows.
    abgesichert(QStringLiteral("AdrEingabe : Form_Activate"), [d] { d->Form_Activate(); });
}

void AdrEingabe::Form_Load() {
    ArtNrCb->clear();
    for (int32_t a : ArtikelListe)
        ArtNrCb->addItem(QString::number(a));
    // This is only the starting choice; Form_Activate sets the selection for a module from the
    // cell's ArtNr.
    ArtNrCb->setCurrentIndex(3);
}

void AdrEingabe::ArtNrCb_set(int32_t artNr) {
    // Items are compared as numbers, not as text. With no match the current index is left as it
    // is; if several items match, the last one stays selected.
    for (int i = 0; i < ArtNrCb->count(); ++i)
        if (Zahlwert(ArtNrCb->itemText(i)) == double(artNr)) ArtNrCb->setCurrentIndex(i);
}

void AdrEingabe::Form_Activate() {
    FEHLER_ORT("AdrEingabe : Form_Activate");
    setProperty("Tag", windowTitle());
    XYZelle& z = Zelle(m_x, m_y);
    const int k = ElementKatalog[z.ElementIDX].ElementNr;

    // One magnet-article layout: the label texts and the cell fields that Adr_Txt1..3 show. A null
    // l2 or l3 hides that row, and f2 and f3 are only read when they are set.
    struct Layout {
        const char* l1;
        const char* l2; // nullptr: Label2 and Adr_Txt2 hidden
        const char* l3; // nullptr: Label3 and Adr_Txt3 hidden
        int16_t* f1;
        int16_t* f2;
        int16_t* f3;
    };
    const char* const magnet = "Magnetartikeladresse";
    auto magnetartikel = [&](const Layout& l) {
        setWindowTitle(QString::fromUtf8(magnet));
        setProperty("Tag", windowTitle());
        Label1->setText(QString::fromUtf8(l.l1));
        Label2->setVisible(l.l2 != nullptr);
        Adr_Txt2->setVisible(l.l2 != nullptr);
        Label3->setVisible(l.l3 != nullptr);
        Adr_Txt3->setVisible(l.l3 != nullptr);
        ArtNrCb->setVisible(false);
        if (l.l2) Label2->setText(QString::fromUtf8(l.l2));
        if (l.l3) Label3->setText(QString::fromUtf8(l.l3));
        AdrMax = 2047;
        Adr_Txt1->setText(QString::number(*l.f1));
        if (l.f2) Adr_Txt2->setText(QString::number(*l.f2));
        if (l.f3) Adr_Txt3->setText(QString::number(*l.f3));
    };

    // The field order follows the signal kind, and OK_But_Click writes the values back in the same
    // order. For example, a Hauptsignal with Rangiersignal shows ADR1 in Adr_Txt1 and ADR3 in
    // Adr_Txt2, while a Vorsignal shows ADR2 in Adr_Txt1.
    if (istEinAdressElement(k))
        magnetartikel({"Magnetart.-Adresse:", nullptr, nullptr, &z.ADR1, nullptr, nullptr});
    else if (istZweiAdressElement(k))
        magnetartikel({"Magnetart.-Adresse1:", "Magnetart.-Adresse2:", nullptr, &z.ADR1, &z.ADR2, nullptr});
    else if (istSignalPaar(k, ElementHauptsignalLangsam))
        magnetartikel({"Hautsignal-Adresse:", "Vorsignal-Adresse:", nullptr, &z.ADR1, &z.ADR2, nullptr});
    else if (istSignalPaar(k, ElementHauptsignalRangier))
        magnetartikel({"Hautsignal-Adresse:", "Rangiersignal-Adr.:", nullptr, &z.ADR1, &z.ADR3, nullptr});
    else if (istSignalPaar(k, ElementHauptsignalLangsamRangier))
        magnetartikel(
            {"Hautsignal-Adresse:", "Vorsignal-Adresse:", "Rangiersignal-Adr.:", &z.ADR1, &z.ADR2, &z.ADR3});
    else if (istSignalPaar(k, ElementRangiersignal))
        magnetartikel({"Magnetart.-Adresse:", nullptr, nullptr, &z.ADR3, nullptr, nullptr});
    else if (istSignalPaar(k, ElementVorsignal))
        magnetartikel({"Magnetart.-Adresse:", nullptr, nullptr, &z.ADR2, nullptr, nullptr});
    else if (istModul(k)) {
        setWindowTitle(QStringLiteral("ZIDO/QUENDo-Empfänger Adresse"));
        setProperty("Tag", windowTitle());
        Label1->setText(QStringLiteral("Moduladresse:"));
        Label2->setText(QStringLiteral("Art.Nr.:"));
        Label2->setVisible(true);
        Adr_Txt2->setVisible(false);
        Label3->setVisible(false);
        Adr_Txt3->setVisible(false);
        ArtNrCb->setVisible(true);
        AdrMax = EmpfaengerAdresseMax;
        // Just opening the dialog on an input re-marks the cell's SenStat as 1 or 2 by its kind.
        // The change is made while Modulfenster_eigeneAenderung and Modulwechsel are alive, as
        // OK_But_Click does for its own edits.
        if (istEingang1Element(k) || istEingang2Element(k)) {
            // An input is a single sensor's input: its own edit, the
            // dialog stays with the cell.
            Modulfenster_eigeneAenderung eigene(this);
            Modulwechsel wechsel(m_x, m_y);
            z.SenStat = istEingang1Element(k) ? 1 : 2;
        }
        // Input 2 shows LNCV[1] and every other module kind shows LNCV[0]; OK writes back the same
        // slot.
        Adr_Txt1->setText(QString::number(istEingang2Element(k) ? z.LNCV[1] : z.LNCV[0]));
        // An article of 0 shows no selection, and OK turns no selection back into article 0.
        if (z.ArtNr == 0)
            ArtNrCb->setCurrentIndex(-1);
        else
            ArtNrCb_set(z.ArtNr);
    }
    // Other kinds keep the layout of the previous use.
    if (istMagnetartikelElement(k) || istModul(k)) {
        // A field whose text did not change raised no check, so the state
        // of the previous cell could linger; check what is shown now.
        for (QLineEdit* f : {Adr_Txt1, Adr_Txt2, Adr_Txt3})
            if (!f->isHidden()) Check_Wert(this, f, AdrMax);
        // The per-field checks above leave OK to whichever field was checked last. This pass
        // re-checks the first field over AdrMax, so a too large value earlier in the list still
        // holds OK back.
        felderPruefen(nullptr);
    }
    // Field 1 and OK are shown for every kind, including kinds that keep the previous layout.
    Label1->setVisible(true);
    Adr_Txt1->setVisible(true);
    OK_But->setVisible(true);
    Adr_Txt1->setFocus();
    Adr_Txt1->selectAll();
}

// rot true paints the field text red and false paints it black; OK_But_Click marks a refused
// module address red and an accepted one black.
void AdrEingabe::feldSchwarz(QLineEdit* feld, bool rot) {
    QPalette pal = feld->palette();
    pal.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    feld->setPalette(pal);
}

void AdrEingabe::OK_But_Click() {
    FEHLER_ORT("AdrEingabe : OK_But_Click");
    // A value above the limit never reaches the cell, also not by a click
    // that slips past the disabled button.
    if (!OK_But->isEnabled()) return;
    // The element it was opened for has gone: it takes no address.
    if (!Modulfenster_gilt(this)) {
        hide();
        return;
    }
    const int x = m_x, y = m_y;
    XYZelle& z = Zelle(x, y);
    const int k = ElementKatalog[z.ElementIDX].ElementNr;
    const bool modul = istModul(k);
    const bool magnet = istMagnetartikelElement(k);

    if (magnet) {
        // All three fields are read, but only those the layout showed are stored, in the same
        // order Form_Activate used; for example, a Rangiersignal stores Adr_Txt1 into ADR3.
        const int16_t a1 = int16_t(feldWert(Adr_Txt1));
        const int16_t a2 = int16_t(feldWert(Adr_Txt2));
        const int16_t a3 = int16_t(feldWert(Adr_Txt3));
        const int16_t alt1 = z.ADR1, alt2 = z.ADR2, alt3 = z.ADR3;
        if (istEinAdressElement(k))
            z.ADR1 = a1;
        else if (istZweiAdressElement(k) || istSignalPaar(k, ElementHauptsignalLangsam)) {
            z.ADR1 = a1;
            z.ADR2 = a2;
        } else if (istSignalPaar(k, ElementHauptsignalRangier)) {
            z.ADR1 = a1;
            z.ADR3 = a2;
        } else if (istSignalPaar(k, ElementHauptsignalLangsamRangier)) {
            z.ADR1 = a1;
            z.ADR2 = a2;
            z.ADR3 = a3;
        } else if (istSignalPaar(k, ElementRangiersignal))
            z.ADR3 = a1;
        else if (istSignalPaar(k, ElementVorsignal))
            z.ADR2 = a1;
        // The project counts as modified only when an address really changed, so OK with unchanged
        // values leaves Geaendert alone.
        if (z.ADR1 != alt1 || z.ADR2 != alt2 || z.ADR3 != alt3) {
            Geaendert = 1;
            emit notifier().projektGeaendert();
        }
    } else if (modul) {
        const int adr = feldWert(Adr_Txt1);
        // An address of 0, or one chk_zido_adr reports as used elsewhere, writes nothing: the
        // dialog stays open with the field red.
        if (adr == 0 || chk_zido_adr(x, y, adr)) {
            feldSchwarz(Adr_Txt1, true);
            return;
        }
        feldSchwarz(Adr_Txt1, false);
        const int i = ArtNrCb->currentIndex();
        const int32_t art = i >= 0 ? int32_t(Zahlwert(ArtNrCb->itemText(i))) : 0;
        // Unlike the magnet-article path, a module OK marks the project modified even when the
        // address and article are unchanged.
        Geaendert = 1;
        emit notifier().projektGeaendert();
        if (istEingang2Element(k)) {
            // A copy of the cell taken before the edit, handed to the wait for input 1 below.
            const XYZelle vorher = z;
            {
                // This dialog's own edit: the other windows of the module
                // end when it becomes another module, this one carries on.
                Modulfenster_eigeneAenderung eigene(this);
                Modulwechsel wechsel(x, y);
                // It waits for its input 1 anew: the link goes on both sides.
                Einzelsensor_trennen(x, y);
                z.LNCV[1] = int16_t(adr);
                z.ArtNr = art;
                z.SenStat = 2;
                // The link to input 1 is emptied here; the wait started below picks it again.
                z.SenX = 0;
                z.SenY = 0;
                set_modul_optionen(x, y);
            }
            // The dialog is hidden before the wait starts, and the shared steps at the end of the
            // method still run afterwards.
            hide();
            Eing2_Warten_starten(x, y, vorher);
        } else {
            {
                Modulfenster_eigeneAenderung eigene(this);
                // A single sensor holds no station function: the module
                // leaves its station before it becomes one.
                if (Modulgruppe(art, z.Version) == 4 && z.BETR >= FktBhfEinfahrModul &&
                    z.BETR <= FktAusfahrAllg)
                    Clear_Modul(x, y);
                Modulwechsel wechsel(x, y);
                z.LNCV[0] = int16_t(adr);
                z.ArtNr = art;
            }
            // The version is asked on the bus: a module that meanwhile left
            // the cell gets nothing more.
            const Modulbindung bindung = Modul_binden(x, y);
            if (AdrGet_Zido_Version) AdrGet_Zido_Version(x, y);
            if (bindung.gilt()) {
                set_modul_optionen(x, y);
                // The stations that name the module take its new address.
                Bhf_Modul_geaendert(x, y);
            }
        }
    }
    // Every accepted path ends here: the dialog hides, the address view rewrites both text rows of
    // the cell, and SetzeText runs for the cell.
    hide();
    set_PultAdr(x, y);
    SetzeText(x, y);
}

bool AdrEingabe::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // Return and Enter are consumed even while OK is disabled, so a value over the limit never
        // reaches OK through the keyboard.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (OK_But->isEnabled())
                abgesichert(QStringLiteral("AdrEingabe : OK_But_Click"), [this] { OK_But_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void AdrEingabe::keyReleaseEvent(QKeyEvent* e) {
    HilfeTasteAnsicht(e);
    QDialog::keyReleaseEvent(e);
}

void AdressFormulare_einrichten(QWidget* hauptfenster) {
    // Through the QPointer, the hooks pass a null parent rather than a dangling one once the main
    // window is gone.
    QPointer<QWidget> fenster(hauptfenster);
    AdrEingabeZeigen = [fenster] { AdrEingabe::zeigen(fenster); };
    Adr12AbfrageZeigen = [fenster] { Adr12_Abfrage::zeigen(fenster); };
    UniAdrZeigen = [fenster] { Uni_Adr::zeigen(fenster); };
}
