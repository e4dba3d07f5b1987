/*
 * Adds first, prior, next and last buttons to the record pop-up window and keeps it open while
 * EditDataSet is being edited. EditDataSet is not created here: FormShow attaches whatever it
 * holds at that moment to DS, so it has to be set before the window is shown. Moving, the closing
 * check and the check on activation all work on that same data set.
 */
#include "frame/base/XBBasePopEditShowForm.h"

#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/base/XBFormActions.h"
#include "frame/base/XBFormButtons.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>

TXBBasePopEditShowForm::TXBBasePopEditShowForm(QWidget* owner) : TXBPopRecordForm(owner) {
    // Minimise and maximise buttons are not among the hints, so the title bar offers only the
    // system menu and the close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    button1_first = XBBitButton(Panel2, "button1_first", QStringLiteral("首条"), 1, 0);
    button1_prior = XBBitButton(Panel2, "button1_prior", QStringLiteral("前条"), 1, 1);
    button1_next = XBBitButton(Panel2, "button1_next", QStringLiteral("下条"), 1, 2);
    button1_last = XBBitButton(Panel2, "button1_last", QStringLiteral("末条"), 1, 3);
    DS->Button_Prior = button1_prior;
    DS->Button_Next = button1_next;
    DS->Button_First = button1_first;
    DS->Button_Last = button1_last;
    DS->Button_Find = Button_add;
    // The four move buttons are bound without a shortcut key.
    Buttons->Bind(button1_first, this, &TXBBasePopEditShowForm::button1_firstClick);
    Buttons->Bind(button1_prior, this, &TXBBasePopEditShowForm::button1_priorClick);
    Buttons->Bind(button1_next, this, &TXBBasePopEditShowForm::button1_nextClick);
    Buttons->Bind(button1_last, this, &TXBBasePopEditShowForm::button1_lastClick);
}

TXBBasePopEditShowForm::~TXBBasePopEditShowForm() = default;

void TXBBasePopEditShowForm::FormShow() {
    TXBPopRecordForm::FormShow();
    // The data set is attached before the rights and colours are applied, so both steps find DS
    // with its final data set.
    DS->SetDataSet(EditDataSet);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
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

// The base check runs first; this one can add a refusal but never lifts one.
void TXBBasePopEditShowForm::FormCloseQuery(bool& canClose) {
    TXBPopRecordForm::FormCloseQuery(canClose);
    if (XBIsEditing(EditDataSet)) {
        ShowInfoMessage(QStringLiteral("必须先按“保存”或“取消”按钮后才能关闭窗口"));
        canClose = false;
    }
}

// An edit that is open while the save button is disabled could not be saved with that button, so
// it is cancelled when the window becomes active. With the button enabled the edit is left alone.
void TXBBasePopEditShowForm::FormActivate() {
    if (XBIsEditing(EditDataSet) && !button_save->isEnabled()) EditDataSet->XBQueryCancel();
}

bool TXBBasePopEditShowForm::event(QEvent* e) {
    // The base class handles the event first and its answer is returned unchanged; FormActivate is
    // only an addition, guarded so that no exception crosses Qt's event delivery.
    const bool handled = TXBPopRecordForm::event(e);
    if (e->type() == QEvent::WindowActivate) ui::guarded([this] { FormActivate(); });
    return handled;
}
