/*
 * Supplies the shared contact layout with the complaint column names. The base constructor and
 * both column lists draw on the single static Names(), so panel and lists cannot disagree.
 */
#include "complaints/TruckFieldLayout.h"

// Names() is static, so it can be called here before the base part exists.
TTruckFieldLayout::TTruckFieldLayout(QWidget* panel, TDataSource* source)
    : TContactFieldLayout(panel, source, Names()) {}

const TContactLayoutNames& TTruckFieldLayout::Names() {
    static const TContactLayoutNames n{QStringLiteral("TRUCK"),
                                       QStringLiteral("TRUCK_DATE"),
                                       QStringLiteral("TRUCK_TIME"),
                                       QStringLiteral("TRUCK_DATE_TIME"),
                                       QStringLiteral("FINISH_DATE"),
                                       QStringLiteral("FINISH_TIME"),
                                       QStringLiteral("FINISH_DATE_TIME"),
                                       true};
    return n;
}

const QStringList& TTruckFieldLayout::DateColumns() {
    // Derived from Names() on the first call and kept for later ones.
    static const QStringList l = Names().DateColumns();
    return l;
}

const QStringList& TTruckFieldLayout::ValueListColumns() {
    static const QStringList l = Names().ValueListColumns();
    return l;
}
