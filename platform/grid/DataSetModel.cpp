/*
 * Turns a dataset's change signals into Qt model notifications. The row and column counts are
 * cached and change only between the begin and end calls, because the dataset has already changed
 * when its signals arrive. While an insertion or removal is announced, shiftFrom and shift
 * translate the old row numbers that views still use into dataset rows. A change that does not fit
 * the cached counts becomes a full reset.
 */
#include "platform/grid/DataSetModel.h"

#include "platform/db/DataSet.h"

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

TDataSetModel::~TDataSetModel() = default;

void TDataSetModel::SetDataSet(TDataSet* dataSet) {
    if (dataSet == ds) return;
    for (const auto& c : links)
        disconnect(c);
    links.clear();
    ds = dataSet;
    if (ds) {
        links << connect(ds, &TDataSet::dataSetChanged, this, &TDataSetModel::reset);
        links << connect(ds, &TDataSet::rowsInserted, this, &TDataSetModel::onRowsInserted);
        links << connect(ds, &TDataSet::rowsRemoved, this, &TDataSetModel::onRowsRemoved);
        links << connect(ds, &TDataSet::rowChanged, this, &TDataSetModel::onRowChanged);
        // The signal names a field but no row, so the whole current row is refreshed; onRowChanged
        // ignores -1.
        links << connect(ds, &TDataSet::recordChanged, this,
                         [this](TField*) { onRowChanged(ds ? ds->CurrentRow() : -1); });
        // Qt clears QPointers before it emits destroyed, so reset() finds ds null here and empties
        // the model.
        links << connect(ds, &QObject::destroyed, this, [this] {
            links.clear();
            reset();
        });
    }
    reset();
}

TField* TDataSetModel::FieldAt(int column) const {
    if (!ds || !ds->Active() || column < 0 || column >= ds->FieldCount()) return nullptr;
    return ds->Fields(column);
}

void TDataSetModel::reset() {
    beginResetModel();
    const bool open = ds && ds->Active();
    rows = open ? ds->RecordCount() : 0;
    columns = open ? ds->FieldCount() : 0;
    shiftFrom = -1;
    shift = 0;
    endResetModel();
    // Emitted after endResetModel so that receivers already see the new counts.
    emit dataSetReset();
}

void TDataSetModel::onRowsInserted(int first, int count) {
    if (count <= 0) return;
    // The cached count plus the new rows must equal the dataset's count; otherwise several changes
    // have run together and row numbers cannot be mapped.
    if (first < 0 || first > rows || !ds || ds->RecordCount() != rows + count) {
        reset();
        return;
    }
    ++changingRows;
    // With 5 rows and 2 inserted at 3, a view asking for row 3 during beginInsertRows gets dataset
    // row 5, its old record.
    shiftFrom = first;
    shift = count;
    beginInsertRows({}, first, first + count - 1);
    rows += count;
    // The shift ends before endInsertRows, since views read by the new numbering from then on.
    shiftFrom = -1;
    shift = 0;
    endInsertRows();
    --changingRows;
}

void TDataSetModel::onRowsRemoved(int first, int count) {
    if (count <= 0) return;
    if (first < 0 || first + count > rows || !ds || ds->RecordCount() != rows - count) {
        reset();
        return;
    }
    ++changingRows;
    shiftFrom = first;
    shift = -count;
    beginRemoveRows({}, first, first + count - 1);
    rows -= count;
    shiftFrom = -1;
    shift = 0;
    endRemoveRows();
    --changingRows;
}

void TDataSetModel::onRowChanged(int row) {
    // Without columns the index of the last cell would be invalid.
    if (row < 0 || row >= rows || columns == 0) return;
    emit dataChanged(index(row, 0), index(row, columns - 1));
}

int TDataSetModel::datasetRow(int row) const {
    if (shiftFrom < 0 || row < shiftFrom) return row;
    // With 2 rows removed at 1, shift is -2: rows 1 and 2 are gone and give -1, and row 3 maps to
    // dataset row 1.
    if (shift < 0 && row < shiftFrom - shift) return -1;
    return row + shift;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows || index.column() >= columns) return {};
    const TField* f = FieldAt(index.column());
    if (!f) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int row = datasetRow(index.row());
        return row < 0 || row >= ds->RecordCount() ? QString() : ds->CellText(row, f);
    }
    case Qt::TextAlignmentRole:
        return int((isNumericType(f->DataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const TField* f = section < columns ? FieldAt(section) : nullptr;
    return f ? f->DisplayLabel() : QVariant();
}
