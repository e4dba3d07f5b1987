#pragma once
// The closing buttons of the template dialogs: a button that closes its window with a result,
// and the OK and cancel pair (Enter presses OK, Escape cancel).
#include <QString>
#include <functional>

class QPushButton;
class QWidget;
namespace ui {
class TForm;
}

// A button at (left, top), 75 × 25, that closes `form` with `result` (no result: only clicks).
QPushButton* DialogButton(ui::TForm* form, const char* name, const QString& caption, int left, int top,
                          int result = 0);
// "确定" at (left, top) and "取消" beside it; OK is the default button, cancel the Escape one.
// Each runs its step first (under the exception guard); OK closes only when its step ended
// without an exception.
void OkCancelButtons(ui::TForm* form, int left, int top, QPushButton** ok = nullptr,
                     QPushButton** cancel = nullptr, std::function<void()> onOk = {},
                     std::function<void()> onCancel = {});
