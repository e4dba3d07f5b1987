/*
 * Builds the modal window with its two rows of buttons and turns each press into an action on the
 * caller's EditDataSet. The constructor creates the widgets and hands the buttons to DS, but the
 * data arrives later: FormShow reads Rights and EditDataSet, so both must be set before the window
 * is shown. From then on the click handlers stay thin and pass the dataset to the shared XBRecord
 * and XBMove functions, while DS knows the same buttons. Two hooks deal with an unfinished edit:
 * FormCloseQuery refuses to close, and FormActivate cancels a change that can no longer be saved.
 */
#include "frame/XBBasePopEditShowForm.h"

#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/XBFormActions.h"
#include "frame/XBFormButtons.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

TXBBasePopEditShowForm::TXBBasePopEditShowForm(QWidget* owner) : TXBBaseForm(owner) {
    // Closing must leave the object alive, because the caller may still read the result and frees
    // the window itself; deleting on close as well would free it twice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1, 1);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(70);
    Panel2->setFrameShape(QFrame::StyledPanel);
    // Takes the focus from code only (the save button posts the typed value that way).
    Panel2->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(Panel2);

    Button_add = XBBitButton(Panel2, "Button_add", QStringLiteral("增加[F5]"), 0, 0);
    button_edit = XBBitButton(Panel2, "button_edit", QStringLiteral("编辑[F6]"), 0, 1);
    button_delete = XBBitButton(Panel2, "button_delete", QStringLiteral("删除[F7]"), 0, 2);
    button_save = XBBitButton(Panel2, "button_save", QStringLiteral("保存[F8]"), 0, 3);
    button_cancel = XBBitButton(Panel2, "button_cancel", QStringLiteral("取消[F9]"), 0, 4);
    Button_Print = XBBitButton(Panel2, "Button_Print", QStringLiteral("打印[F11]"), 0, 5);
    button1_first = XBBitButton(Panel2, "button1_first", QStringLiteral("首条"), 1, 0);
    button1_prior = XBBitButton(Panel2, "button1_prior", QStringLiteral("前条"), 1, 1);
    button1_next = XBBitButton(Panel2, "button1_next", QStringLiteral("下条"), 1, 2);
    button1_last = XBBitButton(Panel2, "button1_last", QStringLiteral("末条"), 1, 3);
    button_Ok = XBBitButton(Panel2, "button_Ok", QStringLiteral("确定[F3]"), 1, 4);
    button_close = XBBitButton(Panel2, "button_close", QStringLiteral("关闭[F12]"), 1, 5);
    // No record is being edited yet, so there is nothing to save or cancel.
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);

    DS = new TXBDataSource(this);
    DS->setObjectName(QStringLiteral("DS"));
    DS->ActiveColor = true;
    DS->Button_Add = Button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Print = Button_Print;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Close = button_close;
    DS->Button_Prior = button1_prior;
    DS->Button_Next = button1_next;
    DS->Button_First = button1_first;
    DS->Button_Last = button1_last;
    // This window has no find button, so the find slot of DS holds the add button, and whatever DS
    // does to its find button lands on Button_add.
    DS->Button_Find = Button_add;

    // The handlers are virtual and called through member pointers, so a descendant's override runs
    // without binding the button again. Key 0 means no shortcut, as for the four move buttons.
    const auto bind = [this](QPushButton* b, int key, void (TXBBasePopEditShowForm::*handler)(QObject*)) {
        Buttons->SetOnClick(b, [this, handler](QObject* s) { (this->*handler)(s); });
        if (key) Buttons->BindKey(key, b);
    };
    bind(button_Ok, Qt::Key_F3, &TXBBasePopEditShowForm::button_OkClick);
    bind(Button_add, Qt::Key_F5, &TXBBasePopEditShowForm::Button_addClick);
    bind(button_edit, Qt::Key_F6, &TXBBasePopEditShowForm::button_editClick);
    bind(button_delete, Qt::Key_F7, &TXBBasePopEditShowForm::button_deleteClick);
    bind(button_save, Qt::Key_F8, &TXBBasePopEditShowForm::button_saveClick);
    bind(button_cancel, Qt::Key_F9, &TXBBasePopEditShowForm::button_cancelClick);
    bind(button_close, Qt::Key_F12, &TXBBasePopEditShowForm::button_closeClick);
    bind(button1_first, 0, &TXBBasePopEditShowForm::button1_firstClick);
    bind(button1_prior, 0, &TXBBasePopEditShowForm::button1_priorClick);
    bind(button1_next, 0, &TXBBasePopEditShowForm::button1_nextClick);
    bind(button1_last, 0, &TXBBasePopEditShowForm::button1_lastClick);
    // F11 only gets its key here; no click handler is attached to Button_Print in this class.
    Buttons->BindKey(Qt::Key_F11, Button_Print);
}

