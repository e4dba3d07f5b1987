#include "records/OutlineDataSet.h"

TOutlineDataSet::TOutlineDataSet(QString name, QObject* owner)
    : TDataSet(owner), nameColumn(std::move(name)) {}

void TOutlineDataSet::SetRows(const QList<TOutlineRow>& rows) {
    source = rows;
    if (Active()) {
        Close();
        Open();
    }
}

void TOutlineDataSet::InternalOpen() {
    beginLoad();
    for (int i = 0; i < source.size(); ++i)
        rows().appendEncoded(db::RowStore::encode({qint64(i + 1), source[i].Name, source[i].Note}));
    addDataField(QStringLiteral("SERIAL"), TFieldType::ftInteger, 0);
    addDataField(nameColumn, TFieldType::ftString, 255);
    addDataField(QStringLiteral("NOTE"), TFieldType::ftString, 255);
}
