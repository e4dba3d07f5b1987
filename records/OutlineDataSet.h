#pragma once
// The print buffer of a code tree's list: a scratch dataset over outline rows, with the fields
// SERIAL (the running row number), the tree's name column and NOTE. Never written anywhere.
#include "platform/db/DataSet.h"
#include "records/CodeTree.h"

class TOutlineDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TOutlineDataSet(QString nameColumn, QObject* owner = nullptr);
    // Replaces the rows; reopens when open.
    void SetRows(const QList<TOutlineRow>& rows);

protected:
    void InternalOpen() override;

private:
    QString nameColumn;
    QList<TOutlineRow> source;
};
