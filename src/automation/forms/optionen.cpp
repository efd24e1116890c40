/*
 * The module options sheet, one window at a time, shown for one module cell. Optionen_einstellen
 * asks Optionen_frei whether the sheet may be used and builds an OptBlatt with Optionen_fuellen.
 * It binds the window to the cell, and zeigen copies the OptBlatt into the widgets. Every edit,
 * choice or tick runs pruefen. pruefen rebuilds the OptBlatt from the widgets with blatt and takes
 * from Optionen_Fehler the object names of faulty boxes. It then colours those boxes, sets the
 * caption and enables OK. OK and Optionen_uebernehmen write through Optionen_to_LNCV. OptOffen
 * together with OptModulX/OptModulY tells the other dialogs for which cell the sheet is open.
 */
#include "automation/forms/optionen.h"

#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/dlgprotokoll.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/eingabefilter.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Null once the window is destroyed: instanz then builds a new one, and vorhanden returns null.
QPointer<Optionen> g_fenster;
// The prefix of the places reported by abgesichert, for example "Optionen : OK_But_Click".
const QString Ort = QStringLiteral("Optionen : ");
// The caption while no box with a limit of its own is wrong; otherwise pruefen shows WarnTitel.
const QString Titel = QStringLiteral("Moduloptionen einstellen");

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel) {
    auto* r = new QGroupBox(titel, eltern);
    r->setObjectName(QLatin1String(name));
    return r;
}
// Returns `w`, so creating and naming a widget fit into one expression.
template <typename T> T* benannt(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
// Optionen_abwaehlen clears the group first, so an id without a button, such as -1, leaves no
// button checked.
void waehle(QButtonGroup* g, int id) {
    Optionen_abwaehlen(g);
    if (QAbstractButton* b = g->button(id)) b->setChecked(true);
}
// The palette is copied, changed and set back; red text marks a box that Optionen_Fehler named.
void farbe(QLineEdit* f, bool rot) {
    QPalette pal = f->palette();
    pal.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    f->setPalette(pal);
}
} // namespace

// A length of 0 or less leaves the box's own maximum length unchanged.
QLineEdit* Optionen::zahlFeld(QWidget* eltern, const char* name, int laenge) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QLatin1String(name));
    if (laenge > 0) f->setMaxLength(laenge);
    f->setAlignment(Qt::AlignCenter);
    f->setFixedWidth(55);
    // Any character within the length, judged as a value below; none that
    // no box takes.
    Eingabefilter(f, [](int c) { return c; });
    // `name` points to a literal and stays valid for the capture. A change to ZugKat1_Txt is
    // reported as "Optionen : ZugKat1_Txt_Change".
    connect(f, &QLineEdit::textChanged, this, [this, name] {
        abgesichert(Ort + QLatin1String(name) + QStringLiteral("_Change"), [this] { pruefen(); });
    });
    return f;
}

