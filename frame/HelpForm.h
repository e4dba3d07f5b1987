#pragma once
// The program's own help: one page per help topic, kept in the program's resources
// (:/help/<topic>.html, the contents :/help/index.html), shown in a help window beside the
// windows. F1 in any window opens the page of the active window's topic (HelpContextId).
#include "platform/ui/Form.h"

class QTextBrowser;

class THelpForm : public ui::TForm {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* owner = nullptr);
    ~THelpForm() override;

    QTextBrowser* HelpBrowser;
    // The topic shown; a topic without a page shows the contents.
    void ShowTopic(int topic);
    int Topic() const { return topic; }

private:
    int topic = 0;
};

// The page of a topic; the contents for a topic without one.
QString HelpPageOf(int topic);
// Shows the help window at `topic`: the open one, or a new one beside the active window (over a
// modal window, owned by it so it can be used).
void ShowHelpTopic(int topic);
// The help window now open, or null.
THelpForm* OpenHelpWindow();
// Makes F1 open the help in every window of the program.
void InstallHelpKey();
