#pragma once
// The route manager window "Fahrstraßen verwalten", shown without blocking
// from the configuration menu.

#include <QDialog>

class QListWidget;

class FaStrEditForm : public QDialog {
    Q_OBJECT
public:
    explicit FaStrEditForm(QWidget* parent = nullptr);
    QListWidget* FSListe;
    // Lists the routes of the route table (every slot in use).
    void auffuellen();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

void FaStrEditForm_zeigen(QWidget* eltern);
