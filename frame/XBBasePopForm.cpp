/*
 * Builds the modal edit window that, unlike the record window, creates and owns the query it
 * edits. The constructor makes the update object, Query and DS in that order, since each is handed
 * to the next, and then binds buttons and function keys to virtual handlers. FormShow applies the
 * Rights given by the caller and runs the shared setup for the query before that for the data
 * source. The handlers then pass Query to the shared record functions, and OK closes with a result
 * only when there is a record.
 */
#include "frame/XBBasePopForm.h"

#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/XBFormActions.h"
#include "frame/XBFormButtons.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

TXBBasePopForm::TXBBasePopForm(QWidget* owner)
    : TXBBaseForm(owner), updateSql(std::make_unique<TUpdateSQL>()) {
    setAttribute(Qt::WA_DeleteOnClose, false);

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
    // Click focus keeps the panel out of the Tab order, while button_saveClick can still move the
    // focus to it.
    Panel2->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(Panel2);

    Button_add = XBBitButton(Panel2, "Button_add", QStringLiteral("增加[F5]"), 0, 0);
    button_edit = XBBitButton(Panel2, "button_edit", QStringLiteral("编辑[F6]"), 0, 1);
    button_delete = XBBitButton(Panel2, "button_delete", QStringLiteral("删除[F7]"), 0, 2);
    button_find = XBBitButton(Panel2, "button_find", QStringLiteral("查找[F10]"), 0, 3);
    button_save = XBBitButton(Panel2, "button_save", QStringLiteral("保存[F8]"), 0, 4);
    button_cancel = XBBitButton(Panel2, "button_cancel", QStringLiteral("取消[F9]"), 0, 5);
    Button_Print = XBBitButton(Panel2, "Button_Print", QStringLiteral("打印[F11]"), 0, 6);
    button_Ok = XBBitButton(Panel2, "button_Ok", QStringLiteral("确定[F3]"), 1, 5);
    button_close = XBBitButton(Panel2, "button_close", QStringLiteral("关闭[F12]"), 1, 6);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    button_close->setDefault(true);

    // A plain alias: updateSql owns the object, so UpdateSQL1 must not be deleted or kept beyond
    // the life of the window.
    UpdateSQL1 = updateSql.get();
    Query = new TXBQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    // With cached updates a posted change is held by the query until it is applied, and the update
    // object supplies the statements that write it. The constructor sets no SQL text on either of
    // them.
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UpdateSQL1);
    Query->SetStatusEditValue(QStringLiteral("未审核"));

    DS = new TXBDataSource(this);
    DS->setObjectName(QStringLiteral("DS"));
    DS->SetDataSet(Query);
    DS->ActiveColor = true;
    DS->Button_Add = Button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Find = button_find;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Print = Button_Print;
    DS->Button_Close = button_close;
    // There are no move buttons here; the slot for the last-record button holds button_Ok, so what
    // DS does to that button happens to OK.
    DS->Button_Last = button_Ok;

    const auto bind = [this](QPushButton* b, int key, void (TXBBasePopForm::*handler)(QObject*)) {
        Buttons->SetOnClick(b, [this, handler](QObject* s) { (this->*handler)(s); });
        Buttons->BindKey(key, b);
    };
    bind(button_Ok, Qt::Key_F3, &TXBBasePopForm::button_OkClick);
    bind(Button_add, Qt::Key_F5, &TXBBasePopForm::Button_addClick);
    bind(button_edit, Qt::Key_F6, &TXBBasePopForm::button_editClick);
    bind(button_delete, Qt::Key_F7, &TXBBasePopForm::button_deleteClick);
    bind(button_save, Qt::Key_F8, &TXBBasePopForm::button_saveClick);
    bind(button_cancel, Qt::Key_F9, &TXBBasePopForm::button_cancelClick);
    bind(button_close, Qt::Key_F12, &TXBBasePopForm::button_closeClick);
    // Find and print get only their keys here. A descendant has to attach the click handler for
    // find.
    Buttons->BindKey(Qt::Key_F10, button_find);
    Buttons->BindKey(Qt::Key_F11, Button_Print);
}

// Defined here and not in the header, because there TUpdateSQL is only declared and unique_ptr
// needs the complete type to delete it.
TXBBasePopForm::~TXBBasePopForm() = default;

// Button_find is not tied to a right and keeps its state here. Rights must be filled in before the
// window is shown, as they are read at this point.
void TXBBasePopForm::FormShow() {
    TXBBaseForm::FormShow();
    Button_add->setEnabled(Rights.AddRight);
    button_edit->setEnabled(Rights.EditRight);
    button_delete->setEnabled(Rights.DeleteRight);
    Button_Print->setEnabled(Rights.PrintRight);
    XBBaseFormSetupQuery(this, Query);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
}

void TXBBasePopForm::Button_addClick(QObject*) {
    XBRecordAdd(Query);
    Adding = true;
}

void TXBBasePopForm::button_editClick(QObject*) {
    XBRecordEdit(Query);
}

void TXBBasePopForm::button_deleteClick(QObject*) {
    XBRecordDelete(Query);
}

void TXBBasePopForm::button_saveClick(QObject*) {
    // Takes the focus from the edit control first, so that its typed text reaches Query before the
    // record is saved.
    Panel2->setFocus();
    XBRecordSave(Query);
}

void TXBBasePopForm::button_cancelClick(QObject*) {
    XBRecordCancel(Query);
}

void TXBBasePopForm::button_OkClick(QObject*) {
    if (XBHasRecords(Query))
        closeWithResult(ui::mrOk);
    else
        XBShowNoRecordChosen();
}

// Closes without setting a result; in this class only button_OkClick reports mrOk.
void TXBBasePopForm::button_closeClick(QObject*) {
    close();
}
