#pragma once
// The field panel of the return-visit edit window laid out from the return-visit dictionary: the
// visit names over the shared contact layout (records/ContactFieldLayout.h). Of the transaction
// date and time only the time starts bound.
#include "records/ContactFieldLayout.h"

class TDemandFieldLayout : public TContactFieldLayout {
public:
    // `panel` is the field panel (162 high); `source` the window's data source.
    TDemandFieldLayout(QWidget* panel, TDataSource* source);

    void DemandLayoutApply(TDataSet* dictionary) { ApplyDictionary(dictionary); }
    QWidget* DemandFieldPlace(const QString& field, const QString& findType, double order,
                              const QString& caption) {
        return PlaceField(field, findType, order, caption);
    }

    static const TContactLayoutNames& Names();
    // The columns of the four date boxes (DEMAND_DATE, TRANSACT_DATE, DEMAND_DATE_FIELD1 and 2)
    // and of the twelve value-list boxes (DEMAND_TEXT_FIELD1 ... 12).
    static const QStringList& DateColumns();
    static const QStringList& ValueListColumns();
};