TXBBasePopEditShowForm::~TXBBasePopEditShowForm() = default;

// The rights are applied before DS receives the dataset and sets up its controls, so DS starts
// from buttons that already reflect what the user may do.
void TXBBasePopEditShowForm::FormShow() {
    TXBBaseForm::FormShow();
    Button_add->setEnabled(Rights.AddRight);
    button_edit->setEnabled(Rights.EditRight);
    button_delete->setEnabled(Rights.DeleteRight);
    Button_Print->setEnabled(Rights.PrintRight);
    DS->SetDataSet(EditDataSet);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
}

void TXBBasePopEditShowForm::Button_addClick(QObject*) {
    XBRecordAdd(EditDataSet);
    // Set after the add, so an exception thrown by it leaves the flag as it was. Save and cancel
    // in this class do not reset it.
    Adding = true;
}

void TXBBasePopEditShowForm::button_editClick(QObject*) {
    XBRecordEdit(EditDataSet);
}

void TXBBasePopEditShowForm::button_deleteClick(QObject*) {
    XBRecordDelete(EditDataSet);
}

void TXBBasePopEditShowForm::button_saveClick(QObject*) {
    // The focus has to leave the edit control before the save: text still being typed reaches the
    // record when the control loses the focus, and would otherwise be absent from what is saved.
    Panel2->setFocus();
    XBRecordSave(EditDataSet);
}

void TXBBasePopEditShowForm::button_cancelClick(QObject*) {
    XBRecordCancel(EditDataSet);
}

void TXBBasePopEditShowForm::button_OkClick(QObject*) {
    // Without a record there is nothing to return, so the user gets a message and the window stays
    // open without a result.
    if (XBHasRecords(EditDataSet))
        closeWithResult(ui::mrOk);
    else
        XBShowNoRecordChosen();
}

void TXBBasePopEditShowForm::button_closeClick(QObject*) {
    close();
}

void TXBBasePopEditShowForm::button1_firstClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::First, false);
}

void TXBBasePopEditShowForm::button1_priorClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::Prior, false);
}

void TXBBasePopEditShowForm::button1_nextClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::Next, false);
}

void TXBBasePopEditShowForm::button1_lastClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::Last, false);
}

// The base class decides first and this check can only turn its answer into a refusal, never into
// a permission.
void TXBBasePopEditShowForm::FormCloseQuery(bool& canClose) {
    TXBBaseForm::FormCloseQuery(canClose);
    if (XBIsEditing(EditDataSet)) {
        ShowInfoMessage(QStringLiteral("必须先按“保存”或“取消”按钮后才能关闭窗口"));
        canClose = false;
    }
}

void TXBBasePopEditShowForm::FormActivate() {
    // Both conditions count: while save is enabled, switching to another window and back keeps the
    // typed values; only an edit without an enabled save button is dropped, since FormCloseQuery
    // would otherwise keep the window open for it.
    if (XBIsEditing(EditDataSet) && !button_save->isEnabled()) EditDataSet->XBQueryCancel();
}

bool TXBBasePopEditShowForm::event(QEvent* e) {
    // The base class handles the event first and its result is returned unchanged, so the
    // activation check does not alter how the event is reported.
    const bool handled = TXBBaseForm::event(e);
    if (e->type() == QEvent::WindowActivate) ui::guarded([this] { FormActivate(); });
    return handled;
}
