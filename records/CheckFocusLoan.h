#pragma once
// A record window lends its edit to the first uniqueness check of its caller's query, so that a
// refusal of that check focuses the window's edit. The loan ends with the window: the check gets
// back the control it had before (the references are guarded, so neither side ever points at a
// control that has gone).
#include "core/QueryDescriptors.h"

#include <QPointer>

class TCheckFocusLoan {
public:
    TCheckFocusLoan() = default;
    TCheckFocusLoan(const TCheckFocusLoan&) = delete;
    TCheckFocusLoan& operator=(const TCheckFocusLoan&) = delete;
    ~TCheckFocusLoan() {
        if (!checks || checks->empty()) return;
        TCheckData& check = checks->front();
        if (check.FocusControl == lent) check.FocusControl = previous;
    }

    // Points the first check of `array` (when there is one) at `control`.
    void Lend(TCheckDataArray* array, QWidget* control) {
        if (!array || array->empty()) return;
        TCheckData& check = array->front();
        if (!checks) {
            checks = array;
            previous = check.FocusControl;
        }
        lent = control;
        check.FocusControl = control;
    }

private:
    TCheckDataArray* checks = nullptr;
    QPointer<QWidget> previous;
    QPointer<QWidget> lent;
};
