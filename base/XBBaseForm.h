#pragma once
// Root of the program's own windows: the child-window component (key movement, look, placement,
// close checks, rights), the input method of the controls, the user's rights for the window's
// program, the program's font, and the disabling of the main window's tagged menu items and tool
// buttons while a list window given them is open. Closing frees the window unless a descendant
// hides it instead.
//
// A descendant builds its controls in its constructor and extends the handlers below by
// overriding them and calling the base. The look and the input method are applied again at the
// first showing, so that they reach the descendant's controls too. Main thread only.
#include "base/XBChild.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QMenuBar;
class QToolBar;
class TXBDataSource;
class TXBFormButtons;
class TXBQuery;
class TXBSetForm;

class TXBBaseForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TXBBaseForm(QWidget* owner = nullptr);
    ~TXBBaseForm() override;

    TXBChild* XBChild;
    TXBSetForm* XBSetForm;
    // Program group and program of the window for the rights lookup; set before it is shown.
    QString ComposeName;
    QString ProgramName;
    // The logged-on user's rights for the program: a list window loads them, a record window
    // gets them from its caller.
    TRightsData Rights;
    // Set by the main window for its client, dispatch and call list windows: their tagged items
    // are disabled while the window is open.
    QPointer<QToolBar> ParentToolBar;
    QPointer<QMenuBar> ParentMainMenu;
    // The buttons' click handlers and function keys.
    TXBFormButtons* Buttons;

    // True once the window was closed.
    bool Closed() const { return closed; }

protected:
    // Runs once, at the first showing: the tagged items are disabled (when a menu is given) and
    // the font is set.
    virtual void FormShow();
    // Decides whether the window may close; the default allows it.
    virtual void FormCloseQuery(bool& canClose);
    // After a close was allowed.
    virtual void FormClose();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Closes the window; a modal one ends with `result`.
    void closeWithResult(int result);

private:
    bool fontSet = false;
    bool firstShowDone = false;
    bool closed = false;
    bool countedIn = false;
    int pendingResult = ui::mrNone;
};

// Gives a query the values of the logged-on user and the day that its defaults use: the
// year-month text "YYYYMM", the date text "YYYYMMDD", the user name, today, the focus colour,
// the dialect and the database name.
void XBBaseFormSetupQuery(TXBBaseForm* window, TXBQuery* query);
// Installs the data source's state hook, gives it the window's rights (add, edit, delete, print
// and audit) and the program's colours, and lets it update its buttons.
void XBBaseFormSetupDataSource(TXBBaseForm* window, TXBDataSource* dataSource);
// What the base and the pick windows share: the child-window component gets the database name,
// the language, the colours and the dialect of the program, then takes over the window's events.
void XBSetupChild(TXBChild* child);
void XBSetupQueryDefaults(TXBQuery* query, bool withDayAndDatabase);
void XBSetupDataSourceRights(TXBDataSource* dataSource, const TRightsData& rights);
