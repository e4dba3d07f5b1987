/*
 * Applies a window's button table to data source slots, function keys and click handlers, and
 * creates the query and data source that a window then ties to its grid and controls.
 */
#include "base/FormWiring.h"

#include "core/XBDataSource.h"
#include "core/XBQuery.h"

#include "core/XBQuery.h"
#include <QAbstractButton>

void WireFormButtons(TXBFormButtons* buttons, TXBDataSource* dataSource,
                     std::initializer_list<TFormButtonWiring> rows) {
    for (const TFormButtonWiring& row : rows) {
        // `Role` is a pointer to member, so this one assignment fills whichever slot the row
        // names; if two rows name the same slot, the later button stays.
        if (row.Role) dataSource->*row.Role = row.Button;
        if (row.Key) buttons->BindKey(row.Key, row.Button);
        if (row.OnClick) buttons->SetOnClick(row.Button, row.OnClick);
    }
}

TXBQuery* NewWindowQuery(QObject* owner, TUpdateSQL* update) {
    auto* query = new TXBQuery(owner);
    query->setObjectName(QStringLiteral("Query"));
    query->SetCachedUpdates(true);
    query->SetUpdateObject(update);
    return query;
}

TXBDataSource* NewWindowDataSource(QObject* owner, TDataSet* dataSet) {
    auto* ds = new TXBDataSource(owner);
    ds->setObjectName(QStringLiteral("DS"));
    if (dataSet) ds->SetDataSet(dataSet);
    ds->ActiveColor = true;
    return ds;
}
