#pragma once
// Central reporting of unexpected run-time failures. Logic throws
// Laufzeitfehler (or any std::exception); the application's event boundary
// catches it and calls Fehlerbehandlung with the place text of the innermost
// procedure that was running, which each procedure declares with FEHLER_ORT.

#include <QDateTime>
#include <QString>
#include <stdexcept>

struct Laufzeitfehler : std::runtime_error {
    Laufzeitfehler(int nummer, const QString& text);
    int Nummer;
    QString Text;
};

// Common failure numbers of the program.
namespace Fehlernummer {
constexpr int Ueberlauf = 6;
constexpr int Speicher = 7;
constexpr int Index = 9; // index outside the valid range
constexpr int Typ = 13;
constexpr int DateiEnde = 62; // a file ends before what it declares
constexpr int DateiNichtGefunden = 53;
constexpr int DateiZugriff = 75;
constexpr int Intern = 51;
} // namespace Fehlernummer

[[noreturn]] void wirf(int nummer, const QString& text);

// "Datei <datei>, Zeile <nr>: <text>": every line a file reader leaves out,
// in part or whole, is reported so, once.
QString ZeilenText(const QString& datei, int nr, const QString& text);
[[noreturn]] void wirfIndex();

// Records the place text of the procedure a failure leaves first.
class FehlerOrt {
public:
    explicit FehlerOrt(const char* ort) noexcept;
    ~FehlerOrt();
    FehlerOrt(const FehlerOrt&) = delete;
    FehlerOrt& operator=(const FehlerOrt&) = delete;

private:
    const char* m_ort;
    int m_ausnahmen;
};
#define FEHLER_ORT_CAT2(a, b) a##b
#define FEHLER_ORT_CAT(a, b) FEHLER_ORT_CAT2(a, b)
#define FEHLER_ORT(text) FehlerOrt FEHLER_ORT_CAT(fehlerOrt_, __LINE__)(text)

// Place text recorded for the failure in flight (empty when none was).
QString aktuellerFehlerOrt();
void fehlerOrtZuruecksetzen();

// Shows "--- Programmfehler ---" and appends three lines to "Fehler.log".
void Fehlerbehandlung(const QString& ort, int nummer, const QString& beschreibung);
// Reports the exception currently being handled (call inside a catch block),
// with the recorded place or, when none was recorded, with `ortErsatz`.
void FehlerbehandlungAktuell(const QString& ortErsatz);

// Runs f; a failure inside is reported and swallowed, as at an event handler.
template <typename F> bool abgesichert(const QString& ort, F&& f) {
    try {
        fehlerOrtZuruecksetzen();
        f();
        return true;
    } catch (...) {
        FehlerbehandlungAktuell(ort);
        return false;
    }
}

// Three lines as written to the log, each ended by CR LF.
QByteArray fehlerLogZeilen(const QDateTime& zeit, const QString& ort, int nummer,
                           const QString& beschreibung);
