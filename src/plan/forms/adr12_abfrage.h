#pragma once
// The question which of a cell's two addresses an address captured from the
// bus becomes. The caller waits on FrageAntwort.

#include <QDialog>

class QLabel;
class QPushButton;

class Adr12_Abfrage : public QDialog {
    Q_OBJECT
public:
    explicit Adr12_Abfrage(QWidget* parent = nullptr);
    static Adr12_Abfrage* instanz(QWidget* parent = nullptr);
    static void zeigen(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* AdrBut[3] = {nullptr, nullptr, nullptr}; // AdrBut(1), AdrBut(2)

    void AdrBut_Click(int index);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};
