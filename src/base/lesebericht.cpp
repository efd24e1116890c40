/*
 * Gathers the faults told while reading files into one box per action. Open reports form a
 * per-thread stack through g_bericht and m_aussen; every text goes into the outermost one, and an
 * inner report keeps only that report's count at its opening, for anzahl. Only the outermost
 * report shows its box, when it closes. LeseZeile stacks the lines being read the same way, for
 * LeseHinweis.
 */
#include "base/lesebericht.h"

#include "base/dialoge.h"
#include "base/logging.h"

namespace {
thread_local Lesebericht* g_bericht = nullptr;
thread_local LeseZeile* g_zeile = nullptr;

// A box names this many texts; the rest are counted, so that it fits the
// screen however broken a file is.
constexpr int TexteMax = 25;

void box(const QString& titel, const QStringList& texte) {
    if (texte.isEmpty()) return;
    // Example: 30 texts show the first 25 and "… und 5 weitere Meldungen."; 26 texts end with the
    // singular line.
    QStringList zeilen = texte.mid(0, TexteMax);
    if (texte.size() > TexteMax)
        zeilen << (texte.size() - TexteMax == 1
                       ? QStringLiteral("… und eine weitere Meldung.")
                       : QStringLiteral("… und %1 weitere Meldungen.").arg(texte.size() - TexteMax));
    MsgBox(zeilen.join(QStringLiteral("\r\n")), vbExclamation | vbOKOnly, titel);
}
} // namespace

void wirfLesefehler(int nummer, const QString& text) {
    throw Lesefehler(nummer, text);
}

Lesebericht::Lesebericht(const QString& titel) : m_titel(titel), m_aussen(g_bericht) {
    Lesebericht* oben = this;
    while (oben->m_aussen)
        oben = oben->m_aussen;
    // Counted in the outermost report, since inner reports hold no texts of their own.
    m_beginn = int(oben->m_texte.size());
    g_bericht = this;
}

Lesebericht::~Lesebericht() {
    g_bericht = m_aussen;
    if (m_aussen) return;
    try {
        zeigen();
    } catch (...) {
        // A box that cannot be shown leaves nothing to undo.
    }
}

int Lesebericht::anzahl() const {
    const Lesebericht* oben = this;
    while (oben->m_aussen)
        oben = oben->m_aussen;
    return int(oben->m_texte.size()) - m_beginn;
}

void Lesebericht::zeigen() {
    if (m_aussen) return;
    // m_gezeigt makes a later zeigen or the destructor show only what was told since the last box.
    const QStringList neu = m_texte.mid(m_gezeigt);
    m_gezeigt = int(m_texte.size());
    box(m_titel, neu);
}

void LeseMelden(const QString& text) {
    qCDebug(lcDateien) << "Lesebericht:" << text;
    if (!g_bericht) return box(QStringLiteral("Datei lesen"), {text});
    Lesebericht* oben = g_bericht;
    while (oben->m_aussen)
        oben = oben->m_aussen;
    if (!oben->m_texte.contains(text)) oben->m_texte << text;
}

LeseZeile::LeseZeile(const QString& datei, int nr) : m_datei(datei), m_nr(nr), m_aussen(g_zeile) {
    g_zeile = this;
}

LeseZeile::~LeseZeile() {
    g_zeile = m_aussen;
}

void LeseHinweis(const QString& text) {
    LeseMelden(g_zeile ? ZeilenText(g_zeile->m_datei, g_zeile->m_nr, text) : text);
}
