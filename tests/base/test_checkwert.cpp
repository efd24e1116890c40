// The numeric field checks every dialog shares.
#include "base/forms/checkwert.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class TestCheckWert : public QObject {
    Q_OBJECT
private slots:
    void tooLargeMarksFieldAndDisablesOk();
    void digitsOnlyForKeysAndPaste();
};

// Tag and window title start with the same text, and Check_Wert runs on every textChanged with the
// limit 2047, so each setText below re-checks at once.
void TestCheckWert::tooLargeMarksFieldAndDisablesOk() {
    QDialog dlg;
    dlg.setProperty("Tag", QStringLiteral("Weichenadresse"));
    dlg.setWindowTitle(QStringLiteral("Weichenadresse"));
    auto* feld = new QLineEdit(&dlg);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
    ok->setObjectName(QStringLiteral("OK_But"));
    QObject::connect(feld, &QLineEdit::textChanged, [&] { Check_Wert(&dlg, feld, 2047); });

    // 2048 is the smallest value above the limit of 2047; the title, the OK_But button and the red
    // text colour all show the refusal together.
    feld->setText(QStringLiteral("2048"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral(" --- Wert zu groß !! ---"));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(feld->palette().color(QPalette::Text), QColor(255, 0, 0));

    feld->setText(QStringLiteral("204")); // the last digit deleted
    // Going back within the limit undoes all three: the title returns, OK is enabled and the text
    // is black again.
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Weichenadresse"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(feld->palette().color(QPalette::Text), QColor(0, 0, 0));

    feld->setText(QString()); // empty counts as 0
    QVERIFY(ok->isEnabled());
}

void TestCheckWert::digitsOnlyForKeysAndPaste() {
    QLineEdit feld;
    // The filter is installed before the box is shown; typed letters, "-", "," and the blank are
    // dropped one key at a time, while Backspace still edits.
    NurZiffernFilter(&feld);
    feld.show();
    QTest::keyClicks(&feld, QStringLiteral("1a-2, 3"));
    QCOMPARE(feld.text(), QStringLiteral("123"));
    QTest::keyClick(&feld, Qt::Key_Backspace);
    QCOMPARE(feld.text(), QStringLiteral("12"));

    // A paste holding one refused character is not taken at all, so "-5" leaves "12" rather than
    // adding the "5"; an all-digit paste goes in at the cursor.
    QApplication::clipboard()->setText(QStringLiteral("-5"));
    feld.paste();
    QCOMPARE(feld.text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("34"));
    feld.paste();
    QCOMPARE(feld.text(), QStringLiteral("1234"));
}

QTEST_MAIN(TestCheckWert)
#include "test_checkwert.moc"
