#pragma once
// The print window "Drucken": previews one page at a time of the track plan,
// the module LNCV list or the route list, pages through them and prints the
// current page or all pages. It exists once for the whole run, is shown
// without blocking and only hidden, never closed, so its check boxes and
// pages stay for the next showing.

#include "printing/seitenzeichnen.h"

#include <QImage>
#include <QPageLayout>
#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
struct Fensterlage;

class Drucken : public QWidget {
    Q_OBJECT
public:
    explicit Drucken(QWidget* parent = nullptr);
    // The one window, created on its first showing with `parent` above which it stays.
    static Drucken* instanz(QWidget* parent = nullptr);
    // Shows the window without blocking (the main window's "Drucken").
    static void zeigen(QWidget* parent);

    QPushButton* GleisPlanBut;
    QPushButton* ModProgBut;
    QPushButton* FahrstBut;
    std::array<QCheckBox*, 5> FS_Sp_Chk{}; // 1..4
    QFrame* Line1;
    QPushButton* SeiteVorBut;
    QPushButton* SeiteZurueckBut;
    QLabel* Label1;
    QLabel* SeitenNrTxt;
    QPushButton* DruckenSeite;
    QPushButton* DruckenAllesBut;
    QPushButton* AbbruchBut;
    QLabel* Vorschau;
    QWidget* Ausgabe; // the output page, hidden: its size is the page's
    QWidget* File;    // one printed cell, hidden: its size is the cell's

    // What the preview shows, for tests and the program alike.
    const QImage& vorschauBild() const { return m_vorschau; }

    void Form_Activate();
    void TextInit();
    void GleisPlanBut_Click();
    void Grafik_start();
    void GrafikInit();
    void GrafikVorschau();
    void ModProgBut_Click();
    void FahrstBut_Click();
    void prt_txt_seite();
    void SeiteVorBut_Click();
    void SeiteZurueckBut_Click();
    void DruckenSeite_Click();
    void DruckenAllesBut_Click();
    void AbbruchBut_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int pxX(double twips) const;
    int pxY(double twips) const;
    void seiteLegen(QPageLayout::Orientation o);
    void fensterLegen(const Fensterlage& f);
    void vorschauLeeren();
    void aufVorschau(const std::function<void(Zeichenflaeche&)>& zeichnen);
    void listeZeigen();
    void druckknoepfe(bool blaettern, bool seite, bool alles);
    // One print job in orientation `o`; `zeichnen` gets the job and the
    // printer page in twips. Nothing is printed when the user cancels the
    // choice of a printer.
    void auftrag(QPageLayout::Orientation o, const std::function<void(Seitenauftrag&, QSizeF)>& zeichnen);

    QImage m_vorschau;
    QPointer<QWidget> m_zuletztAktiv; // the window of the program that was active last
    double m_tppX = 15, m_tppY = 15;
    bool m_gelegt = false; // placed since it was last shown
};
