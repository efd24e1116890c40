/*
 * Builds the control models of the two extended-function dialogs and resolves lookups into them.
 * An ErwDlgModell keeps its controls in `steuer`, keyed by name and index: neu() creates a control
 * on first use, while c() refuses a key never created. Option groups are lists of keys in
 * `gruppen`, and waehlen clears a whole group before setting one member. Each factory creates its
 * tab strips, then the shared action pages from aktionsseiten, then its own controls. ErwDialog
 * points at the open dialog's model, and erwDialog() raises error 91 while it is unset.
 */
#include "extfunc/erwdialog.h"

#include "base/fehler.h"

ErwDlgModell* ErwDialog = nullptr;

ErwDlgModell& erwDialog() {
    if (!ErwDialog) wirf(91, QStringLiteral("Objektvariable nicht festgelegt"));
    return *ErwDialog;
}

// Tests for a control without creating it and without failing.
bool ErwDlgModell::hat(const QString& name, int index) const {
    return steuer.find({name, index}) != steuer.end();
}

// find never inserts, so a name/index pair never made with neu goes to wirfIndex instead of being
// added.
ErwSteuer& ErwDlgModell::c(const QString& name, int index) {
    auto it = steuer.find({name, index});
    if (it == steuer.end()) wirfIndex();
    return it->second;
}

const ErwSteuer& ErwDlgModell::c(const QString& name, int index) const {
    auto it = steuer.find({name, index});
    if (it == steuer.end()) wirfIndex();
    return it->second;
}

// operator[] inserts a default control when the key is absent and returns the existing one
// otherwise, so a second call for the same key reuses the control.
ErwSteuer& ErwDlgModell::neu(const QString& name, int index) {
    return steuer[{name, index}];
}

// The returned index is what inGruppe stores in ErwSteuer::Gruppe.
int ErwDlgModell::neueGruppe() {
    gruppen.emplace_back();
    return int(gruppen.size()) - 1;
}

// The control must already exist, since c() is used; the group index comes from neueGruppe.
void ErwDlgModell::inGruppe(int gruppe, const QString& name, int index) {
    c(name, index).Gruppe = gruppe;
    gruppen[size_t(gruppe)].push_back({name, index});
}

// Clears every member of the group, the chosen one included, and then sets it; a control with
// Gruppe < 0 just gets Value 1. Example: choosing opBelfr1(b+1) clears opRG1(b), opRG1(b+1) and
// opBelfr1(b).
void ErwDlgModell::waehlen(const QString& name, int index) {
    ErwSteuer& s = c(name, index);
    if (s.Gruppe >= 0)
        for (const auto& [n, i] : gruppen[size_t(s.Gruppe)])
            c(n, i).Value = 0;
    s.Value = 1;
}

// Only this control is cleared, so a group can be left with nothing selected.
void ErwDlgModell::abwaehlen(const QString& name, int index) {
    c(name, index).Value = 0;
}

// Only the name and index are recorded; the lookup makes sure the control exists first.
void ErwDlgModell::SetFocus(const QString& name, int index) {
    c(name, index); // a missing control fails here
    fokusName = name;
    fokusIndex = index;
}

// Five entries, so a position's list index runs from 0 to 4.
QStringList ErwPositionsTexte() {
    return {QStringLiteral("Position 1 - zuerst ausführen"),
            QStringLiteral("Position 2 - nach Magnetartikeln, Fahrstraßen oder Rückmeldungen"),
            QStringLiteral("Position 3 - nach eingestellter Wartezeit gemäß CV 5"),
            QStringLiteral("Position 4 - nach lokindividueller Wartezeit"),
            QStringLiteral("Position 5 - zuletzt ausführen")};
}

// Example: 7 gives "- 7 -".
QString ErwKategorieText(int n) {
    return QStringLiteral("- %1 -").arg(n);
}

