#pragma once
// The help topics of the program's windows. Activating a window makes its topic the program's
// help topic (HelpContextId), which F1 opens; a window without a topic leaves the one before.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace HelpTopics {
constexpr int MainWindow = 2;
constexpr int CodeTrees = 7;
constexpr int DeptsAndPassword = 11;
constexpr int DeleteData = 13;
constexpr int Lists = 19;
constexpr int Users = 27;
constexpr int Repair = 30;
constexpr int Statistics = 35;
constexpr int PopupLists = 40;
constexpr int FieldDesigner = 41;
constexpr int PrintChoice = 42;
constexpr int Backup = 43;
} // namespace HelpTopics

// Every topic a window of the program sets.
const QList<int>& UsedHelpTopics();

// Gives `window` the topic, in place of one it had.
void SetWindowHelpTopic(QWidget* window, int topic);

// While it lives, `window` (the main window, say, or none) and the program carry `topic`: the
// backup and restore run their questions and dialogs over the main window.
class TScopedHelpTopic {
public:
    TScopedHelpTopic(QWidget* window, int topic);
    ~TScopedHelpTopic();
    TScopedHelpTopic(const TScopedHelpTopic&) = delete;
    TScopedHelpTopic& operator=(const TScopedHelpTopic&) = delete;

private:
    QPointer<QWidget> window;
    int windowTopic = 0;
    int programTopic;
};