Optionen::Optionen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Optionen"));
    m_prot = new DialogProtokoll(this, QStringLiteral("#Kapitel_3_10"));
    auto* haupt = new QVBoxLayout(this);
    haupt->setSpacing(4);

    // "Wann wird die Automatik aktiv?"
    Autom1Frame = rahmen(this, "Autom1Frame", QStringLiteral("Wann wird die Automatik aktiv?"));
    {
        auto* lay = new QHBoxLayout(Autom1Frame);
        auto* links = new QGridLayout;
        links->addWidget(new QLabel(QStringLiteral("Abhängig von der Zugkategorie")), 0, 0, 1, 2);
        // The ids 0..2 equal the index; blatt reads checkedId as opZugKat.
        m_zugKat = new QButtonGroup(this);
        const char* const texte[3] = {"für alle Zugkategorien", "nur für die Zugkategorie",
                                      "für alle Zugkategorien außer"};
        for (int i = 0; i < 3; ++i) {
            opZugKat[i] = benannt(new QRadioButton(QString::fromUtf8(texte[i]), Autom1Frame),
                                  QStringLiteral("opZugKat(%1)").arg(i));
            m_zugKat->addButton(opZugKat[i], i);
            links->addWidget(opZugKat[i], i + 1, 0);
        }
        // ZugKat1_Txt sits beside "nur für die Zugkategorie" in row 2, and ZugKat2_Txt beside
        // "außer" in row 3.
        ZugKat1_Txt = zahlFeld(Autom1Frame, "ZugKat1_Txt");
        ZugKat2_Txt = zahlFeld(Autom1Frame, "ZugKat2_Txt");
        links->addWidget(ZugKat1_Txt, 2, 1);
        links->addWidget(ZugKat2_Txt, 3, 1);
        auto* rechts = new QGridLayout;
        rechts->addWidget(new QLabel(QStringLiteral("Abschaltung durch einen Magnetartikel:")), 0, 0, 1, 2);
        AutoAbschaltChk = benannt(
            new QCheckBox(
                QStringLiteral("Die Automatikfunktion soll durch eine Magnetartikeladresse abschaltbar sein"),
                Autom1Frame),
            QStringLiteral("AutoAbschaltChk"));
        rechts->addWidget(AutoAbschaltChk, 1, 0, 1, 2);
        rechts->addWidget(new QLabel(QStringLiteral("verwendete Magnetartikeladresse:")), 2, 0);
        // Without a length argument, the limit of this box comes only from Optionen_Fehler.
        AbschaltMag_Txt = zahlFeld(Autom1Frame, "AbschaltMag_Txt");
        rechts->addWidget(AbschaltMag_Txt, 2, 1);
        lay->addLayout(links);
        lay->addSpacing(20);
        lay->addLayout(rechts, 1);
    }
    haupt->addWidget(Autom1Frame);

    Autom2Frame = rahmen(this, "Autom2Frame",
                         QStringLiteral("Wann wird die Automatik wieder aktiv und der Block frei gemeldet?"));
    {
        auto* lay = new QGridLayout(Autom2Frame);
        m_autoAktiv = new QButtonGroup(this);
        optAutoAktiv[0] =
            benannt(new QRadioButton(QStringLiteral("wenn das Ausfahrsignal durch einen anderen externen "
                                                    "Schaltvorgang wieder auf \"HALT\" gesetzt wird"),
                                     Autom2Frame),
                    QStringLiteral("optAutoAktiv(0)"));
        optAutoAktiv[1] = benannt(
            new QRadioButton(QStringLiteral("... Sekunden nachdem der Zug losgefahren ist"), Autom2Frame),
            QStringLiteral("optAutoAktiv(1)"));
        // The ids 0 and 1 become optAutoAktiv in blatt.
        m_autoAktiv->addButton(optAutoAktiv[0], 0);
        m_autoAktiv->addButton(optAutoAktiv[1], 1);
        lay->addWidget(optAutoAktiv[0], 0, 0, 1, 4);
        lay->addWidget(optAutoAktiv[1], 1, 0);
        BlockOptSek_Txt = zahlFeld(Autom2Frame, "BlockOptSek_Txt");
        lay->addWidget(BlockOptSek_Txt, 1, 1);
        lay->addWidget(new QLabel(QStringLiteral("Sekunden")), 1, 2);
        BlockOptChk = benannt(
            new QCheckBox(QStringLiteral("das Ausfahrsignal wird nach Ablauf dieser Zeit auf rot gesetzt"),
                          Autom2Frame),
            QStringLiteral("BlockOptChk"));
        lay->addWidget(BlockOptChk, 1, 3);
        lay->setColumnStretch(3, 1);
    }
    haupt->addWidget(Autom2Frame);

    // A frame of one line: a text, a box and a unit.
    auto zeile = [this, haupt](QGroupBox*& r, const char* name, const QString& titel, const QString& vorn,
                               QLineEdit*& feld, const char* feldName, int laenge, const QString& einheit) {
        // The frame is returned through `r` and the box through `feld`, so the members are set by
        // the lambda.
        r = rahmen(this, name, titel);
        auto* lay = new QHBoxLayout(r);
        lay->addWidget(new QLabel(vorn));
        feld = zahlFeld(r, feldName, laenge);
        lay->addWidget(feld);
        lay->addWidget(new QLabel(einheit));
        lay->addStretch();
        haupt->addWidget(r);
    };
    // The waiting time takes at most three characters.
    zeile(Autom3Frame, "Autom3Frame", QStringLiteral("Wartezeit"),
          QStringLiteral("Wartezeit bis die Lok losfährt, nachdem das Ausfahrsignal \"grün\" zeigt:"),
          WartezeitTxt, "WartezeitTxt", 3, QStringLiteral("Sek."));

    Autom4Frame = rahmen(this, "Autom4Frame", QStringLiteral("Zielbremsen"));
    {
        auto* lay = new QHBoxLayout(Autom4Frame);
        ZielbremsChk = benannt(
            new QCheckBox(QStringLiteral("Zielbremsen mit zusätzlichem Zielsensor verwenden"), Autom4Frame),
            QStringLiteral("ZielbremsChk"));
        lay->addWidget(ZielbremsChk);
        lay->addSpacing(20);
        lay->addWidget(new QLabel(QStringLiteral("Geschwindigkeit auf die abgebremst wird (in %)")));
        Zielbrems_Txt = zahlFeld(Autom4Frame, "Zielbrems_Txt");
        lay->addWidget(Zielbrems_Txt);
        lay->addStretch();
    }
    haupt->addWidget(Autom4Frame);

    GeschwFrame = rahmen(this, "GeschwFrame", QStringLiteral("Geschwindigkeit messen"));
    {
        auto* lay = new QGridLayout(GeschwFrame);
        GeschwChk = benannt(new QCheckBox(QStringLiteral("Geschwindigkeit messen und ausgeben"), GeschwFrame),
                            QStringLiteral("GeschwChk"));
        lay->addWidget(GeschwChk, 0, 0, 1, 7);
        lay->addWidget(new QLabel(QStringLiteral("Spurweite:")), 1, 0);
        m_spur = new QButtonGroup(this);
        const char* const spuren[5] = {"N", "TT", "H0", "0", "Spur 1"};
        // Five gauges with ids 0..4, read back as opSpur.
        for (int i = 0; i < 5; ++i) {
            opSpur[i] = benannt(new QRadioButton(QLatin1String(spuren[i]), GeschwFrame),
                                QStringLiteral("opSpur(%1)").arg(i));
            m_spur->addButton(opSpur[i], i);
            lay->addWidget(opSpur[i], 1, i + 1);
        }
        auto* abstand = new QHBoxLayout;
        abstand->addWidget(new QLabel(QStringLiteral("Sensorabstand:")));
        Geschw_Txt = zahlFeld(GeschwFrame, "Geschw_Txt");
        abstand->addWidget(Geschw_Txt);
        abstand->addWidget(new QLabel(QStringLiteral("mm")));
        // The distance box sits in column 6, to the right of the gauges; the stretch of column 7
        // keeps the rest to the left.
        lay->addLayout(abstand, 1, 6);
        lay->setColumnStretch(7, 1);
    }
    haupt->addWidget(GeschwFrame);

    Autom5Frame = rahmen(this, "Autom5Frame", QStringLiteral("Blockzustand melden"));
    {
        auto* lay = new QHBoxLayout(Autom5Frame);
        BlkStatChk =
            benannt(new QCheckBox(QStringLiteral("Blockzustand \"frei\" oder \"belegt\" auf LocoNet melden"),
                                  Autom5Frame),
                    QStringLiteral("BlkStatChk"));
        lay->addWidget(BlkStatChk);
    }
    haupt->addWidget(Autom5Frame);

    Frame7 = rahmen(this, "Frame7", QStringLiteral("Allgemeine Optionen"));
    {
        auto* lay = new QVBoxLayout(Frame7);
        const char* const texte[3] = {"Betriebszustände bei Abschalten abspeichern",
                                      "Lokadresse und Fahrtrichtung auf Loconet ausgeben",
                                      "Zugkategorie aus der Velunor2 verwenden"};
        // These three boxes are named AllgOptChk(0) to AllgOptChk(2); zeigen can hide only the
        // third.
        for (int i = 0; i < 3; ++i) {
            AllgOptChk[i] = benannt(new QCheckBox(QString::fromUtf8(texte[i]), Frame7),
                                    QStringLiteral("AllgOptChk(%1)").arg(i));
            lay->addWidget(AllgOptChk[i]);
        }
    }
    haupt->addWidget(Frame7);

    BlockStatRMFrame = rahmen(this, "BlockStatRMFrame",
                              QStringLiteral("Blockzustand per Rückmeldung zusätzlich senden: (nicht der "
                                             "Stromrückmelder im 45170 oder 45250)"));
    {
        auto* lay = new QHBoxLayout(BlockStatRMFrame);
        BlockStatRMChk = benannt(new QCheckBox(QStringLiteral("Rückmeldung aussenden"), BlockStatRMFrame),
                                 QStringLiteral("BlockStatRMChk"));
        lay->addWidget(BlockStatRMChk);
        lay->addSpacing(20);
        BlockStatRMAdrLbl =
            benannt(new QLabel(QStringLiteral("Rückmeldeadresse:")), QStringLiteral("BlockStatRMAdrLbl"));
        lay->addWidget(BlockStatRMAdrLbl);
        // Both feedback addresses take at most four characters.
        BlockStatRMAdrTxt = zahlFeld(BlockStatRMFrame, "BlockStatRMAdrTxt", 4);
        lay->addWidget(BlockStatRMAdrTxt);
        lay->addSpacing(20);
        BlockStatRMAdrLbl2 = benannt(new QLabel(QStringLiteral("Rückmeldeadr. Sensor 2:")),
                                     QStringLiteral("BlockStatRMAdrLbl2"));
        lay->addWidget(BlockStatRMAdrLbl2);
        BlockStatRMAdrTxt2 = zahlFeld(BlockStatRMFrame, "BlockStatRMAdrTxt2", 4);
        lay->addWidget(BlockStatRMAdrTxt2);
        lay->addStretch();
    }
    haupt->addWidget(BlockStatRMFrame);

    // Both start-up times take three characters, like WartezeitTxt.
    zeile(StartupZeitFrame, "StartupZeitFrame", QStringLiteral("Wartezeit beim Einschalten des Moduls:"),
          QStringLiteral("Wartezeit beim Einschalten der Modulbetriebsspannung :"), StartupZeitTxt,
          "StartupZeitTxt", 3, QStringLiteral("Sek."));
    zeile(AutoZeitFrame, "AutoZeitFrame", QStringLiteral("Wartezeit Neustart der Automatik:"),
          QStringLiteral("Wartezeit bis zum nächsten Start der Automatik:"), AutoZeitTxt, "AutoZeitTxt", 3,
          QStringLiteral("Sek."));

    Abbruch_But = benannt(new QPushButton(QStringLiteral("abbrechen"), this), QStringLiteral("Abbruch_But"));
    OK_But = benannt(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("OK_But"));
    // Return in the sheet presses OK, which stays disabled while any box is faulty.
    OK_But->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Abbruch_But);
    knoepfe->addWidget(OK_But);
    haupt->addLayout(knoepfe);
    haupt->addStretch();

    // Every choice changes which boxes are used, and so what is checked.
    for (QButtonGroup* g : {m_zugKat, m_autoAktiv, m_spur})
        connect(g, &QButtonGroup::idToggled, this, [this] { pruefen(); });
    for (QCheckBox* c : {AutoAbschaltChk, ZielbremsChk, GeschwChk, BlockStatRMChk})
        connect(c, &QCheckBox::toggled, this, [this] { pruefen(); });
    connect(OK_But, &QPushButton::clicked, this,
            [this] { abgesichert(Ort + QStringLiteral("OK_But_Click"), [this] { OK_But_Click(); }); });
    connect(Abbruch_But, &QPushButton::clicked, this, [this] {
        abgesichert(Ort + QStringLiteral("Abbruch_But_Click"), [this] { Abbruch_But_Click(); });
    });
    // The frame's close and Escape go the same way as the cancel button: nothing is written.
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    m_prot->setTitel(Titel);
}

