#pragma once
// The modal record window: edits or shows the current record of its caller's dataset. The caller
// creates it, sets EditDataSet, copies its own Rights into it, shows it modally and frees it;
// closing only hides it. It refuses to close while the record is being edited or inserted.
// Function keys: F3 the OK button (captioned "审核[F3]"), F5 add, F6 edit, F7 delete, F8 save, F9 cancel, F11 print, F12 close.
#include "base/XBPopRecordForm.h"

class TXBBasePopEditShowForm : public TXBPopRecordForm {
    Q_OBJECT
public:
    explicit TXBBasePopEditShowForm(QWidget* owner = nullptr);
    ~TXBBasePopEditShowForm() override;

    QPushButton* button1_first;
    QPushButton* button1_prior;
    QPushButton* button1_next;
    QPushButton* button1_last;

    // The caller's dataset; DS is bound to it when the window is first shown.
    TXBQuery* EditDataSet = nullptr;

    // Nothing on an empty dataset; a step back from the first row shows "已到第一个纪录", a step
    // on from the last row "已到最后一个纪录". Then RecordMoved runs.
    virtual void button1_firstClick(QObject* Sender);
    virtual void button1_priorClick(QObject* Sender);
    virtual void button1_nextClick(QObject* Sender);
    virtual void button1_lastClick(QObject* Sender);

protected:
    // After a record button moved EditDataSet (also where it stayed at an end).
    virtual void RecordMoved() {}
    TXBQuery* RecordDataSet() const override { return EditDataSet; }
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    // A change left pending while the save button is disabled is cancelled.
    virtual void FormActivate();
    bool event(QEvent* e) override;
    // A single border: once shown at the size its window gave it, the window keeps that size.
    void showEvent(QShowEvent* e) override;
    // At showing: the frame centred across the main window, its top at `top`.
    void MoveTopTo(int top);
};
