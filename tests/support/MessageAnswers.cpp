#include "tests/support/MessageAnswers.h"

#include "platform/system/Paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

MessageAnswers::MessageAnswers() {
    ui::setMessageHook([this](const ui::MessageRecord& box) {
        boxes.push_back(box);
        if (whileShown) whileShown();
        // A box with only OK has nothing to answer: queued answers wait for the questions.
        if (box.buttons == ui::MsgButtons::Ok) return ui::MsgResult::Ok;
        if (!queue.empty()) {
            const ui::MsgResult r = queue.front();
            queue.pop_front();
            return r;
        }
        return fallback;
    });
}

MessageAnswers::~MessageAnswers() {
    ui::setMessageHook({});
}

QStringList MessageAnswers::texts() const {
    QStringList out;
    for (const auto& b : boxes)
        out << b.text;
    return out;
}

bool IsSavedReportMessage(const QString& text) {
    const QString folder = QDir::toNativeSeparators(sys::baseDirectory() + QStringLiteral("/Print/"));
    return QRegularExpression(QStringLiteral("^报表已保存为 ") + QRegularExpression::escape(folder) +
                              QStringLiteral("[^/]+_\\d{8}-\\d{6}(\\(\\d+\\))?\\.pdf$"))
        .match(text)
        .hasMatch();
}
