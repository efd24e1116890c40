#include "base/forms/msgbox.h"

#include "base/dialoge.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<QWidget> g_eltern;

int zeigen(const QString& text, int stil, const QString& titel) {
    QMessageBox box(g_eltern ? g_eltern.data() : QApplication::activeWindow());
    box.setWindowTitle(titel);
    // Line breaks come as CR LF or a lone CR. Blanks that pad a line at its
    // end only widen the box until it wraps the line.
    QString zeilen = text;
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList liste = zeilen.split(QLatin1Char('\n'));
    for (QString& z : liste)
        while (z.endsWith(QLatin1Char(' ')))
            z.chop(1);
    box.setTextFormat(Qt::PlainText);
    box.setText(liste.join(QLatin1Char('\n')));
    // The box would wrap lines beyond a width of its own choosing; the
    // lines are laid out by the caller, so the text gets the width it needs.
    int breite = 0;
    const QFontMetrics fm(box.font());
    for (const QString& z : liste)
        breite = std::max(breite, fm.horizontalAdvance(z));
    box.setStyleSheet(
        QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(std::min(breite + 8, 900)));
    switch (stil & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Knopf {
        QString text;
        QMessageBox::ButtonRole rolle;
        int antwort;
    };
    QList<Knopf> knoepfe;
    const QString ok = QStringLiteral("OK"), abbrechen = QStringLiteral("Abbrechen");
    switch (stil & 7) {
    case vbOKCancel:
        knoepfe = {{ok, QMessageBox::AcceptRole, vbOK}, {abbrechen, QMessageBox::RejectRole, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        knoepfe = {{QStringLiteral("Abbrechen"), QMessageBox::RejectRole, vbAbort},
                   {QStringLiteral("Wiederholen"), QMessageBox::AcceptRole, vbRetry},
                   {QStringLiteral("Ignorieren"), QMessageBox::AcceptRole, vbIgnore}};
        break;
    case vbYesNoCancel:
        knoepfe = {{QStringLiteral("Ja"), QMessageBox::YesRole, vbYes},
                   {QStringLiteral("Nein"), QMessageBox::NoRole, vbNo},
                   {abbrechen, QMessageBox::RejectRole, vbCancel}};
        break;
    case vbYesNo:
        knoepfe = {{QStringLiteral("Ja"), QMessageBox::YesRole, vbYes},
                   {QStringLiteral("Nein"), QMessageBox::NoRole, vbNo}};
        break;
    case vbRetryCancel:
        knoepfe = {{QStringLiteral("Wiederholen"), QMessageBox::AcceptRole, vbRetry},
                   {abbrechen, QMessageBox::RejectRole, vbCancel}};
        break;
    default:
        knoepfe = {{ok, QMessageBox::AcceptRole, vbOK}};
        break;
    }
    const int standard = (stil & vbDefaultButton3) ? 2 : (stil & vbDefaultButton2) ? 1 : 0;
    QList<QPushButton*> angelegt;
    for (const Knopf& k : knoepfe)
        angelegt << box.addButton(k.text, k.rolle);
    if (standard < angelegt.size()) box.setDefaultButton(angelegt[standard]);
    // Escape and the window frame answer like the box's last button where it
    // cancels, else like its only button.
    box.setEscapeButton(
        angelegt.size() == 1 || knoepfe.last().rolle == QMessageBox::RejectRole ? angelegt.last() : nullptr);
    box.exec();
    for (int i = 0; i < angelegt.size(); ++i)
        if (box.clickedButton() == angelegt[i]) return knoepfe[i].antwort;
    // Closed without a button (no escape button): the default answer.
    return msgBoxStandardAntwort(stil);
}
} // namespace

void installiereMsgBox() {
    setMsgBoxHandler(zeigen);
}

void setMsgBoxEltern(QWidget* eltern) {
    g_eltern = eltern;
}
