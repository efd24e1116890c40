/*
 * Implements the shared test fixtures: handlers that turn any unscripted message box or file
 * dialog into a failure of the running test, scripted replacements that answer from a queue, a
 * temporary program folder, and helpers that reset the global plan model. Each scripted class
 * installs a lambda through setMsgBoxHandler or setDateiDialogHandler and keeps the handler that
 * call returns, then puts it back in its destructor, so nested scripts unwind in reverse order of
 * construction. The plan helpers work on globals such as ConfPfad, Geaendert and the element
 * catalogue. A catalogue must be loaded before katalogIndex or setzeMitAdressen is used.
 */
#include "testsupport.h"
#include "app/zustand.h"
#include "plan/plancells.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/pfade.h"
#include "loconet/schnittstelle.h"

#include <QDir>
#include <QFile>
#include <QtTest>

void failUnscripted(const QString& was) {
    const QByteArray meldung = was.toUtf8();
    // qFail records the failure and returns, so the caller goes on and still answers; the probe's
    // "went on after the box" depends on this.
    if (QTest::currentTestFunction()) {
        QTest::qFail(meldung.constData(), __FILE__, __LINE__);
        return;
    }
    // With no test function running there is nothing to fail, and qFatal ends the program.
    qFatal("%s (outside any test function)", meldung.constData());
}

namespace {
QString boxText(const QString& text, const QString& titel) {
    return QStringLiteral("Unscripted message box \"%1\": %2").arg(titel, text);
}

QString dialogText(const DateiDialogAnfrage& a) {
    return QStringLiteral("Unscripted file dialog \"%1\"").arg(a.titel);
}
} // namespace

void installUnscriptedHandlers() {
    setMsgBoxHandler([](const QString& text, int stil, const QString& titel) {
        failUnscripted(boxText(text, titel));
        // The box still needs an answer, so it gets the default button of its style; vbYesNo |
        // vbDefaultButton2 gives vbNo.
        return msgBoxStandardAntwort(stil);
    });
    setDateiDialogHandler([](const DateiDialogAnfrage& a) -> std::optional<QString> {
        failUnscripted(dialogText(a));
        return std::nullopt;
    });
}

ScriptedMsgBox::ScriptedMsgBox(QList<int> antworten) : m_antworten(std::move(antworten)) {
    // The lambda captures this; since the class cannot be copied, the pointer stays valid until
    // the destructor removes the lambda.
    m_vorher = setMsgBoxHandler([this](const QString& text, int stil, const QString& titel) {
        m_shown.append({text, stil, titel});
        // Once the queue is empty, answerTheRestWithDefaults lets the box pass with its default
        // answer; otherwise the box counts as unexpected and fails the test.
        if (m_antworten.isEmpty()) {
            if (m_restStandard) return msgBoxStandardAntwort(stil);
            ++m_unexpected;
            failUnscripted(boxText(text, titel));
            return msgBoxStandardAntwort(stil);
        }
        return m_antworten.takeFirst();
    });
}

ScriptedMsgBox::~ScriptedMsgBox() {
    // After this, a box falls to the earlier handler, as boxAfterTheScriptEnded shows with the
    // unscripted handler.
    setMsgBoxHandler(std::move(m_vorher));
}

ScriptedFileDialog::ScriptedFileDialog(QStringList antworten) : m_antworten(std::move(antworten)) {
    m_vorher = setDateiDialogHandler([this](const DateiDialogAnfrage& a) -> std::optional<QString> {
        m_shown.append(a);
        if (m_antworten.isEmpty()) {
            failUnscripted(dialogText(a));
            return std::nullopt;
        }
        const QString antwort = m_antworten.takeFirst();
        // An empty scripted answer stands for a cancel and is reported like an unscripted dialog,
        // as nullopt.
        if (antwort.isEmpty()) return std::nullopt;
        return antwort;
    });
}

ScriptedFileDialog::~ScriptedFileDialog() {
    setDateiDialogHandler(std::move(m_vorher));
}

QStringList ScriptedFileDialog::titel() const {
    QStringList t;
    for (const DateiDialogAnfrage& a : m_shown)
        t << a.titel;
    return t;
}

TempProgramFolder::TempProgramFolder() {
    // Both folders point at the one temporary directory, so nothing the program writes ends up
    // beside the binaries.
    setProgrammOrdner(m_dir.path());
    setSchreibOrdner(m_dir.path());
}

QString TempProgramFolder::path() const {
    return m_dir.path() + QLatin1Char('/');
}