Optionen* Optionen::instanz() {
    if (!g_fenster) g_fenster = new Optionen(Dialog_Elternfenster());
    return g_fenster;
}

// Unlike instanz, this never creates the window and gives null when none exists.
Optionen* Optionen::vorhanden() {
    return g_fenster;
}

void Optionen::zeigen(const OptBlatt& b) {
    // While m_laedt is true, the textChanged and toggled signals raised by the filling skip
    // pruefen. The half-filled sheet is therefore checked only once, at the end.
    m_laedt = true;
    // m_blatt keeps the visibility flags, which blatt copies back unchanged.
    m_blatt = b;
    Autom1Frame->setVisible(b.Autom1Frame);
    Autom2Frame->setVisible(b.Autom2Frame);
    Autom3Frame->setVisible(b.Autom3Frame);
    Autom4Frame->setVisible(b.Autom4Frame);
    Autom5Frame->setVisible(b.Autom5Frame);
    GeschwFrame->setVisible(b.GeschwFrame);
    AllgOptChk[2]->setVisible(b.AllgOpt2Sichtbar);
    BlockStatRMFrame->setVisible(b.BlockStatRMFrame);
    // The label and the box for sensor 2 are shown or hidden together.
    BlockStatRMAdrLbl2->setVisible(b.BlockStatRMAdr2Sichtbar);
    BlockStatRMAdrTxt2->setVisible(b.BlockStatRMAdr2Sichtbar);
    StartupZeitFrame->setVisible(b.StartupZeitFrame);
    AutoZeitFrame->setVisible(b.AutoZeitFrame);

    waehle(m_zugKat, b.opZugKat);
    ZugKat1_Txt->setText(b.ZugKat1_Txt);
    ZugKat2_Txt->setText(b.ZugKat2_Txt);
    AutoAbschaltChk->setChecked(b.AutoAbschaltChk);
    AbschaltMag_Txt->setText(b.AbschaltMag_Txt);
    waehle(m_autoAktiv, b.optAutoAktiv);
    BlockOptSek_Txt->setText(b.BlockOptSek_Txt);
    BlockOptChk->setChecked(b.BlockOptChk);
    WartezeitTxt->setText(b.WartezeitTxt);
    ZielbremsChk->setChecked(b.ZielbremsChk);
    Zielbrems_Txt->setText(b.Zielbrems_Txt);
    GeschwChk->setChecked(b.GeschwChk);
    waehle(m_spur, b.opSpur);
    Geschw_Txt->setText(b.Geschw_Txt);
    BlkStatChk->setChecked(b.BlkStatChk);
    for (int i = 0; i < 3; ++i)
        AllgOptChk[i]->setChecked(b.AllgOptChk[i]);
    BlockStatRMChk->setChecked(b.BlockStatRMChk);
    BlockStatRMAdrLbl->setText(b.BlockStatRMAdrLbl);
    // A single flag enables both feedback address boxes.
    BlockStatRMAdrTxt->setEnabled(b.BlockStatRMAdrAktiv);
    BlockStatRMAdrTxt2->setEnabled(b.BlockStatRMAdrAktiv);
    BlockStatRMAdrTxt->setText(b.BlockStatRMAdrTxt);
    BlockStatRMAdrTxt2->setText(b.BlockStatRMAdrTxt2);
    StartupZeitTxt->setText(b.StartupZeitTxt);
    AutoZeitTxt->setText(b.AutoZeitTxt);
    m_laedt = false;
    pruefen();
}

