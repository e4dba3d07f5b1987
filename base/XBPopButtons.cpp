/*
 * Builds the bottom button panel and gives its buttons their work on the window's record dataset.
 * MakeButtonPanel has to run first, since WireButtonPanel and MakeNavigationButtons use the panel
 * and buttons it stores, and DS has to be set before these two hand it on. The record handlers ask
 * RecordDataSet() for the dataset at the moment of the click, and OK and close end in
 * closeWithResult; the derived window supplies both.
 */
#include "base/XBPopButtons.h"

#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "platform/ui/Form.h"

#include <QFrame>
#include <QPushButton>

TXBPopButtons::~TXBPopButtons() = default;

QPushButton* TXBPopButtons::MakeButtonPanel(QWidget* parent, const char* addName, const QString& addCaption,
                                            QPushButton** find) {
    Panel2 = new QFrame(parent);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The second row ends at 6 + 33 + 27 = 66, which leaves 4 pixels below it.
    Panel2->setFixedHeight(70);
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setFocusPolicy(Qt::ClickFocus);

    QPushButton* add = XBBitButton(Panel2, addName, addCaption, 0, 0);
    button_edit = XBBitButton(Panel2, "button_edit", QStringLiteral("编辑[F6]"), 0, 1);
    button_delete = XBBitButton(Panel2, "button_delete", QStringLiteral("删除[F7]"), 0, 2);
    // Without find, save, cancel and print take columns 3, 4 and 5; with it, find takes 3 and they
    // move to 4, 5 and 6. OK then stands in column 4 or 5, clear of the navigation buttons in
    // columns 0 to 3 of the second row.
    int column = 3;
    if (find) *find = XBBitButton(Panel2, "button_find", QStringLiteral("查找[F10]"), 0, column++);
    button_save = XBBitButton(Panel2, "button_save", QStringLiteral("保存[F8]"), 0, column);
    button_cancel = XBBitButton(Panel2, "button_cancel", QStringLiteral("取消[F9]"), 0, column + 1);
    Button_Print = XBBitButton(Panel2, "Button_Print", QStringLiteral("打印[F11]"), 0, column + 2);
    button_Ok = XBBitButton(Panel2, "button_Ok", QStringLiteral("确定[F3]"), 1, column + 1);
    button_close = XBBitButton(Panel2, "button_close", QStringLiteral("关闭[F12]"), 1, column + 2);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    return add;
}

void TXBPopButtons::WireButtonPanel(TXBFormButtons* buttons, QPushButton* add, TNotifyEvent onAdd,
                                    QPushButton* find) {
    // A row holds the button, its member in the data source, its key and its handler. OK has no
    // member there and passes nullptr.
    WireFormButtons(buttons, DS,
                    {{button_Ok, nullptr, Qt::Key_F3, MemberHandler(this, &TXBPopButtons::button_OkClick)},
                     {add, &TXBDataSource::Button_Add, Qt::Key_F5, std::move(onAdd)},
                     {button_edit, &TXBDataSource::Button_Edit, Qt::Key_F6,
                      MemberHandler(this, &TXBPopButtons::button_editClick)},
                     {button_delete, &TXBDataSource::Button_Delete, Qt::Key_F7,
                      MemberHandler(this, &TXBPopButtons::button_deleteClick)},
                     {button_save, &TXBDataSource::Button_Save, Qt::Key_F8,
                      MemberHandler(this, &TXBPopButtons::button_saveClick)},
                     {button_cancel, &TXBDataSource::Button_Cancel, Qt::Key_F9,
                      MemberHandler(this, &TXBPopButtons::button_cancelClick)},
                     {button_close, &TXBDataSource::Button_Close, Qt::Key_F12,
                      MemberHandler(this, &TXBPopButtons::button_closeClick)},
                     {Button_Print, &TXBDataSource::Button_Print, Qt::Key_F11, {}}});
    if (find) WireFormButtons(buttons, DS, {{find, &TXBDataSource::Button_Find, Qt::Key_F10, {}}});
}

void TXBPopButtons::MakeNavigationButtons(TXBFormButtons* buttons, const std::array<QPushButton**, 4>& made,
                                          const std::function<void(TXBMove)>& onMove) {
    const struct {
        const char* name;
        const char* caption;
        TXBMove move;
        TDataSourceButton role;
    } rows[] = {{"button1_first", "首条", TXBMove::First, &TXBDataSource::Button_First},
                {"button1_prior", "前条", TXBMove::Prior, &TXBDataSource::Button_Prior},
                {"button1_next", "下条", TXBMove::Next, &TXBDataSource::Button_Next},
                {"button1_last", "末条", TXBMove::Last, &TXBDataSource::Button_Last}};
    // made has to follow the order of rows (first, prior, next, last) and hold no null entry,
    // because the new button is written through it.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = XBBitButton(Panel2, rows[i].name, QString::fromUtf8(rows[i].caption), 1, i);
        *made[i] = b;
        // The handler outlives this call, so it copies onMove and the move instead of referring to
        // the parameter and the local table.
        WireFormButtons(buttons, DS,
                        {{b, rows[i].role, 0, [onMove, m = rows[i].move](QObject*) { onMove(m); }}});
    }
}

void TXBPopButtons::button_editClick(QObject*) {
    XBRecordEdit(RecordDataSet());
}

void TXBPopButtons::button_deleteClick(QObject*) {
    XBRecordDelete(RecordDataSet());
}

void TXBPopButtons::button_saveClick(QObject*) {
    // F8 reaches this handler without moving the focus, so the edited control would still hold its
    // typed value when the row is saved.
    Panel2->setFocus();
    XBRecordSave(RecordDataSet());
}

void TXBPopButtons::button_cancelClick(QObject*) {
    XBRecordCancel(RecordDataSet());
}

void TXBPopButtons::button_OkClick(QObject*) {
    if (XBHasRecords(RecordDataSet()))
        closeWithResult(ui::mrOk);
    else
        XBShowNoRecordChosen();
}

void TXBPopButtons::button_closeClick(QObject*) {
    closeWithResult(ui::mrNone);
}
