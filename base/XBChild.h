#pragma once
// The component that every own window carries once (`XBChild`). It gives the window its frame
// behaviour: Enter and the arrow keys move the focus, the controls get the program's colours
// and font, the window is placed over the main window, the main-window controller hears when
// the window is shown, minimised or closed (registered messages, posted), closing is refused
// while a record is being edited, and the user's rights for one program are loaded and stored.
#include "core/QueryDescriptors.h"

#include <QColor>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QString>

class QCloseEvent;
class QKeyEvent;
namespace ui {
class TForm;
}

// The rights of one user for one program; Loaded: a rights row was found.
struct TRightsData {
    bool AddRight = false;
    bool EditRight = false;
    bool DeleteRight = false;
    bool BrowseRight = false;
    bool PrintRight = false;
    bool VerifyRight = false;
    bool CurrencyRight = false;
    bool Loaded = false;
};

enum TMoveOption { moEnter = 1, moUpDn = 2 };
using TMoveOptions = int;

class TXBChild : public QObject {
    Q_OBJECT
public:
    // Throws Exception "TXBChild控件只能有一个" when the window has one already.
    explicit TXBChild(ui::TForm* owner);
    ~TXBChild() override;

    // The component of `window`, or null.
    static TXBChild* Of(const QWidget* window);
    // The component whose window has the handle, or null (the window is gone).
    static TXBChild* FindByHandle(qintptr handle);

    bool EnterMove = true;
    TMoveOptions Options = moEnter | moUpDn;
    // Own edits in which Enter and Down leave the focus where it is (Enter still runs OnSelect).
    QList<const QWidget*> KeepFocusIn;
    bool EditNoBeep = true;
    // When false, XBChildShow makes the window it shows stay on top.
    bool NotTopShow = false;
    // When true, minimising the window shows the main window's tool bars again.
    bool MainMenuChange = false;
    QString DataBaseName;
    QColor Color;
    QColor EditColor;
    QColor ColorOnFocus;
    QColor LabelColor;
    QString Language = QStringLiteral("GB");
    TSqlType SqlType = urStandard;
    // Non-zero: restoring the window puts its top there.
    int RestoreTop = 0;

    ui::TForm* Form() const { return form; }
    // The key of the window's open-window record: -1 before XBChildSetup and after the close
    // message was posted.
    qintptr FormHandle() const { return formHandle; }
    int ShowMode() const { return showMode; }
    bool Minimized() const { return minimized; }

    // Takes over the window's events, registers the messages and applies the look.
    void XBChildSetup();
    // Shows the window over the main window and returns its handle.
    qintptr XBChildShow(int mode);
    // Colours, fonts and database name of the window's components.
    void XBChildApplyLook();

    void XBChildLoadRights(const QString& groupName, const QString& programName, TRightsData& rights,
                           const QString& userId);
    // The stored text of right `index` (0 to 6), "否" when there is none.
    void XBChildReadRight(const QString& userId, int composeId, QString& value, int index, int programId);
    // Stores one right, adding the rights row when there is none; false when nothing was stored.
    bool XBChildSaveRight(const QString& userId, int composeId, const QString& value, int index,
                          int programId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyDown(QWidget* focused, QKeyEvent* e);
    bool closeQuery(QCloseEvent* e);
    void windowStateChanged(Qt::WindowStates before, Qt::WindowStates now);
    void windowDestroying();
    void post(QEvent::Type message);
    template <class Control> void colorByTag(Control* c, int tag) const;

    ui::TForm* form;
    qintptr id = -1;
    qintptr formHandle = -1;
    int showMode = 0;
    bool minimized = false;
    bool firstShowDone = false;
    // The key press handled last, until its release.
    const QEvent* pressHandled = nullptr;
    QEvent::Type hideMessage = QEvent::None;
    QEvent::Type showMessage = QEvent::None;
    QEvent::Type closeMessage = QEvent::None;
};
