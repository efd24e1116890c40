#pragma once
// The per-module LNCV file: a module's configuration values as decimal text,
// five entries to a line, each "iii= vvvvv " (index right-aligned in three
// characters, the unsigned value right-aligned in five), after a header, a
// comment line "!: …" and the article line "code:".

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <span>

// The file's bytes for entries 0 .. count − 1 of `lncv`.
QByteArray lncvText(int32_t artikelCode, std::span<const int16_t> lncv, int anzahl, const QString& kommentar);

// Writes the file (replacing an existing one completely or not at all).
// A failure is reported as "Laden_und_Speichern : save_lncv"; false then.
bool save_lncv(int32_t artikelCode, std::span<const int16_t> lncv, int16_t anzahl, const QString& datei,
               const QString& kommentar);

// Reads a file into `lncv`: entries 0 .. anzahl − 1 are set to 0 first, then
// every entry the file names is filled. A named index above `anzahl` raises
// `anzahl` to it (callers that must keep their count pass a copy). The article
// line sets `artikelCode`; the comment line's text is appended to `kommentar`.
// A failure (missing file, index beyond `lncv`, value beyond 16 bits) is
// reported as "Laden_und_Speichern : load_lncv" and ends the reading; what was
// stored before stays. Returns 0 when the file was read completely, else -1.
// CR LF, LF and a CR alone each end a line. `genannt`, when given, receives
// every index whose value was stored, once each, in the order of the file.
int load_lncv(int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl, const QString& datei,
              QString& kommentar, QList<int>* genannt = nullptr);

// The reading itself on the file's bytes; failures are thrown, not reported.
void lncvLesen(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl,
               QString& kommentar, QList<int>* genannt = nullptr);

// The entries 0 .. anzahl − 1 that a file did not name, as the reports give
// them ("6 bis 127", "3, 9 bis 11"); empty when it named them all. A whole
// file names every entry of its module: fewer mean it was cut short.
QString FehlendeLncvs(const QList<int>& genannt, int anzahl);
