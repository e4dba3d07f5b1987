#pragma once
// Compact in-memory rows of a dataset: each row is one byte block holding its cells
// (null, integer, real, UTF-8 text, blob) behind an offset table, stored at its exact size in
// large shared blocks. Rows carry a stable id, which bookmarks use, so edits and deletes
// elsewhere never invalidate them.
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

namespace db {

using Cells = std::vector<QVariant>;

class RowStore {
public:
    // Collects the cells of one row in order; the store copies the encoded row from it.
    class Builder {
    public:
        void begin() {
            offsets.clear();
            used = 0;
        }
        void addNull() { offsets.push_back(quint32(used)); }
        void addInt(qint64 v) { addTagged(TagInt, &v, 8); }
        void addReal(double v) { addTagged(TagReal, &v, 8); }
        void addText(const char* utf8, int len) { addTagged(TagText, utf8, len); }
        void addBlob(const void* data, int len) { addTagged(TagBlob, data, len); }
        void addValue(const QVariant& v);
        // Bytes of the encoded row.
        int size() const { return 3 + width() * int(offsets.size() + 1) + int(used); }
        // Writes the encoded row, size() bytes, to `out`.
        void writeTo(char* out) const;

    private:
        int width() const { return used < 0xFFFF ? 2 : 4; }
        void addTagged(char tag, const void* data, int len) {
            offsets.push_back(quint32(used));
            const size_t need = used + 1 + size_t(len);
            if (need > capacity) grow(need);
            char* p = payload.get() + used;
            p[0] = tag;
            if (len) std::memcpy(p + 1, data, size_t(len)); // an empty blob comes as a null pointer
            used = need;
        }
        void grow(size_t need);
        std::vector<quint32> offsets;
        std::unique_ptr<char[]> payload;
        size_t used = 0;
        size_t capacity = 0;
    };

    // The tag byte of a cell that is not null.
    static constexpr char TagInt = 'i', TagReal = 'r', TagText = 't', TagBlob = 'b';

    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    void clear();
    int size() const { return int(rows.size()); }
    quint32 idAt(int row) const { return rows[row].id; }
    // The row holding `id`, searching from `hint` outwards; -1 when gone.
    int indexOf(quint32 id, int hint = 0) const;

    QVariant cell(int row, int col) const;
    bool isNull(int row, int col) const;
    Cells cells(int row, int columns) const;

    // Inserts the row the builder holds at `at` and returns its id.
    quint32 insert(int at, const Builder& row);
    quint32 append(const Builder& row) { return insert(size(), row); }
    quint32 insert(int at, const Cells& values);
    quint32 append(const Cells& values) { return insert(size(), values); }
    void replace(int row, const Cells& values);
    void remove(int row);
    void reserve(int n) { rows.reserve(n); }

    // Bytes the encoded rows take, and bytes the store holds for them.
    size_t encodedBytes() const;
    size_t allocatedBytes() const;

private:
    struct Row {
        const char* data;
        quint32 id;
        quint32 size;
    };
    const char* store(const Builder& row, quint32& size);

    std::vector<Row> rows;
    // Rows are carved from blocks that live until clear(); a replaced row's old bytes stay
    // unused in their block.
    std::vector<std::unique_ptr<char[]>> blocks;
    char* blockFree = nullptr;
    size_t blockLeft = 0;
    size_t allocated = 0;
    quint32 nextId = 1;
};

} // namespace db
