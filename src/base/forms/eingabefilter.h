#pragma once
// What a text box takes, whatever way the text arrives: typed, pasted (keys,
// context menu, middle click), dropped or composed by an input method. The
// box's key filter judges every character that comes in, as one rule; text
// with a character it refuses is not taken at all and the box keeps what it
// showed. No box takes a line break, tab or other control character, nor one
// that Windows-1252, the files' character set, cannot hold. Editing (Delete,
// Backspace, moving, selecting, undo, redo) is never a character and always
// works; an undo or redo that would leave a text the rule refuses leaves the
// box as it was. Text the program itself puts into the box is shown as it is.

#include <QString>

#include <functional>

class QLineEdit;

// A key filter of the program: the character code to let pass, 0 to drop it
// (as `Nur_Ziffern` answers).
using Zeichenfilter = std::function<int(int)>;

// Gives `feld` its rule: every character that arrives must pass `filter`
// (control characters and those outside Windows-1252 never do); the whole
// text must match `muster` when one is given; and it must fit the box's
// length limit, so that a longer text is refused instead of cut (the limit
// moves from the box into the rule). Replaces any validator the box had.
void Eingabefilter(QLineEdit* feld, Zeichenfilter filter, const QString& muster = {});
