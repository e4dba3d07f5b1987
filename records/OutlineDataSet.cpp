/*
 * Fills a dataset from a list of outline rows at each opening. The rows wait in `source`, so a new
 * list shows only once the dataset loads again.
 */
#include "records/OutlineDataSet.h"

TOutlineDataSet::TOutlineDataSet(QString name, QStringList values, QObject* owner)
    : TDataSet(owner), nameColumn(std::move(name)), valueColumns(std::move(values)) {}

void TOutlineDataSet::SetRows(const QList<TOutlineRow>& rows) {
    source = rows;
    if (Active()) {
        Close();
        Open();
    }
}

void TOutlineDataSet::InternalOpen() {
    beginLoad();
    for (int i = 0; i < source.size(); ++i) {
        // Cells follow the order of the addDataField calls below: serial from 1, name, values.
        db::Cells cells{qint64(i + 1), source[i].Name};
        for (int c = 0; c < valueColumns.size(); ++c)
            cells.push_back(source[i].Values.value(c));
        rows().append(cells);
    }
    addDataField(QStringLiteral("SERIAL"), TFieldType::ftInteger, 0);
    addDataField(nameColumn, TFieldType::ftString, 255);
    for (const QString& column : valueColumns)
        addDataField(column, TFieldType::ftString, 255);
}
