#pragma once
// Input kinds of the own edit controls and the typed-key filter they share.
#include <QChar>
#include <QString>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

// Stored as one byte, in this order.
enum TEditTypes : quint8 { etString, etInteger, etFloat, etDate, etTime, etPhone };

// Handler bound by window descriptions; sets Value to report that it handled the key.
using TSelectEvent = std::function<void(bool& Value)>;

// The character code a refused key becomes: a control character no edit inserts.
constexpr char16_t RefusedKey = 15;

// Filters one typed character by the input kind. `text` is the control's whole text,
// `selectionFromStart` whether a selection of one or more characters starts at its first
// character. May raise `maxLength` (GBK bytes, 0 = no limit) as the integer kind does.
// Returns the character to hand on: unchanged, the decimal separator, or RefusedKey.
QChar filterEditKey(QChar key, TEditTypes type, const QString& text, bool selectionFromStart, int& maxLength);

// The MaxLength rules of focus entry: a decimal field without a limit gets 16, a date field 10.
void applyFocusMaxLength(TEditTypes type, int& maxLength);

// A time box's text in its "HH:MM" form: "1630", "930", "9:30" and "16:30" are read as hours
// and minutes; a text that is no time of day stays as typed.
QString TimeBoxText(const QString& text);

// The character a key event types, as the old platform's key press saw it: Backspace 8,
// Enter 13, Escape 27, or the printable text. False for keys that type nothing and for
// shortcuts (Ctrl, Alt or Meta held), which the edits handle as commands.
bool typedCharacter(const QKeyEvent* e, QChar& ch);

// Text typed as a whole (the input method's commit): each character goes through `perKey`
// (the filter and the key event), characters outside the BMP as U+FFFD; what comes back
// printable is kept. Returns the accepted text.
QString filterTypedText(const QString& typed, const std::function<QChar(QChar)>& perKey);

// The part of `insert` that fits in `maxLength` GBK bytes (0 = no limit) when it replaces the
// selection [selStart, selStart + selLength) of `text`; whole characters only.
QString fitInsertion(const QString& text, int selStart, int selLength, const QString& insert, int maxLength);

// Inserts `s` at the edit's selection, cut to `maxLength`; beeps when nothing of it fits.
void insertFitting(QLineEdit* edit, const QString& s, int maxLength);

// Text from the input method as typed keys: each committed character through `perKey`, then
// (when `mayInsert` agrees) cut to `maxLength` at the edit's selection; `base` gets the event
// with the accepted text.
void filterInputMethod(QInputMethodEvent* e, QLineEdit* edit, int maxLength,
                       const std::function<QChar(QChar)>& perKey, const std::function<bool()>& mayInsert,
                       const std::function<void(QInputMethodEvent*)>& base);
