#include "stations/forms/zidbahnhof.h"

#include "stations/forms/gleisausw.h"

#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/bildschirm.h"
#include "base/forms/dialogprotokoll.h"
#include "base/forms/eingabefilter.h"
#include "base/forms/frmhelp.h"
#include "base/forms/projektfenster.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/pfade.h"
#include "base/warten.h"
#include "stations/bhf.h"
#include "stations/bhfdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

bool BhfNameAendern = false;

namespace {
QPointer<Zid_Bahnhof> g_fenster;

const QString Achtung = QStringLiteral("Achtung!");

// Enter presses no button of the window: in the name box it is "ok", and
// after "ok" has taken the name, the same key would press the button that
// the window holds as its default by then ("löschen").
QPushButton* knopf(QWidget* eltern, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

BhfSatz* Zid_Bahnhof::satz() const {
    if (m_bhf < 1 || m_bhf > BHF_MAX) return nullptr;
    BhfSatz& b = Bhf[size_t(m_bhf)];
    return b.Name.isEmpty() || b.Typ != 0 ? nullptr : &b;
}

void Zid_Bahnhof::waehlen(int nr) {
    m_bhf = int16_t(nr);
    // The other windows find the station being edited here too.
    AktBhf = m_bhf;
}

void Zid_Bahnhof::fuerAuftrag(int16_t gleis) const {
    // The assignment takes its station and track from these when it starts.
    AktBhf = m_bhf;
    AktGleis = gleis;
}

void Zid_Bahnhof::handler(QPushButton* b, const char* name, void (Zid_Bahnhof::*f)()) {
    const QString ort = QStringLiteral("Zid_Bahnhof : ") + QLatin1String(name);
    connect(b, &QPushButton::clicked, this,
            [this, ort, f] { abgesichert(ort, [this, f] { (this->*f)(); }); });
}

Zid_Bahnhof::Zid_Bahnhof(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zid_Bahnhof"));
    m_prot = new DialogProtokoll(this, QStringLiteral("#Kapitel_3_5"));
    auto* haupt = new QVBoxLayout(this);

    // The two name frames share one place; exactly one is shown.
    auto* oben = new QHBoxLayout;
    BhfNameFrame[1] = new QGroupBox(QStringLiteral("Bahnhofsname:"), this);
    BhfNameFrame[1]->setObjectName(QStringLiteral("BhfNameFrame(1)"));
    auto* wahl = new QGridLayout(BhfNameFrame[1]);
    BhfNameCombo = new QComboBox(BhfNameFrame[1]);
    BhfNameCombo->setObjectName(QStringLiteral("BhfNameCombo"));
    BhfNameCombo->setMinimumWidth(180);
    ClrBhf_But = knopf(BhfNameFrame[1], QStringLiteral("löschen"), QStringLiteral("ClrBhf_But"));
    NameBut = knopf(BhfNameFrame[1], QStringLiteral("Name ändern"), QStringLiteral("NameBut"));
    BhfNeu_But = knopf(BhfNameFrame[1], QStringLiteral("neuer Bhf."), QStringLiteral("BhfNeu_But"));
    wahl->addWidget(BhfNameCombo, 0, 0, 1, 3);
    wahl->addWidget(ClrBhf_But, 1, 0);
    wahl->addWidget(NameBut, 1, 1);
    wahl->addWidget(BhfNeu_But, 1, 2);

    BhfNameFrame[0] = new QGroupBox(QStringLiteral("neuer Bahnhof - Name:"), this);
    BhfNameFrame[0]->setObjectName(QStringLiteral("BhfNameFrame(0)"));
    auto* eingabe = new QHBoxLayout(BhfNameFrame[0]);
    BhfNameTxt = new QLineEdit(BhfNameFrame[0]);
    BhfNameTxt->setObjectName(QStringLiteral("BhfNameTxt"));
    // Any character the project file can carry back: the name is a field of
    // one of its lines, and the routes' names are built from it.
    Eingabefilter(BhfNameTxt, [](int c) { return c; });
    BhfNeu = knopf(BhfNameFrame[0], QStringLiteral("ok"), QStringLiteral("BhfNeu"));
    eingabe->addWidget(BhfNameTxt, 1);
    eingabe->addWidget(BhfNeu);
    auto* namen = new QVBoxLayout;
    namen->addWidget(BhfNameFrame[1]);
    namen->addWidget(BhfNameFrame[0]);
    oben->addLayout(namen, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(ProgrammOrdner() + QStringLiteral("/OV_Conf/Bahnhof.png")));
    oben->addWidget(Image1, 0, Qt::AlignTop);
    haupt->addLayout(oben);

    Bhfgleisframe = new QGroupBox(QStringLiteral("Bahnhofsgleise"), this);
    Bhfgleisframe->setObjectName(QStringLiteral("Bhfgleisframe"));
    auto* gl = new QGridLayout(Bhfgleisframe);
    GleisCombo = new QComboBox(Bhfgleisframe);
    GleisCombo->setObjectName(QStringLiteral("GleisCombo"));
    Ausw_But[2] = knopf(Bhfgleisframe, QStringLiteral("konfigurieren"), QStringLiteral("Ausw_But(2)"));
    NewGl_But = knopf(Bhfgleisframe, QStringLiteral("neu"), QStringLiteral("NewGl_But"));
    ClrGleis_But = knopf(Bhfgleisframe, QStringLiteral("löschen"), QStringLiteral("ClrGleis_But"));
    GlAnzTxt = new QLabel(Bhfgleisframe);
    GlAnzTxt->setObjectName(QStringLiteral("GlAnzTxt"));
    gl->addWidget(GleisCombo, 0, 0);
    gl->addWidget(Ausw_But[2], 0, 1);
    gl->addWidget(NewGl_But, 0, 2);
    gl->addWidget(ClrGleis_But, 0, 3);
    auto* anz = new QHBoxLayout;
    anz->addWidget(new QLabel(QStringLiteral("Anzahl der Gleise:"), Bhfgleisframe));
    anz->addWidget(GlAnzTxt);
    anz->addStretch();
    gl->addLayout(anz, 1, 0, 1, 4);
    haupt->addWidget(Bhfgleisframe);

    auto* man = new QGridLayout;
    EinfahrChk = new QCheckBox(QStringLiteral("Einfahrstman. benutzen"), this);
    EinfahrChk->setObjectName(QStringLiteral("EinfahrChk"));
    AusfahrChk = new QCheckBox(QStringLiteral("Ausfahrtsman. benutzen"), this);
    AusfahrChk->setObjectName(QStringLiteral("AusfahrChk"));
    UmfahrChk = new QCheckBox(QStringLiteral("Umfahrgleis benutzen"), this);
    UmfahrChk->setObjectName(QStringLiteral("UmfahrChk"));
    QCheckBox* boxen[3] = {EinfahrChk, AusfahrChk, UmfahrChk};
    const int knopfNr[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        Ausw_But[knopfNr[i]] =
            knopf(this, QStringLiteral("Konfigurieren"), QStringLiteral("Ausw_But(%1)").arg(knopfNr[i]));
        man->addWidget(boxen[i], i, 0);
        man->addWidget(Ausw_But[knopfNr[i]], i, 1);
    }
    man->setColumnStretch(0, 1);
    haupt->addLayout(man);

    OK_But = knopf(this, QStringLiteral("OK"), QStringLiteral("OK_But"));
    Abbruch_But = knopf(this, QStringLiteral("abbrechen"), QStringLiteral("Abbruch_But"));
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(OK_But);
    unten->addWidget(Abbruch_But);
    haupt->addLayout(unten);

    Auswahl = new GleisAusw(this);

    handler(ClrBhf_But, "ClrBhf_But_Click", &Zid_Bahnhof::ClrBhf_But_Click);
    handler(NameBut, "NameBut_Click", &Zid_Bahnhof::NameBut_Click);
    handler(BhfNeu_But, "BhfNeu_But_Click", &Zid_Bahnhof::BhfNeu_But_Click);
    handler(BhfNeu, "BhfNeu_Click", &Zid_Bahnhof::BhfNeu_Click);
    handler(NewGl_But, "NewGl_But_Click", &Zid_Bahnhof::NewGl_But_Click);
    handler(ClrGleis_But, "ClrGleis_But_Click", &Zid_Bahnhof::ClrGleis_But_Click);
    handler(OK_But, "OK_But_Click", &Zid_Bahnhof::OK_But_Click);
    handler(Abbruch_But, "Abbruch_But_Click", &Zid_Bahnhof::Abbruch_But_Click);
    for (int i = 0; i < 4; ++i)
        connect(Ausw_But[i], &QPushButton::clicked, this, [this, i] {
            abgesichert(QStringLiteral("Zid_Bahnhof : Ausw_But_Click"), [this, i] { Ausw_But_Click(i); });
        });
    connect(BhfNameTxt, &QLineEdit::returnPressed, BhfNeu, &QPushButton::click);
    connect(BhfNameCombo, &QComboBox::currentIndexChanged, this, [this] {
        abgesichert(QStringLiteral("Zid_Bahnhof : BhfNameCombo_Click"), [this] { BhfNameCombo_Click(); });
    });
    connect(GleisCombo, &QComboBox::currentIndexChanged, this, [this] {
        abgesichert(QStringLiteral("Zid_Bahnhof : GleisCombo_Click"), [this] { GleisCombo_Click(); });
    });
    connect(EinfahrChk, &QCheckBox::toggled, this, [this] {
        abgesichert(QStringLiteral("Zid_Bahnhof : EinfahrChk_Click"), [this] { EinfahrChk_Click(); });
    });
    connect(AusfahrChk, &QCheckBox::toggled, this, [this] {
        abgesichert(QStringLiteral("Zid_Bahnhof : AusfahrChk_Click"), [this] { AusfahrChk_Click(); });
    });
    connect(UmfahrChk, &QCheckBox::toggled, this, [this] {
        abgesichert(QStringLiteral("Zid_Bahnhof : UmfahrChk_Click"), [this] { UmfahrChk_Click(); });
    });
    m_prot->abbrechen = [this] { Abbruch_But_Click(); };
    // Hidden around an assignment started from it, it is still open.
    Projektfenster_anmelden(
        this, [this] { Abbruch_But_Click(); }, [this] { return isVisible() || BhfDlgAktiv; });
    m_prot->setTitel(QStringLiteral("Bahnhofsteuerung (nur für ZIDO oder QUENDo Module)"));
    // Every edit of the station or its members shows: a plan edit, a reset
    // or a pick elsewhere that takes a manager away takes its use too, also
    // while the dialog is hidden around a window it opened. A box the user
    // ticked and the station has not stored yet stays as it is: the boxes
    // are stored at their OK.
    connect(&notifier(), &Notifier::projektGeaendert, this, [this] {
        abgesichert(QStringLiteral("Zid_Bahnhof : stationNachfuehren"), [this] {
            stationNachfuehren();
            benutztNachfuehren();
        });
    });
    connect(&notifier(), &Notifier::zelleGeleert, this, [this] { benutztNachfuehren(); });
    connect(&notifier(), &Notifier::modulAbgeloest, this, [this] { benutztNachfuehren(); });

    // The function assignment hides the dialog around a configuration and
    // shows it again with the station's new track count.
    ZidBahnhofSichtbarHook = [p = QPointer<Zid_Bahnhof>(this)](bool sichtbar) {
        if (!p) return;
        if (!sichtbar) {
            p->hide();
            return;
        }
        if (const BhfSatz* b = p->satz()) p->GlAnzTxt->setText(QString::number(b->GleisAnz));
        p->show();
        Fenster_vorholen(p);
        // The assignment may have taken a track's module for another role:
        // the list shows the tracks the station has now.
        abgesichert(QStringLiteral("Zid_Bahnhof : stationNachfuehren"), [&p] { p->stationNachfuehren(); });
    };
}

Zid_Bahnhof* Zid_Bahnhof::instanz() {
    if (!g_fenster) g_fenster = new Zid_Bahnhof(Dialog_Elternfenster());
    return g_fenster;
}

Zid_Bahnhof* Zid_Bahnhof::vorhanden() {
    return g_fenster;
}

void Zid_Bahnhof::changeEvent(QEvent* e) {
    // A window being hidden may still hear its activation: it opens nothing.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
    QDialog::changeEvent(e);
}

void Zid_Bahnhof::Form_Activate() {
    // A pending rename stays a rename when the user comes back from another
    // window: BhfNameAendern is set only by the buttons that open the entry.
    BhfDlgAktiv = true;
    GleisCombo->setEnabled(true);
    GleisCombo->setVisible(true);
}

void Zid_Bahnhof::boxenSetzen(bool einf, bool ausf, bool umf) {
    const QSignalBlocker b1(EinfahrChk), b2(AusfahrChk), b3(UmfahrChk);
    EinfahrChk->setChecked(einf);
    AusfahrChk->setChecked(ausf);
    UmfahrChk->setChecked(umf);
}

void Zid_Bahnhof::auswahlAus() {
    GlAnzTxt->setText(QStringLiteral("0"));
    GlAnzTxt->setEnabled(false);
    {
        const QSignalBlocker b(GleisCombo);
        GleisCombo->clear();
    }
    GleisCombo->setEnabled(false);
    boxenSetzen(false, false, false);
    for (QWidget* w :
         {static_cast<QWidget*>(EinfahrChk), static_cast<QWidget*>(AusfahrChk),
          static_cast<QWidget*>(UmfahrChk), static_cast<QWidget*>(ClrBhf_But), static_cast<QWidget*>(NameBut),
          static_cast<QWidget*>(NewGl_But), static_cast<QWidget*>(ClrGleis_But)})
        w->setEnabled(false);
    for (QPushButton* b : Ausw_But)
        b->setEnabled(false);
    BhfNameTxt->clear();
}

void Zid_Bahnhof::Bahnhof_Start(bool neu) {
    FEHLER_ORT("ZidoKonfig : Bahnhof_Start");
    waehlen(0);
    if (!neu) {
        AktGleis = 0;
        const QSignalBlocker b(BhfNameCombo);
        BhfNameCombo->clear();
        for (const auto& [nr, name] : Bhf_DialogListe())
            BhfNameCombo->addItem(name, nr);
        BhfNameCombo->setCurrentIndex(-1);
    }
    BhfNameFrame[0]->setVisible(neu);
    BhfNameFrame[1]->setVisible(!neu);
    auswahlAus();
    if (!neu) {
        adjustSize();
        Fenster_zentrieren(this);
    }
    BhfDlgAktiv = true;
    show();
    Fenster_vorholen(this);
    if (neu) BhfNameTxt->setFocus();
}

void Zid_Bahnhof::sort_GleisCombo() {
    const QSignalBlocker b(GleisCombo);
    GleisCombo->clear();
    if (const BhfSatz* s = satz())
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (s->GleisX[size_t(t)] != 0 && s->GleisY[size_t(t)] != 0)
                GleisCombo->addItem(QStringLiteral("Gleis%1").arg(t), t);
    GleisCombo->setCurrentIndex(-1);
    GleisCombo_Click();
}

void Zid_Bahnhof::BhfNameCombo_Click() {
    const int i = BhfNameCombo->currentIndex();
    if (i < 0) {
        waehlen(0);
        auswahlAus();
        return;
    }
    waehlen(BhfNameCombo->itemData(i).toInt());
    const BhfSatz& s = Bhf[size_t(m_bhf)];
    GlAnzTxt->setText(QString::number(s.GleisAnz));
    for (QWidget* w : {static_cast<QWidget*>(GlAnzTxt), static_cast<QWidget*>(GleisCombo),
                       static_cast<QWidget*>(ClrBhf_But), static_cast<QWidget*>(NameBut),
                       static_cast<QWidget*>(NewGl_But), static_cast<QWidget*>(EinfahrChk),
                       static_cast<QWidget*>(AusfahrChk), static_cast<QWidget*>(UmfahrChk)})
        w->setEnabled(true);
    // Showing a station's flags clears nothing of it.
    boxenSetzen(s.EinfBenutzen != 0, s.AusfBenutzen != 0, s.UmfBenutzen != 0);
    benutztMerken();
    Ausw_But[0]->setEnabled(s.EinfBenutzen != 0);
    Ausw_But[1]->setEnabled(s.AusfBenutzen != 0);
    Ausw_But[3]->setEnabled(s.UmfBenutzen != 0);
    sort_GleisCombo();
    if (GleisCombo->count() > 0) GleisCombo->setCurrentIndex(0);
}

void Zid_Bahnhof::BhfNeu_But_Click() {
    if (Bhf_BenannteAnz() >= BHF_MAX) {
        MsgBox(Bhf_MaxText(), vbCritical | vbOKOnly, Achtung);
        return;
    }
    BhfNameTxt->clear();
    BhfNameAendern = false;
    BhfNameFrame[0]->setTitle(QStringLiteral("neuer Bahnhof - Name:"));
    Bahnhof_Start(true);
}

void Zid_Bahnhof::NameBut_Click() {
    const int i = BhfNameCombo->findData(int(m_bhf));
    if (!satz() || i < 0) return;
    BhfNameTxt->setText(BhfNameCombo->itemText(i));
    BhfNameFrame[1]->hide();
    BhfNameFrame[0]->setTitle(QStringLiteral("Bahnhofsnamen ändern:"));
    BhfNameFrame[0]->show();
    BhfNameAendern = true;
    BhfNameTxt->setFocus();
}

void Zid_Bahnhof::BhfNeu_Click() {
    const QString name = BhfNameTxt->text();
    if (name.isEmpty()) return;
    if (BhfNameAendern) {
        const int i = BhfNameCombo->findData(int(m_bhf));
        if (satz() && i >= 0) {
            Bhf_Umbenennen(m_bhf, name);
            BhfNameCombo->setItemText(i, name);
        }
        BhfNameFrame[1]->show();
        BhfNameFrame[0]->hide();
        BhfNameAendern = false;
        return;
    }
    if (Bhf_NameVorhanden(name)) {
        MsgBox(QStringLiteral("Bahnhofsname schon vorhanden!"), vbCritical | vbOKOnly, Achtung);
        return;
    }
    const int nr = Bhf_Anlegen(name);
    if (nr == 0) {
        MsgBox(Bhf_MaxText(), vbCritical | vbOKOnly, Achtung);
        BhfNameFrame[1]->show();
        BhfNameFrame[0]->hide();
        return;
    }
    BhfNameCombo->addItem(name, nr);
    BhfNameCombo->setCurrentIndex(BhfNameCombo->count() - 1);
    // A new station has no track yet, and says so.
    GlAnzTxt->setText(QStringLiteral("0"));
    GlAnzTxt->setEnabled(true);
    {
        const QSignalBlocker b(GleisCombo);
        GleisCombo->clear();
    }
    GleisCombo->setEnabled(true);
    GleisCombo_Click();
    Ausw_But[0]->setEnabled(true);
    Ausw_But[1]->setEnabled(true);
    Ausw_But[3]->setEnabled(true);
    Ausw_But[2]->setEnabled(false);
    // Ticked as a user would: the handlers run, and the bypass test unticks
    // its box again while the station has no managers.
    EinfahrChk->setChecked(true);
    AusfahrChk->setChecked(true);
    UmfahrChk->setChecked(true);
    BhfNameFrame[1]->show();
    BhfNameFrame[0]->hide();
}

void Zid_Bahnhof::ClrBhf_But_Click() {
    if (!satz() || BhfNameCombo->findData(int(m_bhf)) < 0) return;
    if (MsgBox(QStringLiteral("Soll der komplette Bahnhof gelöscht werden?"), vbYesNo,
               QStringLiteral("Alle Bahnhofsdaten löschen!")) != vbYes)
        return;
    const int16_t nr = m_bhf;
    Clr_Bhf(nr);
    {
        const QSignalBlocker b(BhfNameCombo);
        BhfNameCombo->removeItem(BhfNameCombo->findData(int(nr)));
        BhfNameCombo->setCurrentIndex(-1);
    }
    waehlen(0);
    auswahlAus();
    GlAnzTxt->clear();
    --Bhf_Anz;
    Bhf_geaendert();
    if (BhfNameCombo->count() > 0) BhfNameCombo->setCurrentIndex(0);
}

void Zid_Bahnhof::GleisCombo_Click() {
    const bool gewaehlt = GleisCombo->currentIndex() >= 0 && satz();
    Ausw_But[2]->setEnabled(gewaehlt);
    ClrGleis_But->setEnabled(gewaehlt);
    // A new track needs a station, not a selected track.
    NewGl_But->setEnabled(satz() != nullptr);
}

void Zid_Bahnhof::benutzenSpeichern() {
    if (!satz()) return;
    Bhf_Benutzen_speichern(m_bhf, EinfahrChk->isChecked(), AusfahrChk->isChecked(), UmfahrChk->isChecked());
    benutztMerken();
}

void Zid_Bahnhof::benutztMerken() {
    const BhfSatz* s = satz();
    m_benutzt[0] = s && s->EinfBenutzen != 0;
    m_benutzt[1] = s && s->AusfBenutzen != 0;
    m_benutzt[2] = s && s->UmfBenutzen != 0;
}

void Zid_Bahnhof::stationNachfuehren() {
    // Hidden around an assignment started here, the dialog rebuilds its
    // list itself when it comes back, and a track just chosen in the track
    // chooser has no module yet.
    const BhfSatz* s = satz();
    if (!s || !isVisible()) return;
    GlAnzTxt->setText(QString::number(s->GleisAnz));
    QList<int> gezeigt, vorhanden;
    for (int i = 0; i < GleisCombo->count(); ++i)
        gezeigt << GleisCombo->itemData(i).toInt();
    for (int t = 1; t <= BhfGleisMax; ++t)
        if (s->GleisX[size_t(t)] != 0 && s->GleisY[size_t(t)] != 0) vorhanden << t;
    if (gezeigt == vorhanden) return;
    const int gewaehlt = GleisCombo->currentIndex() >= 0 ? GleisCombo->currentData().toInt() : 0;
    sort_GleisCombo();
    const int i = GleisCombo->findData(gewaehlt);
    if (i >= 0)
        GleisCombo->setCurrentIndex(i);
    else if (GleisCombo->count() > 0)
        GleisCombo->setCurrentIndex(0);
}

void Zid_Bahnhof::benutztNachfuehren() {
    const BhfSatz* s = satz();
    if (!s) return;
    // A use that a plan edit took away (with its manager, or the bypass with
    // either manager) shows in its box, so that OK does not store it again.
    const bool jetzt[3] = {s->EinfBenutzen != 0, s->AusfBenutzen != 0, s->UmfBenutzen != 0};
    QCheckBox* const boxen[3] = {EinfahrChk, AusfahrChk, UmfahrChk};
    for (int i = 0; i < 3; ++i) {
        if (jetzt[i] == m_benutzt[i]) continue;
        m_benutzt[i] = jetzt[i];
        const QSignalBlocker b(boxen[i]);
        boxen[i]->setChecked(jetzt[i]);
        Ausw_But[i == 2 ? 3 : i]->setEnabled(jetzt[i]);
    }
}

void Zid_Bahnhof::NewGl_But_Click() {
    if (!satz()) return;
    benutzenSpeichern();
    hide();
    DlgStatus = DlgOeffnen;
    Auswahl->show();
    Auswahl->Form_Activate();
    Fenster_vorholen(Auswahl);
    QPointer<GleisAusw> p(Auswahl);
    // Gone with the main window meanwhile: nothing left to configure.
    if (!wartenBis([&p] { return DlgStatus > DlgOeffnen || !p || !p->isVisible(); }) || !p) return;
    p->hide();
    DlgStatus = DlgZu;
    QPointer<Zid_Bahnhof> selbst(this);
    Ausw_But_Click(2);
    if (!selbst) return;
    // The list is rebuilt with no track selected: the next track button
    // acts on the track the user chooses then.
    sort_GleisCombo();
}

void Zid_Bahnhof::ClrGleis_But_Click() {
    if (!satz() || GleisCombo->count() == 0) return;
    if (MsgBox(QStringLiteral("Soll das Bahnhofsgleis gelöscht werden?"), vbYesNo,
               QStringLiteral("Bahnhofsgleis löschen!")) != vbYes)
        return;
    const int i = GleisCombo->currentIndex();
    if (i < 0) return;
    AktGleis = int16_t(GleisCombo->itemData(i).toInt());
    Clr_Bhf_Gleis(m_bhf, AktGleis);
    Bhf_geaendert();
    GlAnzTxt->setText(QString::number(Bhf[size_t(m_bhf)].GleisAnz));
    sort_GleisCombo();
    if (GleisCombo->count() > 0) GleisCombo->setCurrentIndex(0);
}

void Zid_Bahnhof::Ausw_But_Click(int index) {
    BhfSatz* s = satz();
    if (!s || !BhfZidoKonfHook) return;
    // Another module's assignment is open: its window keeps its module, and
    // this dialog's current track and station stay as they are.
    if (BhfZidoKonfLaeuftHook && BhfZidoKonfLaeuftHook()) return;
    const int16_t bhf = m_bhf;
    bool pick = true;
    int16_t fkt = 0, gleis = 0;
    int x = 0, y = 0;
    switch (index) {
    case 0:
    case 1: {
        x = index == 0 ? s->EinfX : s->AusfX;
        y = index == 0 ? s->EinfY : s->AusfY;
        pick = x == 0 || y == 0;
        fkt = index == 0 ? FktBhfEinfahrModul : FktBhfAusfahrModul;
        break;
    }
    case 2: {
        const int i = GleisCombo->currentIndex();
        if (i < 0) {
            // The add-track path hid the dialog.
            if (BhfDlgAktiv) {
                show();
                Fenster_vorholen(this);
            }
            return;
        }
        gleis = int16_t(GleisCombo->itemData(i).toInt());
        x = s->GleisX[size_t(gleis)];
        y = s->GleisY[size_t(gleis)];
        pick = x == 0 || y == 0;
        sort_GleisCombo();
        fkt = FktBhfGleisModul;
        break;
    }
    case 3:
        Bhf_UmfVirtAdr_vorgeben(bhf);
        // The bypass has no module: the dialog keeps the current cell.
        fkt = FktUmfahrgleis;
        fuerAuftrag(BhfUmfIdx);
        BhfZidoKonfHook(fkt, false, 0, 0);
        return;
    default:
        return;
    }
    fuerAuftrag(gleis);
    QPointer<Zid_Bahnhof> selbst(this);
    BhfZidoKonfHook(fkt, pick, x, y);
    // The boxes and the count belong to the station the dialog shows now.
    if (!selbst || !satz()) return;
    benutzenSpeichern();
    GlAnzTxt->setText(QString::number(Bhf[size_t(m_bhf)].GleisAnz));
    if (index == 2 && m_bhf == bhf) {
        sort_GleisCombo();
        const int i = GleisCombo->findData(int(gleis));
        if (i >= 0) GleisCombo->setCurrentIndex(i);
    }
}

void Zid_Bahnhof::EinfahrChk_Click() {
    const bool an = EinfahrChk->isChecked();
    Ausw_But[0]->setEnabled(an);
    if (!an && satz()) {
        Clear_Bhf_Einfahr(m_bhf);
        Bhf_geaendert();
    }
}

void Zid_Bahnhof::AusfahrChk_Click() {
    const bool an = AusfahrChk->isChecked();
    Ausw_But[1]->setEnabled(an);
    if (!an && satz()) {
        Clear_Bhf_Ausfahr(m_bhf);
        Bhf_geaendert();
    }
}

void Zid_Bahnhof::UmfahrChk_Click() {
    if (UmfahrChk->isChecked()) {
        if (Bhf_UmfahrMoeglich(m_bhf)) {
            Ausw_But[3]->setEnabled(true);
            return;
        }
        // No message: the box unticks itself, and that clears the bypass.
        UmfahrChk->setChecked(false);
        return;
    }
    Ausw_But[3]->setEnabled(false);
    if (satz()) {
        Clear_Bhf_Umfahr(m_bhf);
        Bhf_geaendert();
    }
}

void Zid_Bahnhof::OK_But_Click() {
    if (BhfSatz* s = satz()) {
        // The count of the station as it stands: a plan edit while the
        // dialog was open may have changed it since it was shown.
        s->GleisAnz = int16_t(Bhf_Gleiszahl(m_bhf));
        s->EinfBenutzen = EinfahrChk->isChecked();
        s->AusfBenutzen = AusfahrChk->isChecked();
        // A bypass runs between the two managers: without either in use
        // (or without one of them) it is no bypass, whatever its box shows,
        // and goes as with its box unticked.
        const bool umfahr = UmfahrChk->isChecked() && s->EinfBenutzen == 1 && s->AusfBenutzen == 1 &&
                            Bhf_UmfahrMoeglich(m_bhf);
        if (UmfahrChk->isChecked() && !umfahr) Clear_Bhf_Umfahr(m_bhf);
        s->UmfBenutzen = umfahr;
        Set_bhf(m_bhf);
        Bhf_geaendert();
    }
    waehlen(0);
    DlgStatus = DlgZu;
    m_prot->positionMerken();
    hide();
    BhfDlgAktiv = false;
}

void Zid_Bahnhof::Abbruch_But_Click() {
    DlgStatus = DlgZu;
    m_prot->positionMerken();
    hide();
    waehlen(0);
    BhfDlgAktiv = false;
}

void Bahnhof_Start(bool neu) {
    abgesichert(QStringLiteral("ZidoKonfig : Bahnhof_Start"),
                [neu] { Zid_Bahnhof::instanz()->Bahnhof_Start(neu); });
}
