/*
 * Keeps one log of the boxes and guarded exceptions of the running test, and answers the boxes.
 * The installed hooks lead to MessageLog: show() records a box, copies it to every living
 * MessageAnswers and lets the newest one answer, while watch() notes an exception and links it to
 * the boxes its handling shows. Reading boxes through MessageAnswers marks them declared in the
 * log, and check() reports what is left and empties it for the next test.
 */
#include "tests/support/MessageAnswers.h"

#include "platform/system/Paths.h"
#include "platform/ui/Guard.h"
#include "tests/support/DrawnMessageBox.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

struct MessageLog {
    struct Box {
        ui::MessageRecord record;
        bool declared = false;
        int cause = -1; // the exception whose handling showed it
    };
    struct Exception {
        QString what;
        bool expected = false;
    };
    std::vector<Box> boxes;
    std::vector<Exception> exceptions;
    QStringList expectedExceptions;
    // Index of the exception being handled now, or -1; show() stores it as the cause of each new
    // box.
    int handling = -1;
    std::vector<MessageAnswers*> answering;

    static MessageLog& get() {
        static MessageLog log;
        return log;
    }

    // Declaring a box also excuses the exception behind it: a box with cause 0 marks exceptions[0]
    // as expected.
    void declare(size_t i) {
        Box& b = boxes.at(i);
        b.declared = true;
        if (b.cause >= 0) exceptions.at(b.cause).expected = true;
    }

    ui::MsgResult show(const ui::MessageRecord& box) {
        // The index is taken before the push and stays valid until check() clears the log, since
        // boxes are only appended.
        const size_t id = boxes.size();
        boxes.push_back({box, false, handling});
        // Every box is drawn as the operator would see it: nothing of its text may be cut.
        const QStringList problems = DrawMessageBox(box).problems;
        if (!problems.isEmpty())
            ADD_FAILURE() << "message box that does not show its text: " << box.text.toStdString() << '\n'
                          << problems.join(QLatin1Char('\n')).toStdString();
        for (MessageAnswers* a : answering) {
            a->boxes.push_back(box);
            a->logged.push_back(id);
        }
        if (!answering.empty()) return answering.back()->answerBox(box);
        // With nobody to answer, the refusing choice is taken, so that no question is agreed to by
        // accident.
        switch (box.buttons) {
        case ui::MsgButtons::Ok:
            return ui::MsgResult::Ok;
        case ui::MsgButtons::YesNo:
            return ui::MsgResult::No;
        default:
            return ui::MsgResult::Cancel;
        }
    }

    void watch(const std::exception& e, const std::function<void()>& handle) {
        // Handling can nest, so the outer index is put back afterwards and later boxes are again
        // linked to the outer exception.
        const int outer = handling;
        handling = int(exceptions.size());
        exceptions.push_back({QString::fromUtf8(e.what()), false});
        handle();
        handling = outer;
    }

    void check() {
        std::string all;
        for (const Box& b : boxes)
            all += std::string(b.declared ? "  declared: " : "  NOT DECLARED: ") +
                   b.record.text.toStdString() + '\n';
        for (const Box& b : boxes)
            if (!b.declared)
                ADD_FAILURE() << "message box the test did not declare: [" << b.record.caption.toStdString()
                              << "] " << b.record.text.toStdString() << "\nboxes shown in this test:\n"
                              << all;
        // The expected texts are compared only now, which is why they may be named after the
        // exception has happened.
        for (const Exception& e : exceptions) {
            bool expected = e.expected;
            for (const QString& text : expectedExceptions)
                expected = expected || e.what.contains(text);
            if (!expected)
                ADD_FAILURE() << "exception reached the guard unexpected: " << e.what.toStdString();
        }
        boxes.clear();
        exceptions.clear();
        expectedExceptions.clear();
        handling = -1;
        // The objects' indexes point into the log just emptied, so they have to go with it.
        for (MessageAnswers* a : answering) {
            a->boxes.clear();
            a->logged.clear();
        }
    }
};

MessageAnswers::MessageAnswers() {
    MessageLog::get().answering.push_back(this);
}

MessageAnswers::~MessageAnswers() {
    auto& answering = MessageLog::get().answering;
    // Removes this object wherever it stands, as the objects need not end in reverse order.
    answering.erase(std::remove(answering.begin(), answering.end(), this), answering.end());
}

// With Yes queued, an OK box gets Ok and leaves the queue alone, the next question gets Yes and
// the one after it `fallback`.
ui::MsgResult MessageAnswers::answerBox(const ui::MessageRecord& box) {
    if (whileShown) whileShown();
    // A box with only OK has nothing to answer: queued answers wait for the questions.
    if (box.buttons == ui::MsgButtons::Ok) return ui::MsgResult::Ok;
    if (!queue.empty()) {
        const ui::MsgResult r = queue.front();
        queue.pop_front();
        return r;
    }
    return fallback;
}

// Const for this object, yet it changes the shared log: merely reading the boxes declares them.
void MessageAnswers::declareAll() const {
    for (size_t i : logged)
        MessageLog::get().declare(i);
}

const std::vector<ui::MessageRecord>& MessageAnswers::shown() const {
    declareAll();
    return boxes;
}

QStringList MessageAnswers::texts() const {
    declareAll();
    QStringList out;
    for (const auto& b : boxes)
        out << b.text;
    return out;
}

// Earlier boxes stay undeclared. With no box shown it returns an empty string and declares
// nothing.
QString MessageAnswers::last() const {
    if (boxes.empty()) return QString();
    MessageLog::get().declare(logged.back());
    return boxes.back().text;
}

void MessageAnswers::clear() {
    boxes.clear();
    logged.clear();
}

// Looks through the whole log, so it also covers boxes shown before this object was made or
// dropped by clear(). They are declared even when the texts differ, so check() does not report
// them again.
void MessageAnswers::expect(const QStringList& texts) {
    MessageLog& log = MessageLog::get();
    QStringList seen;
    for (size_t i = 0; i < log.boxes.size(); ++i) {
        if (log.boxes[i].declared) continue;
        seen << log.boxes[i].record.text;
        log.declare(i);
    }
    EXPECT_TRUE(seen == texts) << "message boxes shown since the last declaration:\n"
                               << seen.join(QLatin1Char('\n')).toStdString() << "\ndeclared:\n"
                               << texts.join(QLatin1Char('\n')).toStdString();
}

void MessageAnswers::expectException(const QString& text) {
    MessageLog::get().expectedExceptions << text;
}

void InstallMessageLog() {
    ui::setMessageHook([](const ui::MessageRecord& box) { return MessageLog::get().show(box); });
    ui::setExceptionWatch([](const std::exception& e, const std::function<void()>& handle) {
        MessageLog::get().watch(e, handle);
    });
}

void CheckMessageLog() {
    MessageLog::get().check();
}

bool IsSavedReportMessage(const QString& text) {
    const QString folder = QDir::toNativeSeparators(sys::baseDirectory() + QStringLiteral("/Print/"));
    // The folder is escaped because a path may hold characters special to a pattern. A name such
    // as Title_12345678-123456(2).pdf matches, one in a subfolder does not.
    return QRegularExpression(QStringLiteral("^报表已保存为 ") + QRegularExpression::escape(folder) +
                              QStringLiteral("[^/]+_\\d{8}-\\d{6}(\\(\\d+\\))?\\.pdf$"))
        .match(text)
        .hasMatch();
}
