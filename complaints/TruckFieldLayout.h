#pragma once
// The field panel of the complaint edit window laid out from the complaint field dictionary: the
// complaint names over the shared contact layout (records/ContactFieldLayout.h). The finish date
// and time start bound.
#include "records/ContactFieldLayout.h"

class TTruckFieldLayout : public TContactFieldLayout {
public:
    // `panel` is the field panel (163 high); `source` the window's data source.
    TTruckFieldLayout(QWidget* panel, TDataSource* source);

    void LayoutTruckEditFields(TDataSet* dictionary) { ApplyDictionary(dictionary); }
    QWidget* PlaceTruckEditField(const QString& field, const QString& findType, double order,
                                 const QString& caption) {
        return PlaceField(field, findType, order, caption);
    }

    static const TContactLayoutNames& Names();
    // The columns of the four date boxes and of the twelve value-list boxes.
    static const QStringList& DateColumns();
    static const QStringList& ValueListColumns();
};
