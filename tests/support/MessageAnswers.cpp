#include "tests/support/MessageAnswers.h"

#include <QStringList>

MessageAnswers::MessageAnswers() {
    ui::setMessageHook([this](const ui::MessageRecord& box) {
        boxes.push_back(box);
        if (!queue.empty()) {
            const ui::MsgResult r = queue.front();
            queue.pop_front();
            return r;
        }
        return box.buttons == ui::MsgButtons::Ok ? ui::MsgResult::Ok : fallback;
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
