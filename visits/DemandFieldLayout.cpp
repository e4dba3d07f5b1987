/*
 * Supplies the return-visit column names to the shared contact layout, which does the placing and
 * binding. The date and value-list columns are derived from that one set of names.
 */
#include "visits/DemandFieldLayout.h"

TDemandFieldLayout::TDemandFieldLayout(QWidget* panel, TDataSource* source)
    : TContactFieldLayout(panel, source, Names()) {}

const TContactLayoutNames& TDemandFieldLayout::Names() {
    // Built on the first call, so it is ready when the constructor passes it to the base class.
    static const TContactLayoutNames n{QStringLiteral("DEMAND"),
                                       QStringLiteral("DEMAND_DATE"),
                                       QStringLiteral("DEMAND_TIME"),
                                       QStringLiteral("DEMAND_DATE_TIME"),
                                       QStringLiteral("TRANSACT_DATE"),
                                       QStringLiteral("TRANSACT_TIME"),
                                       QStringLiteral("TRANSACT_DATE_TIME"),
                                       false};
    return n;
}

const QStringList& TDemandFieldLayout::DateColumns() {
    // Computed once and kept, so a caller may loop over the returned reference.
    static const QStringList l = Names().DateColumns();
    return l;
}

const QStringList& TDemandFieldLayout::ValueListColumns() {
    static const QStringList l = Names().ValueListColumns();
    return l;
}
