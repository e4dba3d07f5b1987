#pragma once
// Answers message boxes in place of the operator and records what was shown.
// Questions take the queued answers in order, then `fallback` (No); boxes with only OK are
// answered OK without taking one.
//
// Every test declares the boxes it sees: reading `shown()` or `texts()` declares every box shown
// so far, `last()` the last one, `expect()` every box not declared yet. A box shown
// and never declared fails the test when it ends, and so does an exception that reaches the guard
// unless a box it caused was declared or `expectException()` names it (TestMain installs the
// check for every test; a box shown with no MessageAnswers alive is answered No or Cancel). Every
// box is also drawn, and one that does not show its whole text fails the test.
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
    MessageAnswers(const MessageAnswers&) = delete;
    MessageAnswers& operator=(const MessageAnswers&) = delete;

    // Queues answers for the next boxes, in order.
    void answer(ui::MsgResult r) { queue.push_back(r); }
    // The boxes shown since this object was made or last cleared.
    const std::vector<ui::MessageRecord>& shown() const;
    QStringList texts() const;
    QString last() const;
    // Forgets the boxes shown so far; those not declared still fail the test.
    void clear();
    // The boxes shown and not yet declared are exactly `texts`, in order; declares them.
    void expect(const QStringList& texts);
    // An exception whose message contains `text` may reach the guard (before or after this call).
    void expectException(const QString& text);
    ui::MsgResult fallback = ui::MsgResult::No;
    // Runs while a box is shown, before it is answered (a box taking the focus, say).
    std::function<void()> whileShown;

private:
    friend struct MessageLog;
    ui::MsgResult answerBox(const ui::MessageRecord& box);
    void declareAll() const;

    std::deque<ui::MsgResult> queue;
    std::vector<ui::MessageRecord> boxes;
    std::vector<size_t> logged; // each box's place in the test's log
};

// Records every box and every exception that reaches the guard (once, in main).
void InstallMessageLog();
// Fails the running test on what it did not declare, then forgets the test's boxes.
void CheckMessageLog();
