#pragma once
// A table model over a dataset: one row per record, one column per field in field order (hidden
// fields included). Cells are read on demand from the dataset's rows (CellText), never copied.
// The model follows the dataset's change signals; the dataset's cursor is not moved.
#include <QAbstractTableModel>
#include <QPointer>

class TDataSet;
class TField;

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // True while rows are being inserted or removed (the views' current index moves on its own).
    bool ChangingRows() const { return changingRows > 0; }
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    // Follows `dataSet` (null: an empty model). The model does not own it.
    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return ds; }
    // The field shown in `column` (null when out of range or the dataset is closed).
    TField* FieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // After every reset for a change of the dataset's rows or fields.
    void dataSetReset();

private:
    void reset();
    void onRowsInserted(int first, int count);
    void onRowsRemoved(int first, int count);
    void onRowChanged(int row);
    // The dataset row that model row `row` shows; -1 while that row is being removed.
    int datasetRow(int row) const;

    QPointer<TDataSet> ds;
    QList<QMetaObject::Connection> links;
    int rows = 0;
    int changingRows = 0;
    int columns = 0;
    // While rows are announced after the dataset already changed: model rows from `shiftFrom` on
    // show dataset row + `shift`.
    int shiftFrom = -1;
    int shift = 0;
};
