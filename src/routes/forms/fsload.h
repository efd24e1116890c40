#pragma once
// The route import list: the routes of one source (the command station's
// first or second generation, or the panel product's route file), one line
// each, read afresh with "Laden" and handed to the take-over with
// "Übernehmen".

#include <QDialog>

#include <cstdint>

class DialogProtokoll;
class QLabel;
class QListWidget;
class QPushButton;

class FSLoadForm : public QDialog {
    Q_OBJECT
public:
    explicit FSLoadForm(QWidget* parent = nullptr);
    static FSLoadForm* instanz();
    // The route manager's source buttons: the source, then the window. While
    // a load runs the window only comes to the front.
    static void zeigen(int16_t quelle);

    QLabel* KomLbl;
    QListWidget* FSListe;
    QPushButton* LoadBut;
    QPushButton* UebernBut;
    QPushButton* OK_But;

    void Form_Activate();
    void FSListe_Click();
    void LoadBut_Click();
    void UebernBut_Click();
    void OK_But_Click();
    // The panel product's routes from OVFS into the list, and the route
    // file's header into KomLbl.
    void show_OV();
    bool laedt() const { return m_laedt; }

protected:
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void zeileHinzu(const QString& text, int32_t wert);
    void bedienbar(bool ja);

    DialogProtokoll* m_prot;
    bool m_laedt = false;
};
