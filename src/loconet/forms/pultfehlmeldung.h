#pragma once
// The prompt after a module failed to program or read: again, next module,
// or stop. The answer goes to PultFehlMeldungTag; the waiting command reads it.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class PultFehlMeldung_Form : public QDialog {
    Q_OBJECT
public:
    explicit PultFehlMeldung_Form(QWidget* parent = nullptr);
    static PultFehlMeldung_Form* instanz(QWidget* parent = nullptr);
    // Shows the prompt without blocking, its caption from the last
    // programming or reading command (ProgMenuIdx).
    static void zeigen(int progMenuIdx, QWidget* parent = nullptr);

    // The caption for ProgMenuIdx; empty where the caption stays as it was.
    static QString titelFuer(int progMenuIdx);

    std::array<QLabel*, 3> Label{};
    std::array<QPushButton*, 3> EXIT_But{};

    void EXIT_But_Click(int index);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};