OptBlatt Optionen::blatt() const {
    OptBlatt b = m_blatt; // the frames as the filling decided them
    // checkedId gives -1 when no button of the group is checked.
    b.opZugKat = m_zugKat->checkedId();
    b.ZugKat1_Txt = ZugKat1_Txt->text();
    b.ZugKat2_Txt = ZugKat2_Txt->text();
    b.AutoAbschaltChk = AutoAbschaltChk->isChecked();
    b.AbschaltMag_Txt = AbschaltMag_Txt->text();
    b.optAutoAktiv = m_autoAktiv->checkedId();
    b.BlockOptSek_Txt = BlockOptSek_Txt->text();
    b.BlockOptChk = BlockOptChk->isChecked();
    b.WartezeitTxt = WartezeitTxt->text();
    b.ZielbremsChk = ZielbremsChk->isChecked();
    b.Zielbrems_Txt = Zielbrems_Txt->text();
    b.GeschwChk = GeschwChk->isChecked();
    b.opSpur = m_spur->checkedId();
    b.Geschw_Txt = Geschw_Txt->text();
    b.BlkStatChk = BlkStatChk->isChecked();
    for (int i = 0; i < 3; ++i)
        b.AllgOptChk[i] = AllgOptChk[i]->isChecked();
    b.BlockStatRMChk = BlockStatRMChk->isChecked();
    b.BlockStatRMAdrTxt = BlockStatRMAdrTxt->text();
    b.BlockStatRMAdrTxt2 = BlockStatRMAdrTxt2->text();
    b.StartupZeitTxt = StartupZeitTxt->text();
    b.AutoZeitTxt = AutoZeitTxt->text();
    return b;
}

