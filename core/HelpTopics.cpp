/*
 * Keeps a topic number as a dynamic property on each window and copies it into HelpContextId when
 * the window is activated. SetWindowHelpTopic writes the property and hooks the window on first
 * use; TScopedHelpTopic sets a topic for a while and puts the old one back.
 */
#include "core/HelpTopics.h"

#include "core/Globals.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {
const char* const kTopic = "HelpTopic";

class THelpTopicFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched == parent())
            HelpContextId = watched->property(kTopic).toInt();
        return false;
    }
};
} // namespace

const QList<int>& UsedHelpTopics() {
    using namespace HelpTopics;
    static const QList<int> topics{MainWindow, CodeTrees,     DeptsAndPassword, DeleteData,
                                   Lists,      Users,         Repair,           Statistics,
                                   PopupLists, FieldDesigner, PrintChoice,      Backup};
    return topics;
}

void SetWindowHelpTopic(QWidget* window, int topic) {
    const bool hooked = window->property(kTopic).isValid();
    window->setProperty(kTopic, topic);
    // The filter is a child of the window and goes with it. One is enough, since it reads the
    // property anew at each activation.
    if (!hooked) window->installEventFilter(new THelpTopicFilter(window));
}

TScopedHelpTopic::TScopedHelpTopic(QWidget* w, int topic) : window(w), programTopic(HelpContextId) {
    if (window) {
        windowTopic = window->property(kTopic).toInt();
        SetWindowHelpTopic(window, topic);
    }
    // Set directly as well, since a window that is already active gets no activation event.
    HelpContextId = topic;
}

TScopedHelpTopic::~TScopedHelpTopic() {
    if (window) SetWindowHelpTopic(window, windowTopic);
    HelpContextId = programTopic;
}
