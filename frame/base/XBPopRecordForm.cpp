/*
 * Supplies the common body of the record pop-up windows: an empty upper panel for the descendant's
 * controls, a button panel, and a data source that knows the buttons. The handlers ask
 * RecordDataSet() at each click, so the descendant decides which data set they work on. DS gets no
 * data set here; that too is left to the descendant.
 */
#include "frame/base/XBPopRecordForm.h"

#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/base/XBFormActions.h"
#include "frame/base/XBFormButtons.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

TXBPopRecordForm::TXBPopRecordForm(QWidget* owner) : TXBBaseForm(owner) {
    // Closing only hides the window, so the code that opened it can still read from it afterwards;
    // deletion is left to its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The stretch of 1 gives Panel1 all the height that Panel2's fixed 70 leaves over.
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
    button_Ok = XBBitButton(Panel2, "button_Ok", QStringLiteral("确定[F3]"), 1, 4);
    button_close = XBBitButton(Panel2, "button_close", QStringLiteral("关闭[F12]"), 1, 5);
    // Disabled at the start, as no record is being edited yet.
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

    Buttons->Bind(button_Ok, this, &TXBPopRecordForm::button_OkClick, Qt::Key_F3);
    Buttons->Bind(Button_add, this, &TXBPopRecordForm::Button_addClick, Qt::Key_F5);
    Buttons->Bind(button_edit, this, &TXBPopRecordForm::button_editClick, Qt::Key_F6);
    Buttons->Bind(button_delete, this, &TXBPopRecordForm::button_deleteClick, Qt::Key_F7);
    Buttons->Bind(button_save, this, &TXBPopRecordForm::button_saveClick, Qt::Key_F8);
    Buttons->Bind(button_cancel, this, &TXBPopRecordForm::button_cancelClick, Qt::Key_F9);
    Buttons->Bind(button_close, this, &TXBPopRecordForm::button_closeClick, Qt::Key_F12);
    // F11 is tied to the button only; this class gives printing no click handler.
    Buttons->BindKey(Qt::Key_F11, Button_Print);
}

TXBPopRecordForm::~TXBPopRecordForm() = default;

// The base class's FormShow comes first, so the buttons show the rights as they stand after it.
void TXBPopRecordForm::FormShow() {
    TXBBaseForm::FormShow();
    Button_add->setEnabled(Rights.AddRight);
    button_edit->setEnabled(Rights.EditRight);
    button_delete->setEnabled(Rights.DeleteRight);
    Button_Print->setEnabled(Rights.PrintRight);
}

void TXBPopRecordForm::Button_addClick(QObject*) {
    XBRecordAdd(RecordDataSet());
    // Reached only when XBRecordAdd returns normally; an exception leaves Adding unchanged.
    Adding = true;
}

void TXBPopRecordForm::button_editClick(QObject*) {
    XBRecordEdit(RecordDataSet());
}

void TXBPopRecordForm::button_deleteClick(QObject*) {
    XBRecordDelete(RecordDataSet());
}

void TXBPopRecordForm::button_saveClick(QObject*) {
    // Taking the focus away from the control being typed in makes it post its value, which must
    // happen before the record is saved.
    Panel2->setFocus();
    XBRecordSave(RecordDataSet());
}

void TXBPopRecordForm::button_cancelClick(QObject*) {
    XBRecordCancel(RecordDataSet());
}

// Closes with mrOk only when the data set has records; otherwise a message appears and the window
// stays open for another try.
void TXBPopRecordForm::button_OkClick(QObject*) {
    if (XBHasRecords(RecordDataSet()))
        closeWithResult(ui::mrOk);
    else
        XBShowNoRecordChosen();
}

// Closes without giving a result here, unlike the OK button.
void TXBPopRecordForm::button_closeClick(QObject*) {
    close();
}
