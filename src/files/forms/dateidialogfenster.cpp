#include "files/forms/dateidialogfenster.h"

#include "base/forms/frmhelp.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTreeView>
#include <array>

namespace {
QPointer<QWidget> g_eltern;

// Columns of the dialog's detail view.
enum Spalte { SpalteName, SpalteGroesse, SpalteTyp, SpalteDatum, SpaltenAnz };

// At most this many entries of the start folder are looked at for the widths.
constexpr int MusterEintraegeMax = 200;

QStringList muster(const QString& filter) {
    QStringList m;
    const QStringList teile = filter.split(QLatin1Char('|'));
    for (qsizetype i = 1; i < teile.size(); i += 2)
        m << teile[i].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return m;
}

// The texts the size, type and date columns can show for the request.
std::array<QStringList, SpaltenAnz> spaltenMuster(const QFileDialog& dlg, const DateiDialogAnfrage& a) {
    std::array<QStringList, SpaltenAnz> t;
    const QLocale l;
    for (qint64 n : {qint64(1023), qint64(1023) * 1024 + 1023, qint64(1023) * 1024 * 1024 + 1023 * 1024,
                     qint64(1023) * 1024 * 1024 * 1024})
        t[SpalteGroesse] << l.formattedDataSize(n);
    t[SpalteDatum] << l.toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)), QLocale::ShortFormat)
                   << l.toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const QAbstractFileIconProvider* art = dlg.iconProvider();
    if (!art) return t;
    const QDir ordner(a.startOrdner.isEmpty() ? QDir::currentPath() : a.startOrdner);
    t[SpalteTyp] << art->type(QFileInfo(ordner.absolutePath()));
    for (const QString& m : muster(a.filter))
        if (m.startsWith(QLatin1String("*.")) && m.indexOf(QLatin1Char('*'), 1) < 0 &&
            !m.contains(QLatin1Char('?')))
            t[SpalteTyp] << art->type(QFileInfo(ordner.filePath(QStringLiteral("x") + m.mid(1))));
    const QFileInfoList eintraege = ordner.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (qsizetype i = 0; i < eintraege.size() && i < MusterEintraegeMax; ++i)
        t[SpalteTyp] << art->type(eintraege[i]);
    return t;
}

// Widens the detail view's columns to what they show, and the dialog, when
// it is shown, to its columns: nothing in them is cut at its opening size.
class SpaltenBreite : public QObject {
public:
    SpaltenBreite(QFileDialog& dlg, QTreeView* baum, int summe)
        : QObject(&dlg), m_dlg(dlg), m_baum(baum), m_summe(summe) {
        dlg.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The views have their sizes once the dialog is shown, and it is
        // not on the screen yet.
        if (o == &m_dlg && e->type() == QEvent::Show) {
            m_dlg.removeEventFilter(this);
            verbreitern();
        }
        return false;
    }

private:
    void verbreitern() {
        // Room for the columns and a vertical scroll bar beside them. Only
        // the size: the dialog centres itself over its parent afterwards.
        const int soll = m_summe + m_baum->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_baum);
        const int fehlt = soll - m_baum->viewport()->width();
        if (fehlt <= 0) return;
        int breite = m_dlg.width() + fehlt;
        if (const QScreen* schirm = m_dlg.screen())
            breite = std::min(breite, schirm->availableGeometry().width());
        m_dlg.resize(breite, m_dlg.height());
    }

    QFileDialog& m_dlg;
    QTreeView* m_baum;
    int m_summe;
};

// The file window. A name typed without the ending of the window's file kind
// gets it before the window judges the name, as file windows do: a project
// saved as "Meine Anlage" is "Meine Anlage.zqv", which "Anlage laden" lists,
// and the question before an existing file is replaced names the file that
// will be written. An open window adds it only to a name that names no file,
// so a file without the ending can still be opened by its name.
class DateiFenster : public QFileDialog {
public:
    DateiFenster(QWidget* eltern, const QString& titel, QString endung)
        : QFileDialog(eltern, titel), m_endung(std::move(endung)) {}

protected:
    void accept() override {
        if (!m_endung.isEmpty()) endungAnfuegen();
        QFileDialog::accept();
    }

private:
    void endungAnfuegen() {
        auto* feld = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!feld) return;
        const QString text = feld->text();
        // Several names in quotes, a pattern that filters the list and ".."
        // are no file name.
        if (text.trimmed().isEmpty() || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('*')) ||
            text.contains(QLatin1Char('?')) || text.trimmed() == QLatin1String(".."))
            return;
        if (text.endsWith(QLatin1Char('.') + m_endung, Qt::CaseInsensitive)) return;
        const QFileInfo info(directory(), text);
        if (info.isDir() || (acceptMode() == AcceptOpen && info.exists())) return;
        feld->setText(text + QLatin1Char('.') + m_endung);
    }

    QString m_endung;
};

