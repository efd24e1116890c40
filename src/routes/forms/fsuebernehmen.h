#pragma once
// The take-over of an imported route into a station: the route slots of
// all stations that can receive it, one line each; OK turns the route into
// the chosen slot's route record.

#include <QDialog>

#include <cstdint>

class DialogProtokoll;
class QLabel;
class QListWidget;
class QPushButton;

class FSUebernehmenForm : public QDialog {
    Q_OBJECT
public:
    explicit FSUebernehmenForm(QWidget* parent = nullptr);
    static FSUebernehmenForm* instanz();
    // Shows the dialog for route `nr` of source `quelle`. The dialog keeps
    // them, so that a source chosen meanwhile in the route manager does not
    // change the route it takes over.
    static void zeigen(int16_t quelle, int32_t nr);

    QLabel* FSLbl;
    QListWidget* BhfListe;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();

protected:
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    DialogProtokoll* m_prot;
    int16_t m_quelle = 0;
    int32_t m_nr = 0;
};