bool alsComPort(const TempProgramFolder& ordner, const QString& geraet, int nummer) {
    // For nummer 3 the entry is "<path>ComPorts/COM3", a symbolic link to geraet. QFile::link does
    // not overwrite, hence the remove first.
    QDir(ordner.path()).mkpath(QStringLiteral("ComPorts"));
    ComPort = int16_t(nummer);
    // A device plugged in anew takes the place of the one before.
    const QString eintrag = ordner.path() + QStringLiteral("ComPorts/COM") + QString::number(nummer);
    QFile::remove(eintrag);
    return QFile::link(geraet, eintrag);
}

QString builtProgramFolder() {
    // When the variable is unset, the result is just "/".
    return QString::fromLocal8Bit(qgetenv("VESTRUM_BIN_DIR")) + QLatin1Char('/');
}

QString testDataFolder() {
    return QString::fromLocal8Bit(qgetenv("VESTRUM_TEST_DATA")) + QLatin1Char('/');
}

namespace {
void neuerPlan() {
    Init_Vars();
    Projekt_Zuruecksetzen();
    neues_pult_setzen();
    // Geaendert is cleared so that the fresh plan counts as unchanged; tests check that it stays 0
    // after refused input.
    Geaendert = 0;
}
} // namespace

void loadShippedCatalogueAndNewPlan() {
    ConfPfad = builtProgramFolder() + QStringLiteral("OV_Conf/");
    KatalogLadenDatei();
    neuerPlan();
}

void loadCatalogueAndNewPlan(const char* katalogText) {
    // Picture names in the catalogue text resolve under "/conf/".
    ConfPfad = QStringLiteral("/conf/");
    KatalogLesen(QString::fromUtf8(katalogText));
    neuerPlan();
}

void loadTestCatalogueAndNewPlan() {
    loadCatalogueAndNewPlan(R"(
sel.bmp, Auswahl, -1, 1, 0, 4, sel_m.bmp
del.bmp, Entfernen, -99, 1, 0, 4, del_m.bmp
leer.bmp, Leer, 0, 0, 0, 4, leer_m.bmp
gerade.bmp, Gerade, 1, 1, 0, 4, gerade_m.bmp
weiche.bmp, Weiche, 101, 1, 0, 5, weiche_m.bmp
dkw.bmp, "DKW, zwei Antriebe", 201, 1, 0, 5, dkw_m.bmp
signal.bmp, Signal, 501, 1, 0, 5, signal_m.bmp
hsig.bmp, Hauptsignal, 511, 1, 0, 5, hsig_m.bmp
rsig.bmp, Rangiersignal, 521, 1, 0, 5, rsig_m.bmp
sig3.bmp, Signal drei, 531, 1, 0, 5, sig3_m.bmp
vsig.bmp, Vorsignal, 551, 1, 0, 5, vsig_m.bmp
empf.bmp, Empfänger, 800, 1, 0, 5, empf_m.bmp
empf_s.bmp, Empfänger gespiegelt, 801, 0, 800, 5, empf_s_m.bmp
empf2.bmp, Empfänger zwei, 802, 1, 0, 5, empf2_m.bmp
empf2_s.bmp, Empfänger zwei gespiegelt, 803, 0, 0, 5, empf2_s_m.bmp
empf_o.bmp, Empfänger ohne Zwilling, 804, 1, 0, 5, empf_o_m.bmp
es1.bmp, Einzelsensor Eingang 1, 830, 1, 0, 5, es1_m.bmp
es2.bmp, Einzelsensor Eingang 2, 831, 1, 0, 5, es2_m.bmp
es5.bmp, Einzelsensor anderes, 834, 1, 0, 5, es5_m.bmp
uni.bmp, Universalsteuerung, 840, 1, 0, 5, uni_m.bmp
###
)");
}

int katalogIndex(int elementNr) {
    // This is a linear scan over 0..ElementMax inclusive, so a kind listed twice yields its first
    // index.
    for (int i = 0; i <= ElementMax; ++i)
        if (ElementKatalog[i].ElementNr == elementNr) return i;
    return -1;
}

QList<int> grundeinstellungen() {
    const GrundeinstSatz& g = Grundeinst;
    return {g.BlkZustMeld,
            g.BetriebszustSpeichern,
            g.LocoNetStatMessage,
            g.ZugKatVL2_45271,
            g.LNCV14,
            g.LNCV17,
            g.LNCV18,
            g.LNCV19};
}

XYZelle& setzeMitAdressen(int x, int y, int elementNr, int adr1, int adr2, int adr3) {
    SetzePultElementBei(x, y, katalogIndex(elementNr));
    XYZelle& z = XY[size_t(x)][size_t(y)];
    // Addresses are narrowed to int16_t; the returned cell reference lets a test set further
    // fields.
    z.ADR1 = int16_t(adr1);
    z.ADR2 = int16_t(adr2);
    z.ADR3 = int16_t(adr3);
    return z;
}
