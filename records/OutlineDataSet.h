#pragma once
// The print buffer of a code tree's list: a scratch dataset over outline rows, with the fields
// SERIAL (the running row number), the tree's name column and its outline columns. Never written
// anywhere.
#include "platform/db/DataSet.h"
#include "records/CodeTree.h"

class TOutlineDataSet : public TDataSet {
    Q_OBJECT
public:
    TOutlineDataSet(QString nameColumn, QStringList valueColumns, QObject* owner = nullptr);
    // Replaces the rows; reopens when open.
    void SetRows(const QList<TOutlineRow>& rows);

protected:
    void InternalOpen() override;

private:
    QString nameColumn;
    QStringList valueColumns;
    QList<TOutlineRow> source;
};
