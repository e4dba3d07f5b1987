#pragma once
// The data source between a window's TXBQuery and its controls. While the dataset browses (or is
// closed) the input controls are read-only in the browse colour, grids and navigation enabled,
// save and cancel disabled; while a row is edited or inserted the input controls are writable in
// the edit colour, grids and navigation disabled, only save and cancel enabled. Buttons the user
// has no right to stay disabled. Typing never starts editing (automatic edit is off).
#include "platform/db/DataSource.h"

#include <QColor>
#include <QPointer>

class QAbstractButton;
class QWidget;

class TXBDataSource : public TDataSource {
    Q_OBJECT
public:
    // `owner`: the window whose controls are coloured and locked.
    explicit TXBDataSource(QObject* owner = nullptr);
    ~TXBDataSource() override;

    // Stored only: they take effect at the next state change or colouring.
    QColor BrowseColor;
    QColor EditColor;
    QColor ColorOnFocus;
    // Off: a state change only calls the window's handler.
    bool ActiveColor = false;

    bool RightAdd = true;
    bool RightEdit = true;
    bool RightPrint = true;
    bool RightCheck = true;
    bool RightDelete = true;

    // Tool buttons.
    QPointer<QAbstractButton> ButtonNew, ButtonAdd, ButtonEdit, ButtonPrint, ButtonCheck, ButtonDelete,
        ButtonCancel, ButtonSave, ButtonFind, ButtonOther, ButtonPrior, ButtonNext, ButtonFirst, ButtonLast;
    // Bitmap buttons.
    QPointer<QAbstractButton> Button_Add, Button_New, Button_Edit, Button_Delete, Button_Find, Button_Prior,
        Button_Next, Button_First, Button_Last, Button_Check, Button_Print, Button_Save, Button_Cancel,
        Button_Close;
    // Further buttons, enabled only while browsing.
    QPointer<QAbstractButton> SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5;

    // First call only: puts the data source's state handler in front of the window's
    // OnStateChange and runs it once; later calls do nothing.
    void XBDataSourceHookState();
    // Colours and locks the window's controls for the current state.
    void XBDataSourceColorControls();
    // Disables the buttons whose right the user lacks.
    void XBDataSourceUpdateButtons();

private:
    bool browsing() const;
    void stateHandler();
    QWidget* ownerWindow() const;

    bool hooked = false;
    std::function<void(TDataSource*)> windowStateChange;
};