namespace {
// Creates or reuses the control and returns it so that callers can also set Enabled or Visible.
ErwSteuer& knopf(ErwDlgModell& d, const QString& name, int index, const QString& caption,
                 const QString& tag = QString()) {
    ErwSteuer& s = d.neu(name, index);
    s.Caption = caption;
    s.Tag = tag;
    return s;
}

// A box starts showing "-", the form a box with number 0 shows.
ErwSteuer& textfeld(ErwDlgModell& d, const QString& name, int index, bool enabled = true) {
    ErwSteuer& s = d.neu(name, index);
    s.Text = QStringLiteral("-");
    s.Enabled = enabled;
    return s;
}

// Option buttons `name`(basis + schritt·k) with the captions and Tags given,
// one exclusive group.
void optionen(ErwDlgModell& d, const QString& name, int basis, const QStringList& captions,
              const QStringList& tags, int schritt = 1) {
    // Each call makes one new exclusive group at indexes basis + schritt·k. tags.value(k) also
    // copes with a shorter tag list, as when opSchalt1 of the double-sensor dialog gets none.
    const int g = d.neueGruppe();
    for (int k = 0; k < captions.size(); ++k) {
        knopf(d, name, basis + schritt * k, captions[k], tags.value(k));
        d.inGruppe(g, name, basis + schritt * k);
    }
}

// The first tab starts selected and every tab enabled.
void tabstreifen(ErwDlgModell& d, const QString& name, int index, const QStringList& tabs) {
    ErwSteuer& s = d.neu(name, index);
    s.List = tabs;
    s.Tab = 0;
    s.TabEnabled.assign(size_t(tabs.size()), true);
}

// Example: 3 gives "1", "2", "3".
QStringList nummern(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QString::number(i);
    return l;
}

// The controls both dialogs share on every action page p, and those of the
// three groups' slots; `doppel` adds the direction and moment options and
// the position list of the double-sensor dialog.
void aktionsseiten(ErwDlgModell& d, bool doppel) {
    const QString lok = QStringLiteral("Lok:");
    for (int p = 0; p < 30; ++p) {
        knopf(d, QStringLiteral("Check1"), p, QStringLiteral("Aktionsspeicher verwenden"));
        d.neu(QStringLiteral("Frame16"), p).Visible = false;
        // Page p owns Option1(6p)..(6p+5), with Tags 20000..20004 and 9999; for example page 2's
        // "Lok:" option is Option1(17).
        optionen(d, QStringLiteral("Option1"), 6 * p,
                 {doppel ? QStringLiteral("Alle Lokomotiven") : QStringLiteral("alle Lokomotiven"),
                  QStringLiteral("Zugkategorie 1"), QStringLiteral("Zugkategorie 2"),
                  QStringLiteral("Zugkategorie 3"), QStringLiteral("Zugkategorie 4"), lok},
                 {QStringLiteral("20000"), QStringLiteral("20001"), QStringLiteral("20002"),
                  QStringLiteral("20003"), QStringLiteral("20004"), QStringLiteral("9999")});
        // Indexes 2..4 are page 0's Option1: the double-sensor dialog hides categories 2 to 4
        // there, leaving "all", category 1 and "Lok:".
        if (doppel && p == 0)
            for (int k = 2; k <= 4; ++k)
                d.c(QStringLiteral("Option1"), k).Visible = false;
        textfeld(d, QStringLiteral("Text1"), p);
        ErwSteuer& kat = d.neu(QStringLiteral("cmbKat"), p);
        kat.Left = 3600;
        // Only the sensor dialog gets its 15 category entries here, with "- 15 -" shown; the
        // double-sensor dialog's lists stay empty until activation refills them.
        if (!doppel) {
            for (int n = 1; n <= 15; ++n)
                kat.List << ErwKategorieText(n);
            kat.Text = ErwKategorieText(15);
        }
        if (doppel) {
            // Their Tags (0, 2, 3 and 0, 4) are the option-word bits that ErwRichtungMomentWaehlen
            // reads back.
            optionen(d, QStringLiteral("Option4"), 3 * p,
                     {QStringLiteral("Aktion ist Fahrtrichtungsunabhängig"),
                      QStringLiteral("ausführen bei Fahrt von S1 nach S2"),
                      QStringLiteral("ausführen bei Fahrt von S2 nach S1")},
                     {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")});
            optionen(d, QStringLiteral("Option5"), 2 * p,
                     {QStringLiteral("bei der Ankunft im Block"), QStringLiteral("beim Losfahren am Signal")},
                     {QStringLiteral("0"), QStringLiteral("4")});
        }
    }
    for (int t = 0; t < 10; ++t) {
        // Special functions.
        for (int k = 0; k <= 12; ++k)
            knopf(d, QStringLiteral("Check3"), 13 * t + k, QStringLiteral("f%1").arg(k),
                  QString::number(1 << k));
        optionen(d, QStringLiteral("Option3"), 3 * t,
                 {QStringLiteral("Sonderfunktion einschalten"), QStringLiteral("Sonderfunktion ausschalten"),
                  QStringLiteral("Sonderfunktion umschalten")},
                 {QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("16")});
        knopf(d, QStringLiteral("Check2"), t, QStringLiteral("Sonderfunktion zeitgesteuert schalten"),
              QStringLiteral("32"));
        textfeld(d, QStringLiteral("Text4"), t);
        if (doppel) {
            ErwSteuer& pos = d.neu(QStringLiteral("cmbPosition"), t);
            pos.Visible = false;
            knopf(d, QStringLiteral("cmdErklaerung"), t, QStringLiteral("Erklärung")).Visible = false;
        }
        // Speed.
        optionen(d, QStringLiteral("Option6"), 3 * t,
                 {QStringLiteral("Geschwindigkeitsangabe in Fahrstufen von 0-127"),
                  QStringLiteral("Geschwindigkeitsänderung in Prozent"),
                  QStringLiteral("Geschwindigkeitsangabe in Km/h")},
                 {QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("16")});
        // One Text3 per slot, at 3t+2, the index of the slot's third speed-unit option.
        textfeld(d, QStringLiteral("Text3"), 3 * t + 2);
        // Accessories, feedbacks and command-station routes.
        const int b = 900 + 10 * t;
        optionen(d, QStringLiteral("opSchalt1"), b,
                 {QStringLiteral("Magnetartikel"), QStringLiteral("Rückmeldung"),
                  QStringLiteral("Velunor Fahrstraße")},
                 doppel ? QStringList{}
                        : QStringList{QStringLiteral("M"), QStringLiteral("R"), QStringLiteral("F")});
        // The four state options are one group: a command has one state.
        const int zustand = d.neueGruppe();
        // The four state options, the three boxes and the labels all start disabled.
        knopf(d, QStringLiteral("opRG1"), b, QStringLiteral("rot"), QStringLiteral("0")).Enabled = false;
        knopf(d, QStringLiteral("opRG1"), b + 1, QStringLiteral("grün"), QStringLiteral("1")).Enabled = false;
        knopf(d, QStringLiteral("opBelfr1"), b, QStringLiteral("belegt"), QStringLiteral("3")).Enabled =
            false;
        knopf(d, QStringLiteral("opBelfr1"), b + 1, QStringLiteral("frei"), QStringLiteral("2")).Enabled =
            false;
        d.inGruppe(zustand, QStringLiteral("opRG1"), b);
        d.inGruppe(zustand, QStringLiteral("opRG1"), b + 1);
        d.inGruppe(zustand, QStringLiteral("opBelfr1"), b);
        d.inGruppe(zustand, QStringLiteral("opBelfr1"), b + 1);
        textfeld(d, QStringLiteral("Text2"), b, false);
        textfeld(d, QStringLiteral("txtGruppe"), b, false);
        textfeld(d, QStringLiteral("txtStr"), b, false);
        knopf(d, QStringLiteral("Label6"), b, QStringLiteral("Adresse:")).Enabled = false;
        knopf(d, QStringLiteral("Label7"), b, QStringLiteral("Gruppe 1 bis 3:")).Enabled = false;
        knopf(d, QStringLiteral("Label8"), b, QStringLiteral("Fahrstraße 1 bis 16:")).Enabled = false;
    }
}
} // namespace

// The double-sensor dialog: four main tabs, three strips of ten slots each and an eight-tab wait
// strip.
ErwDlgModell Zic_erwFkt_Modell() {
    ErwDlgModell d;
    d.Tag = ErwDlgTagDoppel;
    d.Caption = QStringLiteral("Erweiterte Funktion");
    tabstreifen(d, QStringLiteral("sstMain"), KeinIndex,
                {QStringLiteral("Sonderfunktion"), QStringLiteral("Geschwindigkeit"),
                 QStringLiteral("Magnetartikel u. Rückmeldungen"), QStringLiteral("Wartezeiten")});
    tabstreifen(d, QStringLiteral("sstSonder"), KeinIndex, nummern(10));
    tabstreifen(d, QStringLiteral("sstGesch"), KeinIndex, nummern(10));
    tabstreifen(d, QStringLiteral("sstMagnet"), KeinIndex, nummern(10));
    tabstreifen(d, QStringLiteral("sstWarte"), KeinIndex, nummern(8));
    aktionsseiten(d, true);
    // Wait slot t uses several index ranges: i = 110+t for the check box and "Lok:" option,
    // i+1000j for category j (Tag 20000+j), i+5000 for "all", 120+t for the wait box and label,
    // and cmbKat(30+t). Example: t = 2 puts "Zugkategorie 3" at optWartezeit(3112).
    for (int t = 0; t < 8; ++t) {
        const int i = 110 + t;
        knopf(d, QStringLiteral("chkWartezeit"), i, QStringLiteral("Aktionsspeicher verwenden"));
        d.neu(QStringLiteral("Frame16"), i).Visible = false;
        const int g = d.neueGruppe();
        knopf(d, QStringLiteral("optWartezeit"), i + 5000, QStringLiteral("Alle Lokomotiven"),
              QStringLiteral("20000"));
        for (int j = 1; j <= 4; ++j)
            knopf(d, QStringLiteral("optWartezeit"), i + 1000 * j, QStringLiteral("Zugkategorie %1").arg(j),
                  QString::number(20000 + j));
        knopf(d, QStringLiteral("optWartezeit"), i, QStringLiteral("Lok:"));
        // The group is formed only after all six options exist, because inGruppe looks each one
        // up.
        for (int j = 0; j <= 5; ++j)
            d.inGruppe(g, QStringLiteral("optWartezeit"), i + 1000 * j);
        textfeld(d, QStringLiteral("txtWarteadr"), i);
        d.neu(QStringLiteral("cmbKat"), 30 + t).Left = 3600;
        textfeld(d, QStringLiteral("txtWartezeit"), 120 + t);
        knopf(d, QStringLiteral("Label9"), 120 + t,
              QStringLiteral("Wartezeit des Zuges nachdem das Ausfahrtssignal grün wird.(max 255)"));
    }
    // The options start unselected (loading); the position lists get their texts.
    for (int t = 0; t < 10; ++t)
        d.c(QStringLiteral("cmbPosition"), t).List = ErwPositionsTexte();
    knopf(d, QStringLiteral("cmdPrio"), KeinIndex, QStringLiteral("Prioritäten"));
    knopf(d, QStringLiteral("Optionen_But"), KeinIndex, QStringLiteral("Optionen"));
    knopf(d, QStringLiteral("cmdAbbruch"), KeinIndex, QStringLiteral("&Abbrechen"));
    knopf(d, QStringLiteral("cmdOK"), KeinIndex, QStringLiteral("&Ok"));
    return d;
}

// The sensor dialog: no caption is set here and it has no wait tab.
ErwDlgModell Zic_erwFktSensor_Modell() {
    ErwDlgModell d;
    d.Tag = ErwDlgTagEinzel;
    tabstreifen(d, QStringLiteral("sstSensor"), KeinIndex,
                {QStringLiteral("Sensor 1"), QStringLiteral("Sensor 2")});
    // sstSoGeMa is indexed by sensor s and sstFunktion by 3s+g, the indexes schreibeSensorADR
    // reads.
    for (int s = 0; s < 2; ++s) {
        tabstreifen(d, QStringLiteral("sstSoGeMa"), s,
                    {QStringLiteral("Sonderfunktion"), QStringLiteral("Geschwindigkeit"),
                     QStringLiteral("Magnetartikel und Rückmeldungen")});
        for (int g = 0; g < 3; ++g)
            tabstreifen(d, QStringLiteral("sstFunktion"), 3 * s + g, nummern(5));
    }
    aktionsseiten(d, false);
    knopf(d, QStringLiteral("cmdWeiter"), KeinIndex, QStringLiteral("&Ok"));
    knopf(d, QStringLiteral("cmdZurueck"), KeinIndex, QStringLiteral("&Abbrechen"));
    knopf(d, QStringLiteral("Optionen_But"), KeinIndex, QStringLiteral("Optionen"));
    knopf(d, QStringLiteral("cmdPrio"), KeinIndex, QStringLiteral("Prioritäten"));
    return d;
}
