#pragma once
// What the station track, exit manager and bypass windows share: their
// route and loco list boxes with the buttons beside them, the pick of a
// route command line, the loco-list editor, and the direction and exit
// signal frames.

#include <QString>
#include <functional>

class DialogProtokoll;
class QBoxLayout;
class QButtonGroup;
class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

// A list box of route command lines or loco list texts, named `name`.
QListWidget* Bhf_Liste(QWidget* eltern, const QString& name);
// Replaces the lines of `liste`.
void Bhf_Liste_fuellen(QListWidget* liste, const QStringList& zeilen);
QStringList Bhf_Liste_zeilen(const QListWidget* liste);
// Removes the selected line; nothing when none is selected.
void Bhf_Liste_loeschen(QListWidget* liste);
// Picks a route command line on the plan and appends it unless the list
// holds it already. Nothing while another pick runs or when the dialog was
// closed meanwhile; `laeuft` is true during the pick.
void Bhf_Zeile_picken(QDialog* dialog, QListWidget* liste, bool& laeuft);
// Opens the loco-list editor on `liste` with `katAnz` categories and room
// for `max` entries.
void Bhf_LokListe_bearbeiten(QListWidget* liste, int katAnz, int max);
// Closes an open loco-list editor (its entries stay in the list box).
void Bhf_LokListe_schliessen();

// The loco list frame `titel`: LokListe with the buttons "Hinzufügen"
// (LokListeAendernBut) and "Löschen" (LokListeLoescheElementBut).
void Bhf_LokListenRahmen(QDialog* d, QBoxLayout* lay, const QString& titel, QListWidget*& liste,
                         QPushButton*& aendern, QPushButton*& loeschen);
// A button named `name`.
QPushButton* Bhf_Knopf(QWidget* eltern, const QString& text, const QString& name);
// The frame "Fahrtrichtung für die Automatikfunktion" with RichtOpt(0), RichtOpt(1).
QButtonGroup* Bhf_Richtung(QDialog* d, QBoxLayout* lay, QRadioButton* (&opt)[2]);
// The frame "Ausfahrtsignal des Blockes" with SigAdrTxt (4 characters, max
// 2047 in `prot`) and the pick button `knopfName`.
QLineEdit* Bhf_Signalrahmen(QDialog* d, QBoxLayout* lay, DialogProtokoll* prot, QPushButton*& knopf,
                            const QString& knopfName);

// Connects button `b` to `f`; a run-time error is reported with `ort`
// ("Zid_Ausfahrm : OK_But_Click").
void Bhf_Handler(QDialog* d, QPushButton* b, const QString& ort, std::function<void()> f);
// The protocol of a station window named `name`: `laden` fills it when it
// opens, `abbrechen` is its cancel, Escape first gives up a running pick.
void Bhf_Protokoll(DialogProtokoll* prot, const QString& name, const QString& titel, const bool& pick,
                   std::function<void()> laden, std::function<void()> abbrechen);
// What every cancel does: a pick given up, the loco-list editor closed,
// DlgStatus 0, the position kept, the window hidden.
void Bhf_Abbrechen(QDialog* d, DialogProtokoll* prot);
