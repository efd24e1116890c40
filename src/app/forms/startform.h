#pragma once
// The start window: program name, version and a button that lets the
// start-up go on.

#include <QDialog>

class QLabel;
class QPushButton;

class Start_Form : public QDialog {
    Q_OBJECT
public:
    explicit Start_Form(QWidget* parent = nullptr);

    QLabel* InfoLbl;
    QPushButton* StartBut;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void StartBut_Click();
};

// The picture of the start window, drawn in code (a track with a signal).
QPixmap startBild(const QSize& groesse);
