#pragma once
// The one place message boxes are raised. Tests install a MessageHook that answers
// every box and records what was shown; no test ever waits on a real modal loop.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

namespace ui {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
// Values of the old platform's modal results.
enum class MsgResult { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageRecord {
    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    // False: an ordinary transient of its owner, not kept above other windows.
    bool topmost = true;
};

// Shows a modal box (topmost unless the record says otherwise) centred on `owner` (or the active window) and
// returns the answer.
MsgResult showMessage(QWidget* owner, const MessageRecord& box);
// The box showMessage shows, not yet shown: wide enough for its caption in the title bar.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const MessageRecord& box);

// The width a window needs for `caption` in a window manager's title bar: the caption in a title
// font a quarter larger than the application's, beside the window icon and three buttons.
int TitleBarWidth(const QString& caption);

// Answers boxes in place of the operator while installed.
using MessageHook = std::function<MsgResult(const MessageRecord&)>;
void setMessageHook(MessageHook hook);
bool hasMessageHook();

} // namespace ui
