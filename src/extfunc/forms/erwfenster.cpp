#include "extfunc/forms/erwfenster.h"

#include "automation/erwfkt.h"
#include "automation/forms/optionen.h"
#include "automation/zidokonfig.h"
#include "base/fehler.h"
#include "base/forms/dialogprotokoll.h"
#include "base/warten.h"
#include "extfunc/erwkopie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<ErwFenster> g_offen;

QString name(const ErwAnzeige& a) {
    return a.einzelsensorDialog ? QStringLiteral("Zic_erwFktSensor") : QStringLiteral("Zic_erwFkt");
}
QPushButton* knopf(QWidget* eltern, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    return b;
}
} // namespace

ErwFenster::ErwFenster(const ErwAnzeige& a, QWidget* parent) : QDialog(parent) {
    const bool sensor = a.einzelsensorDialog;
    setObjectName(name(a));
    auto* prot = new DialogProtokoll(this, QString());
    prot->abbrechen = [this] {
        abgesichert(objectName() + QStringLiteral(" : Abbrechen"), [this] { Abbrechen_Click(); });
    };
    prot->setTitel(QStringLiteral("erweiterte Funktionen"));
    auto* haupt = new QVBoxLayout(this);
    if (sensor) {
        sstSensor = new QTabWidget(this);
        sstSensor->setObjectName(QStringLiteral("sstSensor"));
        for (int i = 0; i < 2; ++i) {
            auto* seite = new QWidget;
            auto* l = new QVBoxLayout(seite);
            l->addWidget(new QLabel(QStringLiteral("Sensor %1").arg(i + 1)));
            l->addStretch();
            sstSensor->addTab(seite, QStringLiteral("Sensor %1").arg(i + 1));
        }
        // The input the module cell was opened for; the other one is locked.
        if (a.sensorTab == 0 || a.sensorTab == 1) {
            sstSensor->setCurrentIndex(a.sensorTab);
            sstSensor->setTabEnabled(1 - a.sensorTab, false);
        }
        haupt->addWidget(sstSensor, 1);
    } else {
        haupt->addStretch();
    }
    Optionen_But = knopf(this, QStringLiteral("Optionen"), QStringLiteral("Optionen_But"));
    if (a.optionenSetzen) Optionen_But->setVisible(a.optionenSichtbar);
    OK = knopf(this, QStringLiteral("OK"), sensor ? QStringLiteral("cmdWeiter") : QStringLiteral("cmdOK"));
    OK->setDefault(true);
    Abbrechen = knopf(this, QStringLiteral("&Abbrechen"),
                      sensor ? QStringLiteral("cmdZurueck") : QStringLiteral("cmdAbbruch"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Optionen_But);
    knoepfe->addStretch();
    knoepfe->addWidget(OK);
    knoepfe->addWidget(Abbrechen);
    haupt->addLayout(knoepfe);
    const QString ort = objectName() + QStringLiteral(" : ");
    connect(OK, &QPushButton::clicked, this, [this, ort] {
        abgesichert(ort + OK->objectName() + QStringLiteral("_Click"), [this] { OK_Click(); });
    });
    connect(Abbrechen, &QPushButton::clicked, this, [this, ort] {
        abgesichert(ort + Abbrechen->objectName() + QStringLiteral("_Click"), [this] { Abbrechen_Click(); });
    });
    connect(Optionen_But, &QPushButton::clicked, this, [this, ort] {
        abgesichert(ort + QStringLiteral("Optionen_But_Click"), [this] { Optionen_But_Click(); });
    });
    resize(420, sensor ? 300 : 200);
}

ErwFenster::~ErwFenster() {
    // A window that goes another way (with the main window) leaves no caller waiting.
    if (!m_zu) ErwFkt_abbrechen();
}

void ErwFenster::schliessen() {
    // Destroyed, not hidden: every opening starts from the window as designed.
    m_zu = true;
    hide();
    deleteLater();
}

void ErwFenster::OK_Click() {
    Erw_uebernehmen();
    schliessen();
    ErfFkt_exit();
}

void ErwFenster::Abbrechen_Click() {
    schliessen();
    ErwFkt_abbrechen();
}

void ErwFenster::Optionen_But_Click() {
    Erw_uebernehmen();
    schliessen();
    ErfFkt_exit();
    // The sheet edits the cell the values were just written into; the
    // dialog comes back for that cell, on the same tab, once it is closed.
    // The wait runs after this handler, so that the window can go meanwhile.
    Optionen_einstellen(ErwModulX, ErwModulY);
    QTimer::singleShot(0, [] {
        abgesichert(QStringLiteral("ZidoKonfig : ErwFkt"), [] {
            wartenBis([] { return !OptOffen; });
            Erw_Fenster_zeigen(ErwFkt_erneut());
        });
    });
}

void Erw_Fenster_zeigen(const ErwAnzeige& a) {
    auto* w = new ErwFenster(a, Dialog_Elternfenster());
    g_offen = w;
    w->show();
    Fenster_vorholen(w);
}

bool Erw_Fenster_vorholen() {
    if (!g_offen) return false;
    Fenster_vorholen(g_offen);
    return true;
}
