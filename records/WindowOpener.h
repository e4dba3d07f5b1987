#pragma once
// Windows that a button of a lower folder opens in a folder above it. The lower folder declares a
// typed opener (an inline TWindowOpener<its request>); the folder that owns the window installs it
// in its registration function, which the program's top calls at start-up. An opener that was not
// installed says "该窗口在本程序中不可用" and opens nothing.
#include "base/XBChild.h"

#include <QString>
#include <functional>

class QWidget;
class TDataSet;
class TXBChild;

void ShowWindowNotAvailable();

template <class Request> class TWindowOpener {
public:
    using Function = std::function<void(const Request&)>;
    void Install(Function open) { open_ = std::move(open); }
    bool Installed() const { return static_cast<bool>(open_); }
    void operator()(const Request& request) const {
        if (open_)
            open_(request);
        else
            ShowWindowNotAvailable();
    }

private:
    Function open_;
};

// The steps of every related-records button before its window opens: on an empty `rows` the
// `emptyText` (nothing is said when it is empty); without the browse right of `program` (read
// through `child` for the "售后服务管理" module) its refusal; otherwise `open` runs with those
// rights while `button` is disabled.
struct TLinkedListSteps {
    const TDataSet* Rows = nullptr;
    QString EmptyText;
    QString Program;
    TXBChild* Child = nullptr;
    QWidget* Button = nullptr;
};
void OpenLinkedList(const TLinkedListSteps& steps, const std::function<void(const TRightsData&)>& open);