void spaltenEinrichten(QFileDialog& dlg, const DateiDialogAnfrage& a) {
    auto* baum = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!baum) return; // the platform's own dialog sizes itself
    QHeaderView* kopf = baum->header();
    const std::array<QStringList, SpaltenAnz> texte = spaltenMuster(dlg, a);
    const QFontMetrics fm(baum->font());
    // The item delegate keeps a margin on either side of a cell's text.
    const int rand = 2 * (baum->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, baum) + 1) + 2;
    int summe = 0;
    for (int s = 0; s < SpaltenAnz && s < kopf->count(); ++s) {
        int b = s == SpalteName ? kopf->sectionSize(s) : 0; // Qt's own width for the names
        for (const QString& t : texte[size_t(s)])
            b = std::max(b, fm.horizontalAdvance(t) + rand);
        b = std::max(b, kopf->sectionSizeHint(s));
        kopf->resizeSection(s, b);
        summe += b;
    }
    new SpaltenBreite(dlg, baum, summe);
}
} // namespace

QVariant DateiListenModell::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && index.isValid()) {
        if (const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel())) {
            const QModelIndex quelle = mapToSource(index);
            if (index.column() == SpalteDatum)
                return QLocale().toString(dateien->lastModified(quelle), QLocale::ShortFormat);
            if (index.column() == SpalteGroesse && !dateien->isDir(quelle))
                return QLocale().formattedDataSize(dateien->size(quelle));
        }
    }
    return QIdentityProxyModel::data(index, role);
}

void setDateiDialogEltern(QWidget* eltern) {
    g_eltern = eltern;
}

QWidget* dateiDialogEltern() {
    QWidget* aktiv = QApplication::activeWindow();
    if (aktiv && !qobject_cast<frmHelp*>(aktiv)) return aktiv;
    if (g_eltern) return g_eltern;
    // Without a window named for it: the first main window that is shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

QString dateiDialogEndung(const QString& filter) {
    const QStringList m = muster(filter);
    if (m.isEmpty()) return {};
    const QString& erstes = m.constFirst().trimmed();
    if (!erstes.startsWith(QLatin1String("*.")) || erstes.size() < 3) return {};
    const QString endung = erstes.mid(2);
    for (const QChar c : endung)
        if (!c.isLetterOrNumber()) return {};
    return endung;
}

QStringList dateiDialogFilter(const QString& filter) {
    QStringList teile = filter.split(QLatin1Char('|'));
    QStringList ergebnis;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        const QString beschreibung = teile[i].trimmed();
        QString muster = teile[i + 1].trimmed();
        if (beschreibung.isEmpty() && muster.isEmpty()) continue;
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog takes the patterns from the parentheses at the end.
        if (beschreibung.endsWith(QLatin1Char(')')) && beschreibung.contains(QLatin1Char('(') + muster))
            ergebnis << beschreibung;
        else
            ergebnis << beschreibung + QStringLiteral(" (") + muster + QLatin1Char(')');
    }
    return ergebnis;
}

std::unique_ptr<QFileDialog> dateiDialogAnlegen(const DateiDialogAnfrage& a) {
    const QString endung = dateiDialogEndung(a.filter);
    auto dlg = std::make_unique<DateiFenster>(dateiDialogEltern(), a.titel, endung);
    dlg->setObjectName(QStringLiteral("CommonDialog"));
    dlg->setAcceptMode(a.modus == 0 ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Any name may be typed in. The save dialog asks before it names an
    // existing file (No goes back to the choice): a slip of the mouse must
    // not cost a saved project.
    dlg->setFileMode(QFileDialog::AnyFile);
    dlg->setOption(QFileDialog::DontConfirmOverwrite, false);
    // A platform window gives a typed name the ending itself.
    if (a.modus != 0) dlg->setDefaultSuffix(endung);
    const QStringList filter = dateiDialogFilter(a.filter);
    if (!filter.isEmpty()) dlg->setNameFilters(filter);
    if (!a.startOrdner.isEmpty()) dlg->setDirectory(a.startOrdner);
    if (!a.vorgabe.isEmpty()) {
        const QString vorgabe = QDir::fromNativeSeparators(a.vorgabe);
        const QFileInfo fi(vorgabe);
        if (fi.fileName() == QLatin1String(".") || vorgabe.endsWith(QLatin1Char('/')))
            dlg->setDirectory(fi.path());
        else
            dlg->selectFile(vorgabe);
    }
    // Only the dialog drawn by Qt shows its list through a model of ours.
    if (dlg->findChild<QTreeView*>(QStringLiteral("treeView")))
        dlg->setProxyModel(new DateiListenModell(dlg.get()));
    spaltenEinrichten(*dlg, a);
    return dlg;
}

std::optional<QString> zeigeDateiDialog(const DateiDialogAnfrage& a) {
    const std::unique_ptr<QFileDialog> dlg = dateiDialogAnlegen(a);
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
    return dlg->selectedFiles().constFirst();
}

void installiereDateiDialog() {
    setDateiDialogHandler(zeigeDateiDialog);
}