bool Optionen::pruefen() {
    // During zeigen nothing is checked, and the sheet counts as valid.
    if (m_laedt) return true;
    const QStringList fehler = Optionen_Fehler(blatt());
    // Every line edit, in nested frames too, is coloured, so a box that has been corrected turns
    // black again.
    for (QLineEdit* f : findChildren<QLineEdit*>())
        farbe(f, fehler.contains(f->objectName()));
    // A sensor distance too large for its gauge only marks its box: the
    // caption warns for the boxes with a limit of their own.
    const bool warnen = std::any_of(fehler.cbegin(), fehler.cend(),
                                    [](const QString& n) { return n != QLatin1String("Geschw_Txt"); });
    setWindowTitle(warnen ? WarnTitel : Titel);
    // OK needs a list with no fault at all, Geschw_Txt included.
    OK_But->setEnabled(fehler.isEmpty());
    return fehler.isEmpty();
}

void Optionen::OK_But_Click() {
    // Its module has gone: the sheet ends without writing.
    if (!Modulfenster_gilt(this)) {
        Abbruch_But_Click();
        return;
    }
    // When the write fails, the sheet stays open, and pruefen marks the boxes again.
    if (!Optionen_to_LNCV(blatt())) {
        pruefen();
        return;
    }
    hide();
    // OptOffen is cleared only after a successful write or a cancel.
    OptOffen = false;
}

