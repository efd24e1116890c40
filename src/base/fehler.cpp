/*
 * Reports unexpected run-time failures. wirf throws a Laufzeitfehler that carries a number and a
 * text. Each FEHLER_ORT object is destroyed as a failure unwinds past it, and the first one on
 * this thread records its place text. FehlerbehandlungAktuell, called inside a catch block, takes
 * that place or its fallback and clears it. It then rethrows to turn the exception into a number
 * and a text. Fehlerbehandlung shows the message box and appends the entry to Fehler.log.
 */
#include "base/fehler.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/pfade.h"

#include <QDateTime>
#include <QFile>
#include <exception>
#include <new>

namespace {
thread_local QString g_ort;
const char* const SupportAdresse = "support@vestrum.de";
} // namespace

Laufzeitfehler::Laufzeitfehler(int nummer, const QString& text)
    : std::runtime_error(text.toStdString()), Nummer(nummer), Text(text) {}

void wirf(int nummer, const QString& text) {
    throw Laufzeitfehler(nummer, text);
}
QString ZeilenText(const QString& datei, int nr, const QString& text) {
    return QStringLiteral("Datei %1, Zeile %2: %3").arg(datei).arg(nr).arg(text);
}
void wirfIndex() {
    wirf(Fehlernummer::Index, QStringLiteral("Index außerhalb des gültigen Bereichs"));
}

// m_ausnahmen counts the exceptions in flight at construction: one built with 0 and destroyed
// while 1 propagates is being unwound and records its place.
FehlerOrt::FehlerOrt(const char* ort) noexcept : m_ort(ort), m_ausnahmen(std::uncaught_exceptions()) {}

FehlerOrt::~FehlerOrt() {
    // Unwinding runs innermost first: the first place recorded is where it failed.
    if (std::uncaught_exceptions() > m_ausnahmen && g_ort.isEmpty()) g_ort = QString::fromUtf8(m_ort);
}

QString aktuellerFehlerOrt() {
    return g_ort;
}
void fehlerOrtZuruecksetzen() {
    g_ort.clear();
}

QByteArray fehlerLogZeilen(const QDateTime& zeit, const QString& ort, int nummer,
                           const QString& beschreibung) {
    QString s;
    // The date is written month first, as 03-15-2024.
    s += QStringLiteral("### ") + zeit.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" - ") +
         zeit.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" :\r\n");
    s += QStringLiteral("     Fehler in : ") + ort + QStringLiteral("\r\n");
    s += QStringLiteral("     Fehlernummer: ") + QString::number(nummer) + QStringLiteral(" -> ") +
         beschreibung + QStringLiteral("\r\n");
    // The log is written in Cp1252, so any character outside it is lost there.
    return toCp1252(s);
}

void Fehlerbehandlung(const QString& ort, int nummer, const QString& beschreibung) {
    const QString log = SchreibOrdner() + QStringLiteral("Fehler.log");
    QString text;
    text += QStringLiteral(" Fehler in : ") + ort + QStringLiteral("\r\n");
    text += QStringLiteral(" Fehlernummer: ") + QString::number(nummer) + QStringLiteral(" -> ") +
            beschreibung + QStringLiteral("\r\n");
    text += QStringLiteral(" Bei einer Fehlerbeschreibung bitte das File:\r\n");
    text += log + QStringLiteral("\r\n");
    text += QStringLiteral(" an ") + QString::fromLatin1(SupportAdresse) + QStringLiteral(" senden.");
    MsgBox(text, vbCritical | vbOKOnly, QStringLiteral("--- Programmfehler ---"));

    // Appending never replaces the file, so a failed write loses no earlier entry;
    // the box has been shown, so a log that cannot be written is left at that.
    QFile f(log);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(fehlerLogZeilen(QDateTime::currentDateTime(), ort, nummer, beschreibung));
}

void FehlerbehandlungAktuell(const QString& ortErsatz) {
    QString ort = aktuellerFehlerOrt();
    if (ort.isEmpty()) ort = ortErsatz;
    // Cleared before reporting so the next failure records its own place; the local copy keeps
    // this one.
    fehlerOrtZuruecksetzen();
    try {
        // Rethrows the exception being handled; with none, std::terminate is called.
        throw;
    } catch (const Laufzeitfehler& e) {
        Fehlerbehandlung(ort, e.Nummer, e.Text);
    } catch (const std::bad_alloc&) {
        Fehlerbehandlung(ort, Fehlernummer::Speicher, QStringLiteral("Nicht genügend Speicher"));
    } catch (const std::out_of_range&) {
        Fehlerbehandlung(ort, Fehlernummer::Index, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    } catch (const std::exception& e) {
        Fehlerbehandlung(ort, Fehlernummer::Intern, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Fehlerbehandlung(ort, Fehlernummer::Intern, QStringLiteral("Unbekannter Fehler"));
    }
}
