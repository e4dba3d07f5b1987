#pragma once
// Answers message boxes in place of the operator and records what was shown.
// Questions take the queued answers in order, then `fallback` (No); boxes with only OK are
// answered OK without taking one. Every box is kept in `shown`.
#include "platform/ui/MessageBox.h"

#include <QStringList>
#include <deque>
#include <functional>

// The message of a report printed into a PDF for want of a printer: "报表已保存为 " and the file in
// the base directory's Print folder, named from the title and the time.
bool IsSavedReportMessage(const QString& text);

class MessageAnswers {
public:
    MessageAnswers();
    ~MessageAnswers();
    // Queues answers for the next boxes, in order.
    void answer(ui::MsgResult r) { queue.push_back(r); }
    const std::vector<ui::MessageRecord>& shown() const { return boxes; }
    QStringList texts() const;
    QString last() const { return boxes.empty() ? QString() : boxes.back().text; }
    void clear() { boxes.clear(); }
    ui::MsgResult fallback = ui::MsgResult::No;
    // Runs while a box is shown, before it is answered (a box taking the focus, say).
    std::function<void()> whileShown;

private:
    std::deque<ui::MsgResult> queue;
    std::vector<ui::MessageRecord> boxes;
};