void Optionen::Abbruch_But_Click() {
    hide();
    OptOffen = false;
}

bool Optionen_offen_fuer(int x, int y) {
    // All three must hold: the flag, an existing window and the same cell.
    return OptOffen && Optionen::vorhanden() && OptModulX == x && OptModulY == y;
}

// The result is true only when no sheet is open. An open sheet always gives false and is brought
// forward; only a sheet for another cell also shows the message.
bool Optionen_frei(int x, int y) {
    Optionen* o = Optionen::vorhanden();
    if (!OptOffen || !o) return true;
    // Filled anew, the sheet would drop what was ticked for its module, and
    // the apply of that module's dialog would write into the other one.
    if (OptModulX != x || OptModulY != y)
        MsgBox(QStringLiteral("Die Moduloptionen sind noch für das Modul %1 an Position %2, %3 geöffnet.\r"
                              "Bitte schließen Sie zuerst dieses Fenster.")
                   .arg(Zelle(OptModulX, OptModulY).ArtNr)
                   .arg(OptModulX)
                   .arg(OptModulY),
               vbExclamation | vbOKOnly, QStringLiteral("Moduloptionen"));
    Fenster_vorholen(o);
    return false;
}

void Optionen_einstellen(int x, int y) {
    // When the sheet is busy for another cell, it is only brought forward and nothing is refilled.
    if (!Optionen_frei(x, y)) return;
    const OptBlatt b = Optionen_fuellen(x, y);
    Optionen* o = Optionen::instanz();
    // The cell is recorded and bound before filling, and OptOffen is set last, after the window is
    // shown.
    OptModulX = x;
    OptModulY = y;
    Modulfenster_binden(o, x, y);
    o->zeigen(b);
    o->show();
    // Hidden frames change the needed size, so the size is fitted after showing.
    o->adjustSize();
    o->pruefen(); // the showing may have reset the caption
    Fenster_vorholen(o);
    OptOffen = true;
}

bool Optionen_ungueltig_vorholen(int x, int y) {
    Optionen* o = Optionen::vorhanden();
    // True only when the sheet is open for this cell and has a faulty box; the sheet is then
    // brought forward for correction.
    if (!Optionen_offen_fuer(x, y) || o->pruefen()) return false;
    Fenster_vorholen(o);
    return true;
}

bool Optionen_uebernehmen(int x, int y) {
    Optionen* o = Optionen::vorhanden();
    // A sheet not open for this cell has nothing to write, and the caller goes on.
    if (!Optionen_offen_fuer(x, y)) return true;
    // A failed write keeps the sheet open and in front, and returns false.
    if (!Optionen_to_LNCV(o->blatt())) {
        o->pruefen();
        Fenster_vorholen(o);
        return false;
    }
    o->hide();
    OptOffen = false;
    return true;
}
