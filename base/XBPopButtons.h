#pragma once
// What the pick window and the record windows share: the client panel Panel1 over the bottom
// panel Panel2 (70 pixels, two rows of 76 × 27 buttons; it takes the focus from code only, so the
// save button posts the typed value that way), the record buttons with their data source and
// function keys (F3 OK, F5 add, F6 edit, F7 delete, F8 save, F9 cancel, F11 print, F12 close), and
// their actions on the window's record dataset. A second base of those windows, beside their
// window class.
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"

#include <array>

class QFrame;
class QPushButton;
class QWidget;
class TXBDataSource;
class TXBQuery;

class TXBPopButtons {
public:
    virtual ~TXBPopButtons();

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* button_edit = nullptr;
    QPushButton* button_delete = nullptr;
    QPushButton* button_save = nullptr;
    QPushButton* button_cancel = nullptr;
    QPushButton* Button_Print = nullptr;
    QPushButton* button_Ok = nullptr;
    QPushButton* button_close = nullptr;
    TXBDataSource* DS = nullptr;

    virtual void button_editClick(QObject* Sender);
    virtual void button_deleteClick(QObject* Sender);
    // Focus to the button panel (posting the typed value), then saves a row being edited.
    virtual void button_saveClick(QObject* Sender);
    virtual void button_cancelClick(QObject* Sender);
    // With at least one record the window closes with result OK, else "必须选择一个记录".
    virtual void button_OkClick(QObject* Sender);
    virtual void button_closeClick(QObject* Sender);

protected:
    // The dataset the buttons act on.
    virtual TXBQuery* RecordDataSet() const = 0;
    // Closes the window through its close checks, ending a modal showing with `result`.
    virtual void closeWithResult(int result) = 0;

    // Makes Panel2 in `parent` and its buttons in their order: the add button (`addName`,
    // `addCaption`), edit, delete, the find button when `find` is given, then save, cancel and
    // print on the first row and OK and close under cancel and print. Save and cancel start
    // disabled. Returns the add button.
    QPushButton* MakeButtonPanel(QWidget* parent, const char* addName, const QString& addCaption,
                                 QPushButton** find = nullptr);
    // The data source, the handlers and the keys of the buttons, `add` with `onAdd`; F10 presses
    // `find` and F11 the print button without a handler of their own.
    void WireButtonPanel(TXBFormButtons* buttons, QPushButton* add, TNotifyEvent onAdd, QPushButton* find);
    // The record navigation on the second row, columns 0 to 3: "首条", "前条", "下条", "末条"
    // (button1_first … button1_last) in the data source's navigation slots, each running `onMove`.
    void MakeNavigationButtons(TXBFormButtons* buttons, const std::array<QPushButton**, 4>& made,
                               const std::function<void(TXBMove)>& onMove);
};
