#pragma once
// Address, article and track input of a universal-controller block cell,
// opened without blocking from the address view for AktZelleX, AktZelleY.
// It does not stay above other windows; whenever it becomes active again
// while the cell it shows has changed meanwhile (another cell, or the cell
// written elsewhere), it shows the cell anew. Closed by its frame it hides
// and changes nothing.

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;

class Uni_Adr : public QDialog {
    Q_OBJECT
public:
    explicit Uni_Adr(QWidget* parent = nullptr);
    static Uni_Adr* instanz(QWidget* parent = nullptr);
    static void zeigen(QWidget* parent = nullptr);

    QLineEdit* Adr_Txt1;
    QRadioButton* ArtNrOpt[2];
    QRadioButton* GleisNrOpt[4];
    QPushButton* OK_But;

    void Form_Activate();
    void OK_But_Click();

protected:
    bool event(QEvent* e) override;

private:
    // What the entries were loaded from: cell, article, input, address.
    QList<int> m_geladen;
    // The block the form was opened for: a click elsewhere in the plan moves
    // AktZelleX/Y, but OK still writes the block whose values are shown.
    int m_x = 0;
    int m_y = 0;
    QList<int> zellStand() const;
};
