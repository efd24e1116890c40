#include "files/textformen.h"

#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/logging.h"

#include <QDate>
#include <QFile>

QString Klar(qint64 wert) {
    return QString::number(wert);
}

QString Gepolstert(qint64 wert) {
    return (wert >= 0 ? QStringLiteral(" ") : QString()) + QString::number(wert) + QLatin1Char(' ');
}

QString XYStatus(int x, int y) {
    const auto mitBlank = [](int n) {
        return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
    };
    return QStringLiteral("X=") + mitBlank(x) + QStringLiteral(" Y=") + mitBlank(y);
}

QString DateiDatum() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString Zonenvorschub(const QString& zeile) {
    return QString(14 - zeile.size() % 14, QLatin1Char(' '));
}

QList<QByteArray> ZeilenBytes(const QByteArray& bytes) {
    QList<QByteArray> zeilen;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        zeilen << bytes.mid(start, i - start);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) zeilen << bytes.mid(start);
    return zeilen;
}

Textdatei TextdateiLesen(const QByteArray& bytes) {
    Textdatei t;
    t.kodierung = DateiKodierung(bytes);
    for (const QByteArray& z : ZeilenBytes(OhneMarke(bytes, t.kodierung)))
        t.zeilen << Dekodieren(z, t.kodierung);
    t.letzteOffen = !bytes.isEmpty() && !bytes.endsWith('\r') && !bytes.endsWith('\n');
    return t;
}

QStringList TextZeilen(const QByteArray& bytes) {
    return TextdateiLesen(bytes).zeilen;
}

ZeilenInhalt ZeileZerlegen(const QString& zeile) {
    ZeilenInhalt z;
    if (zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('/'))) {
        z.kommentar = true;
        return z;
    }
    const qsizetype p = zeile.indexOf(QLatin1Char(':'));
    if (p < 0) return z;
    z.hatDoppelpunkt = true;
    z.schluessel = zeile.left(p);
    z.wert = zeile.mid(p + 1);
    return z;
}

void ZeileMelden(const Lesestelle& s, int nr, const QString& text) {
    LeseMelden(ZeilenText(s.datei, nr, text));
}

bool ZeileAnwenden(const Lesestelle& s, int nr, const std::function<void()>& f) {
    const LeseZeile zeile(s.datei, nr);
    try {
        f();
        return true;
    } catch (const Leseabbruch& e) {
        if (e.Text.startsWith(QStringLiteral("Datei "))) throw;
        throw Leseabbruch(e.Nummer, ZeilenText(s.datei, nr, e.Text));
    } catch (const Lesefehler& e) {
        ZeileMelden(s, nr, e.Text + QStringLiteral("; die Zeile wird nicht übernommen."));
        return false;
    } catch (const Laufzeitfehler& e) {
        // The program failed on this line, not the file: reported as such,
        // and the lines after it are read as before.
        QString ort = aktuellerFehlerOrt();
        if (ort.isEmpty()) ort = s.ort;
        fehlerOrtZuruecksetzen();
        Fehlerbehandlung(ort, e.Nummer, ZeilenText(s.datei, nr, e.Text));
        return false;
    }
}

namespace {
constexpr int UebergangenMax = 20; // lines a report names; the rest are counted
}

void Uebergangen::ohneDoppelpunkt(int nr) {
    if (m_zeilen.size() >= UebergangenMax) {
        ++m_weitere;
        return;
    }
    m_zeilen << QStringLiteral("Zeile %1").arg(nr);
}

QString Uebergangen::text(const QString& datei) const {
    if (m_zeilen.isEmpty()) return {};
    QString liste = m_zeilen.join(QStringLiteral(", "));
    if (m_weitere > 0) liste += QStringLiteral(" und %1 weitere").arg(m_weitere);
    return QStringLiteral("In der Datei %1 wurden Zeilen ohne \":\" übergangen: %2.").arg(datei, liste);
}

void Uebergangen::melden(const Lesestelle& s) const {
    if (!leer()) LeseMelden(text(s.datei));
}

void SchluesselZeilen(const QStringList& zeilen, const Lesestelle& s, Uebergangen& uebergangen,
                      const std::function<void(const ZeilenInhalt&, int nr)>& f) {
    int nr = 0;
    for (const QString& zeile : zeilen) {
        ++nr;
        // An empty line carries nothing; it must not end the reading half-way.
        if (zeile.isEmpty()) continue;
        const ZeilenInhalt z = ZeileZerlegen(zeile);
        if (z.kommentar) continue;
        if (!z.hatDoppelpunkt) {
            uebergangen.ohneDoppelpunkt(nr);
            continue;
        }
        ZeileAnwenden(s, nr, [&] { f(z, nr); });
    }
}

void decode_liste(const QString& text, int& anzahl, QStringList& felder, int maxFelder) {
    felder = text.split(QLatin1Char(','));
    anzahl = int(felder.size());
    if (felder.size() > maxFelder) {
        felder.resize(maxFelder);
        anzahl = maxFelder;
        LeseHinweis(QStringLiteral("Zu viele Felder in einer Zeile; die Felder ab dem %1. werden nicht "
                                   "übernommen.")
                        .arg(maxFelder + 1));
    }
}

QString TextFeld(const QString& feld) {
    return feld.mid(1);
}

QString DateinameFeld(const QString& feld) {
    return feld.trimmed();
}

QByteArray DateiInhalt(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        wirfLesefehler(
            Fehlernummer::DateiNichtGefunden,
            QStringLiteral("Die Datei %1 kann nicht gelesen werden (%2).").arg(datei, f.errorString()));
    const QByteArray inhalt = f.readAll();
    qCDebug(lcDateien) << "gelesen:" << datei << inhalt.size() << "Bytes";
    return inhalt;
}

void CodeseiteMelden(const QString& datei, const QString& text, const QByteArray& geschrieben) {
    if (fromCp1252(geschrieben) == text) return;
    const QStringList soll = text.split(QStringLiteral("\r\n"));
    QStringList ist = fromCp1252(geschrieben).split(QStringLiteral("\r\n"));
    // The mark of a file that must not read as UTF-8 is no lost character.
    if (!ist.isEmpty() && !soll.isEmpty() && ist[0] == soll[0] + Cp1252Kennung) ist[0] = soll[0];
    constexpr int ZeilenMax = 20;
    QStringList zeilen;
    int weitere = 0;
    for (qsizetype i = 0; i < soll.size() && i < ist.size(); ++i) {
        if (soll[i] == ist[i]) continue;
        if (zeilen.size() < ZeilenMax)
            zeilen << QStringLiteral("Zeile %1: \"%2\"").arg(i + 1).arg(soll[i]);
        else
            ++weitere;
    }
    if (zeilen.isEmpty()) return;
    if (weitere > 0) zeilen << QStringLiteral("und %1 weitere").arg(weitere);
    MsgBox(QStringLiteral("Die Datei %1 wurde gespeichert, aber sie kann nicht jedes Zeichen aufnehmen "
                          "(Windows-1252). Wo eines fehlt, steht dort \"?\":\r\n%2")
               .arg(datei, zeilen.join(QStringLiteral("\r\n"))),
           vbExclamation | vbOKOnly, QStringLiteral("Speichern"));
}
