#pragma once
// The LNCV table of one module (view 3): all its LNCVs ten to a row, edited
// in memory digit by digit. Modeless; OK hides it, the next click on a module
// shows it again for that module.

#include <QWidget>

class FlexGrid;
class GridState;
class QPushButton;
class QTimer;

class LNCV_Tab : public QWidget {
    Q_OBJECT
public:
    explicit LNCV_Tab(QWidget* parent = nullptr);
    // The one window, created on first use.
    static LNCV_Tab* instanz(QWidget* parent = nullptr);
    // Shows the window for the cell in AktZelleX, AktZelleY.
    static void zeigen(QWidget* parent = nullptr);

    GridState* state() const { return m_state; }
    FlexGrid* Tabelle = nullptr;
    QPushButton* OK_But = nullptr;
    QTimer* Timer_LNCV_TAB = nullptr;

    void Form_Activate();
    void OK_But_Click();

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void zelleGewechselt(int row, int col);
    void tasteLos(int keyCode);

    GridState* m_state = nullptr;
    int m_row = -1;
    int m_col = -1;
};
