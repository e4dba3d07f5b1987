#pragma once
// The orders behind a statistics row: the read-only order list of the statistics rows, listing
// exactly the orders the row counted (the statistic's conditions with their values and the row's
// group, compared null-safe), whatever row the list's steps make current.
#include "dispatchviews/SelectShowClientServerForm.h"

#include <functional>

class TStatisticsOrderListForm : public TSelectShowClientServerForm {
    Q_OBJECT
public:
    using TSelectShowClientServerForm::TSelectShowClientServerForm;

    // The condition of the orders of SourceDataSet's current row.
    std::function<TFindCondition()> RowCondition;

protected:
    TFindCondition ListCondition() override {
        return RowCondition ? RowCondition() : TSelectShowClientServerForm::ListCondition();
    }
};
