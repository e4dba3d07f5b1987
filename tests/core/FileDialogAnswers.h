#pragma once
// Answers file and folder dialogs in place of the operator and records what was asked.
#include "core/FileDialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

class FileDialogAnswers {
public:
    FileDialogAnswers() {
        setFileDialogHook([this](const FileDialogRequest& r) {
            asked.push_back(r);
            if (queue.empty()) return QString();
            const QString answer = queue.front();
            queue.pop_front();
            return answer;
        });
    }
    ~FileDialogAnswers() { setFileDialogHook({}); }
    // Queues the path chosen by the next dialog; an empty text cancels it. Unqueued dialogs cancel.
    void answer(const QString& path) { queue.push_back(path); }
    std::vector<FileDialogRequest> asked;

private:
    std::deque<QString> queue;
};
