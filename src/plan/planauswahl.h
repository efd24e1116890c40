#pragma once
// The one plan-pick service: a dialog or the function assignment asks the
// user to click a cell of the plan. It takes one request at a time (a second
// one is refused while MausAuswLaeuft), shows the question-arrow pointer
// while it waits, and on every way out (answer taken, given up, a failure
// unwinding through it) withdraws the request and restores the pointer.
//
// Usage:
//   PlanAuswahl pick;
//   if (!pick.angenommen()) return;          // another pick is running
//   while (pick.warten()) { ...judge MausAuswX, MausAuswY...; pick.weiter(); }

class PlanAuswahl {
public:
    PlanAuswahl();
    ~PlanAuswahl();
    PlanAuswahl(const PlanAuswahl&) = delete;
    PlanAuswahl& operator=(const PlanAuswahl&) = delete;

    // False when another pick was running: this one never started.
    bool angenommen() const { return m_angenommen; }
    // Waits for a click on the plan. True with the cell in MausAuswX,
    // MausAuswY; false when the pick was given up meanwhile (by its window,
    // by Escape on the main window and Yes to the question, by a project
    // change or the program's end).
    bool warten();
    // The click was not taken: wait for the next one.
    void weiter();
    // The click was not taken: asks "Soll die Auswahl abgebrochen werden?".
    // True when the user gives the pick up; otherwise the pick goes on.
    bool abbrechenFragen();

private:
    bool m_angenommen = false;
};

// Gives up the pick that is waiting (its window was cancelled or closed):
// its warten() returns false. Does nothing when no pick waits.
void PlanAuswahl_aufgeben();
// True while a pick is running.
bool PlanAuswahl_laeuft();

// Escape on the main window: a pick of the plan that waits (also the module
// pick of "Modul einzeln") asks "Soll die Auswahl abgebrochen werden?"; Yes
// gives it up. Does nothing when no pick waits.
void PlanAuswahl_Escape();
// Whether an Escape came since the pick started, and taking it.
bool PlanAuswahl_EscapeDa();
bool PlanAuswahl_EscapeAbholen();
// The question of every pick: "Soll die Auswahl abgebrochen werden?".
// True for Yes.
bool PlanAuswahl_abbrechenFragen();
