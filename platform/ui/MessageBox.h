#pragma once
// The one place message boxes are raised. Tests install a MessageHook that answers
// every box and records what was shown; no test ever waits on a real modal loop.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

enum class MsgIcon { Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
// Values of the old platform's modal results.
enum class MsgResult { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageRecord {
    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
};

// Shows a modal, topmost box centred on `owner` (or the active window) and returns the answer.
MsgResult showMessage(QWidget* owner, const MessageRecord& box);

// Answers boxes in place of the operator while installed.
using MessageHook = std::function<MsgResult(const MessageRecord&)>;
void setMessageHook(MessageHook hook);
bool hasMessageHook();

} // namespace ui
