#pragma once
// Base of every window: a top-level QWidget with a modal result. A window opened modally from
// another, or one with an owner, is shown as a transient window of that window (the opener first),
// so the window manager keeps it above it, in its layer (X11 window managers honour the transient
// parent of dialog-type windows only, so such a window is given that type, keeping its own
// title-bar buttons). Showing places it as ShowPlacement (WindowPlacement.h) says: never moved,
// centred on its owner's window, else on that window; otherwise its frame kept on the screen.
// showModal() runs a local loop until setModalResult() gives a non-zero result or the window
// closes; a modal window the window manager minimises is brought back at once. Tests replace the
// loop with a script (setModalScript) that drives the window instead.
// A window's title-bar buttons are those its class declares (setTitleButtons); without a
// declaration a plain window has all three and a dialog a close button.
#include "platform/ui/TitleButtons.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace ui {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TForm() override;

    int modalResult() const { return result; }
    // Sets the result; a non-zero result ends a running showModal() and hides the window.
    void setModalResult(int r);
    bool isModal() const { return modal; }
    // Shows the window modally and returns its modal result (mrCancel when simply closed).
    int showModal();
    // Moves the focus to the next (or previous) control in tab order; false when none takes it.
    bool selectNext(bool forward = true) { return focusNextPrevChild(forward); }
    // Emits destroying() once. A C++ destructor takes the derived parts away before ~TForm runs,
    // so a window whose datasets or controls call back into it (handlers capturing it) calls
    // this first in its own destructor: closing them then runs those handlers on the whole
    // window. ~TForm calls it for the other windows.
    void BeforeDestruction();

    void setVisible(bool visible) override;

    // The buttons the window's title bar offers, asked for from the next showing on (a window of
    // a fixed size never offers maximise).
    void setTitleButtons(TitleButtons declared);
    TitleButtons titleButtons() const { return buttons; }

signals:
    // At the start of the destruction (BeforeDestruction), while the window and its child
    // objects still exist.
    void destroying();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The window this one stands above: the one it was opened from, else its owner's.
    QWidget* standsOver() const;
    // Sets the window flags of the declared title-bar buttons.
    void applyTitleButtons();
    // Shows again a modal window (and the window it stands over) that was minimised.
    void bringBackMinimised();

    int result = mrNone;
    bool shownBefore = false;
    QPointer<QWidget> openedFrom;
    bool modal = false;
    bool destructionBegun = false;
    QEventLoop* loop = nullptr;
    // By the type the window was made with, until its class declares them.
    TitleButtons buttons;
};

// A modal window the window manager minimised is restored, raised and activated at once, with
// the window it stands over restored first when that was minimised too: the program waits on it,
// and no task bar would bring it back. TForm does it for itself; a Qt dialog (a message box, a
// file dialog) is watched through this, standing over its owner.
// Like every modal window of the program it also stands above the program's stay-on-top windows
// (the incoming-call window, a print preview) while one is shown.
void KeepModalWindowInSight(QWidget* dialog);
void BringBackMinimised(QWidget* window, QWidget* over);

// Tests: the next showModal() calls of any window run these scripts in order, in place of
// the operator. A script receives the window after it is shown, may drive it with events and
// returns the modal result (or sets one itself and returns -1).
using ModalScript = std::function<int(TForm*)>;
void pushModalScript(ModalScript script);
void clearModalScripts();
int pendingModalScripts();
// Tests: while set, a showModal() with no script queued runs this one.
void setModalScriptFallback(ModalScript script);

} // namespace ui
