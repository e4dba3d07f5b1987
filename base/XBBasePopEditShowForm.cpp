/*
 * Shows or edits the current record of a dataset that belongs to the caller, with buttons to move
 * between records. The caller must set `EditDataSet` before showing the window, because the first
 * showing binds the data source to it and applies the rights. The record buttons move that same
 * dataset and then call `RecordMoved`, so the caller's position changes with them. A pending edit
 * blocks closing, but is cancelled on activation if it could not be saved.
 */
#include "base/XBBasePopEditShowForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>

TXBBasePopEditShowForm::TXBBasePopEditShowForm(QWidget* owner) : TXBPopRecordForm(owner) {
    setTitleButtons(ui::CloseOnly);
    // The record windows audit through their OK button.
    button_Ok->setText(QStringLiteral("审核[F3]"));
    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) {
                              switch (move) {
                              case TXBMove::First:
                                  button1_firstClick(this);
                                  break;
                              case TXBMove::Prior:
                                  button1_priorClick(this);
                                  break;
                              case TXBMove::Next:
                                  button1_nextClick(this);
                                  break;
                              case TXBMove::Last:
                                  button1_lastClick(this);
                                  break;
                              }
                          });
    // The row has no key and no handler, so it changes only the data source's slot; having a role,
    // it needs `DS` to exist already.
    WireFormButtons(Buttons, DS, {{Button_add, &TXBDataSource::Button_Find, 0, {}}});
}

TXBBasePopEditShowForm::~TXBBasePopEditShowForm() = default;

void TXBBasePopEditShowForm::FormShow() {
    TXBPopRecordForm::FormShow();
    // The dataset is bound before the rights and colours are applied, as both depend on the state
    // of the record shown.
    DS->SetDataSet(EditDataSet);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
}

void TXBBasePopEditShowForm::button1_firstClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::First, false);
    // Called even if the dataset did not move, so an override must cope with being run again for
    // the same record.
    RecordMoved();
}

void TXBBasePopEditShowForm::button1_priorClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::Prior, false);
    RecordMoved();
}

void TXBBasePopEditShowForm::button1_nextClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::Next, false);
    RecordMoved();
}

void TXBBasePopEditShowForm::button1_lastClick(QObject*) {
    XBMoveRecord(EditDataSet, TXBMove::Last, false);
    RecordMoved();
}

void TXBBasePopEditShowForm::FormCloseQuery(bool& canClose) {
    TXBPopRecordForm::FormCloseQuery(canClose);
    // Runs after the base check and can only add a refusal, never lift one.
    if (XBIsEditing(EditDataSet)) {
        ShowInfoMessage(QStringLiteral("必须先按“保存”或“取消”按钮后才能关闭窗口"));
        canClose = false;
    }
}

void TXBBasePopEditShowForm::FormActivate() {
    // With the save button enabled the edit is kept, so switching to another window and back does
    // not lose typed values.
    if (XBIsEditing(EditDataSet) && !button_save->isEnabled()) EditDataSet->XBQueryCancel();
}

bool TXBBasePopEditShowForm::event(QEvent* e) {
    // The base handles the event first and its answer is returned unchanged; the activation step
    // is an addition and does not consume the event.
    const bool handled = TXBPopRecordForm::event(e);
    if (e->type() == QEvent::WindowActivate) ui::guarded([this] { FormActivate(); });
    return handled;
}

void TXBBasePopEditShowForm::showEvent(QShowEvent* e) {
    TXBPopRecordForm::showEvent(e);
    // The base call comes first, so the size it leaves is the one that gets fixed. A window of 640
    // by 480 with a smaller minimum gets both limits set to 640 by 480, and the next showing finds
    // nothing to change.
    if (minimumSize() != size() || maximumSize() != size()) setFixedSize(size());
}

void TXBBasePopEditShowForm::MoveTopTo(int top) {
    ui::CentreFrameAcrossAtTop(this, ApplicationMainWindow(), top);
}
