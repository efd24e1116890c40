#pragma once
// Address, article and track input of a universal-controller block cell,
// opened without blocking from the address view for AktZelleX, AktZelleY.

#include <QDialog>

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
};
