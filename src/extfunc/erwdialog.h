#pragma once
// The extended-function dialogs as a widget-free model: every control by its
// name and index with the properties the codec reads and sets, the groups of
// option buttons of which only one can be selected, and the tab strips with
// the tab they show. The windows show such a model; the codec works on the
// one that `ErwDialog` points to, so it runs without any window.

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

// `ErwDlgTag`: the dialog's Tag tells the two dialogs apart.
inline const QString ErwDlgTagDoppel = QStringLiteral("3"); // Zic_erwFkt
inline const QString ErwDlgTagEinzel = QStringLiteral("4"); // Zic_erwFktSensor

// Index of a control that is not part of a control array.
constexpr int KeinIndex = -1;

struct ErwSteuer {
    int Value = 0; // check box 0/1; option button 1 while selected
    bool Visible = true;
    bool Enabled = true;
    QString Text;    // text box
    QString Caption; // buttons, frames, check boxes
    QString Tag;
    int ListIndex = -1;           // list: selected entry
    QStringList List;             // list entries; tab strip: tab captions
    int Tab = 0;                  // tab strip: the shown tab
    std::vector<bool> TabEnabled; // tab strip: which tabs can be chosen
    int SelStart = 0;
    int SelLength = 0;
    int Left = 0, Top = 0, Width = 0; // twips, where the layout places it
    int Gruppe = -1;                  // option button: its exclusive group
};

struct ErwDlgModell {
    QString Tag; // ErwDlgTag
    QString Caption;
    // False while the dialog lays itself out and fills; a category list
    // stores a choice only while it is true.
    bool AktivierungFertig = false;
    std::map<std::pair<QString, int>, ErwSteuer> steuer;
    std::vector<std::vector<std::pair<QString, int>>> gruppen;
    QString fokusName; // control holding the input focus
    int fokusIndex = KeinIndex;

    bool hat(const QString& name, int index = KeinIndex) const;
    // The control; a name or index the dialog does not have is a run-time
    // failure (index out of range), as for a missing control array element.
    ErwSteuer& c(const QString& name, int index = KeinIndex);
    const ErwSteuer& c(const QString& name, int index = KeinIndex) const;
    ErwSteuer& neu(const QString& name, int index = KeinIndex);
    // Starts a group of option buttons; the members are added with `neu`
    // followed by `inGruppe`.
    int neueGruppe();
    void inGruppe(int gruppe, const QString& name, int index);
    // Selects an option button and clears the others of its group.
    void waehlen(const QString& name, int index);
    // Clears an option button (or a check box).
    void abwaehlen(const QString& name, int index);
    bool gewaehlt(const QString& name, int index) const { return c(name, index).Value != 0; }
    void SetFocus(const QString& name, int index);
};

// The extended-function dialog that is open (nullptr when none).
extern ErwDlgModell* ErwDialog;
// The open dialog; none open is a run-time failure.
ErwDlgModell& erwDialog();

// The two dialogs as designed, right after loading.
ErwDlgModell Zic_erwFkt_Modell();
ErwDlgModell Zic_erwFktSensor_Modell();

// The texts of the position list, entry i for position i + 1.
QStringList ErwPositionsTexte();
// The entry of a category list for category n: "- n -".
QString ErwKategorieText(int n);
