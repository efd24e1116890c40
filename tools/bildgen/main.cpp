// Paints the element pictures that the element catalogue names: the plan
// picture of every entry, the highlighted picture of every module, the
// live-view picture and the live-view state pictures of switchable elements,
// the white picture of an empty cell that the plan is printed with, the
// station dialog's picture and the route manager's ticked and empty box.
//
//   bildgen <Elemente.cfg> <output folder>

#include "symbole.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

// Items of the catalogue: an item ends at a comma or a line end, leading
// blanks are skipped, and a quoted item may hold commas.
QStringList items(const QString& text) {
    QStringList liste;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
            ++i;
        if (i >= n) break;
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n && text[i] != u'"' && text[i] != u'\n')
                item += text[i++];
            while (i < n && text[i] != u',' && text[i] != u'\n')
                ++i;
        } else {
            while (i < n && text[i] != u',' && text[i] != u'\n')
                item += text[i++];
            item = item.trimmed();
        }
        if (i < n && text[i] == u',') ++i;
        liste << item;
    }
    return liste;
}

struct Eintrag {
    QString bild;
    int art = 0;
    QString monBild;
};

bool katalogLesen(const QString& datei, QList<Eintrag>& eintraege, QString& fehler) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("cannot read ") + datei;
        return false;
    }
    // Only file names and numbers are used here, which are plain ASCII.
    const QStringList it = items(QString::fromLatin1(f.readAll()));
    qsizetype pos = 0;
    while (pos < it.size() && it[pos] != QLatin1String("###")) {
        if (pos + 7 > it.size()) {
            fehler = QStringLiteral("incomplete record at the end of ") + datei;
            return false;
        }
        bool ok = false;
        Eintrag e{it[pos], it[pos + 2].toInt(&ok), it[pos + 6]};
        if (!ok) {
            fehler = QStringLiteral("element kind is not a number: ") + it[pos + 2];
            return false;
        }
        eintraege << e;
        pos += 7;
    }
    if (pos >= it.size()) {
        fehler = QStringLiteral("the end mark ### is missing in ") + datei;
        return false;
    }
    return true;
}

// The state pictures are named after the live-view picture's text up to and
// including its first "_".
QString praefix(const QString& monBild) {
    const qsizetype u = monBild.indexOf(u'_');
    return u < 0 ? QString() : monBild.left(u + 1);
}

class Maler {
public:
    explicit Maler(QString ordner) : m_ordner(std::move(ordner)) {}

    bool bild(const QString& name, const Stil& stil, int art, const QString& zustand) {
        if (m_geschrieben.contains(name)) {
            m_fehler = QStringLiteral("picture named twice: ") + name;
            return false;
        }
        QImage img(bildGroesse(stil.groesse), QImage::Format_RGB32);
        {
            QPainter p(&img);
            if (!zeichneElement(p, stil, art, zustand)) {
                m_fehler = QStringLiteral("no symbol for element kind %1 (%2)").arg(art).arg(name);
                return false;
            }
        }
        return speichern(name, img);
    }

    // The picture of an empty plan cell for printing: white, of plan-cell size.
    bool weiss(const QString& name) {
        QImage img(bildGroesse(Groesse::Plan), QImage::Format_RGB32);
        img.fill(Qt::white);
        return speichern(name, img);
    }

    const QString& fehler() const { return m_fehler; }
    qsizetype anzahl() const { return m_geschrieben.size(); }

private:
    bool speichern(const QString& name, const QImage& img) {
        QSaveFile f(m_ordner + name);
        if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "BMP") || !f.commit()) {
            m_fehler = QStringLiteral("cannot write ") + m_ordner + name;
            return false;
        }
        m_geschrieben.insert(name);
        return true;
    }

    QString m_ordner;
    QSet<QString> m_geschrieben;
    QString m_fehler;
};

bool allesMalen(const QList<Eintrag>& eintraege, Maler& maler) {
    const Stil plan{Groesse::Plan, false};
    const Stil ausw{Groesse::Plan, true};
    const Stil monitor{Groesse::Monitor, false};
    for (const Eintrag& e : eintraege) {
        if (!e.bild.isEmpty()) {
            if (!maler.bild(e.bild, plan, e.art, QString())) return false;
            // Modules blink while they are programmed or read: they need a
            // highlighted plan picture as well.
            if (istModulElement(e.art) &&
                !maler.bild(e.bild.section(u'.', 0, 0) + QStringLiteral("_ausw.bmp"), ausw, e.art, QString()))
                return false;
        }
        if (e.monBild.isEmpty()) continue;
        if (!maler.bild(e.monBild, monitor, e.art, QStringLiteral("M"))) return false;
        for (const QString& z : zustandsBilder(e.art))
            if (!maler.bild(praefix(e.monBild) + z + QStringLiteral(".bmp"), monitor, e.art, z)) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bildgen <Elemente.cfg> <output folder>\n");
        return 2;
    }
    QString ordner = args[2];
    if (!ordner.endsWith(u'/')) ordner += u'/';
    if (!QDir().mkpath(ordner)) {
        std::fprintf(stderr, "bildgen: cannot create %s\n", qPrintable(ordner));
        return 1;
    }
    QList<Eintrag> eintraege;
    QString fehler;
    if (!katalogLesen(args[1], eintraege, fehler)) {
        std::fprintf(stderr, "bildgen: %s\n", qPrintable(fehler));
        return 1;
    }
    Maler maler(ordner);
    if (!allesMalen(eintraege, maler) || !maler.weiss(QStringLiteral("weiss.bmp"))) {
        std::fprintf(stderr, "bildgen: %s\n", qPrintable(maler.fehler()));
        return 1;
    }
    if (!bahnhofBild(ordner + QStringLiteral("Bahnhof.png"))) {
        std::fprintf(stderr, "bildgen: cannot write Bahnhof.png\n");
        return 1;
    }
    if (!kastenBilder(ordner)) {
        std::fprintf(stderr, "bildgen: cannot write FSHaken.bmp and FSLeer.bmp\n");
        return 1;
    }
    std::printf("bildgen: %lld pictures for %lld catalogue entries\n", static_cast<long long>(maler.anzahl()),
                static_cast<long long>(eintraege.size()));
    return 0;
}
