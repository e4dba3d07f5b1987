#pragma once
// Compact in-memory rows of a dataset: each row is one byte block holding its cells
// (null, integer, real, UTF-8 text, blob) behind an offset table. Rows carry a stable id,
// which bookmarks use, so edits and deletes elsewhere never invalidate them.
#include <QByteArray>
#include <QVariant>
#include <vector>

namespace db {

using Cells = std::vector<QVariant>;

class RowStore {
public:
    // Collects the cells of one row in order, then encodes them.
    class Builder {
    public:
        void begin();
        void addNull();
        void addInt(qint64 v);
        void addReal(double v);
        void addText(const char* utf8, int len);
        void addBlob(const void* data, int len);
        void addValue(const QVariant& v);
        QByteArray finish();

    private:
        void mark();
        std::vector<quint32> offsets;
        QByteArray payload;
    };

    void clear();
    int size() const { return int(rows.size()); }
    quint32 idAt(int row) const { return rows[row].id; }
    // The row holding `id`, searching from `hint` outwards; -1 when gone.
    int indexOf(quint32 id, int hint = 0) const;

    QVariant cell(int row, int col) const;
    bool isNull(int row, int col) const;
    Cells cells(int row, int columns) const;

    // Inserts an encoded row at `at` and returns its id.
    quint32 insertEncoded(int at, QByteArray data);
    quint32 appendEncoded(QByteArray data) { return insertEncoded(size(), std::move(data)); }
    void replace(int row, const Cells& values);
    quint32 insert(int at, const Cells& values);
    void remove(int row);
    void reserve(int n) { rows.reserve(n); }

    static QByteArray encode(const Cells& values);

private:
    struct Row {
        quint32 id;
        QByteArray data;
    };
    std::vector<Row> rows;
    quint32 nextId = 1;
};

} // namespace db
