#pragma once
// Compact in-memory rows of a dataset. Each row is one run of bytes in a large shared block: its
// cell count, then each cell as one type-and-length byte (in the manner of SQLite's serial types)
// followed by the cell's value. A row is written once, straight into its block, as its cells
// arrive. Rows carry a stable id, which bookmarks use, so edits and deletes elsewhere never
// invalidate them. The blocks are kept by clear(), so that a dataset opened again reuses them.
//
// A cell's first byte:
//   0          null
//   1 to 8     an integer in that many bytes (little-endian, sign-extended)
//   9          a real, 8 bytes
//   10, 11     the integers 0 and 1, no bytes
//   12, 13     text, blob: a length (LEB128) and that many bytes
//   16 to 255  text of (byte - 16) bytes, 0 to 239
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

namespace db {

using Cells = std::vector<QVariant>;

class RowStore {
public:
    // Writes one row into the store: begin(), a call per cell, then RowStore::append or insert;
    // nothing else may change the store in between. The bytes go straight to the store's free
    // space; a row that reaches the end of a block is moved once, whole, to the next one.
    class Writer {
    public:
        explicit Writer(RowStore& store) : s(store) {}
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        void begin();
        void addNull() {
            reserve(1);
            *p++ = 0;
            ++count;
        }
        void addInt(qint64 v);
        void addReal(double v) {
            reserve(9);
            *p++ = char(TypeReal);
            std::memcpy(p, &v, 8);
            p += 8;
            ++count;
        }
        void addText(const char* utf8, int len) {
            if (len <= kShortTextMax) {
                reserve(1 + size_t(len));
                *p++ = char(TypeShortText + len);
                if (len) std::memcpy(p, utf8, size_t(len));
                p += len;
                ++count;
            } else {
                addLong(TypeText, utf8, len);
            }
        }
        // An empty blob may come as a null pointer.
        void addBlob(const void* data, int len) { addLong(TypeBlob, data, len); }
        void addValue(const QVariant& v);
        // Bytes of the row so far.
        int size() const { return int(p - start); }

    private:
        friend class RowStore;
        void reserve(size_t n) {
            if (size_t(end - p) < n) moveOn(n);
        }
        void moveOn(size_t n);
        void addLong(unsigned char type, const void* data, int len);
        RowStore& s;
        char* start = nullptr;
        char* p = nullptr;
        char* end = nullptr;
        int count = 0;
    };

    static constexpr unsigned char TypeNull = 0, TypeReal = 9, TypeZero = 10, TypeOne = 11, TypeText = 12,
                                   TypeBlob = 13, TypeShortText = 16;
    static constexpr int kShortTextMax = 255 - TypeShortText;

    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Drops every row; the blocks are kept for the rows that come next.
    void clear();
    int size() const { return int(rows.size()); }
    quint32 idAt(int row) const { return ids[row]; }
    // The row holding `id`, searching from `hint` outwards; -1 when gone.
    int indexOf(quint32 id, int hint = 0) const;

    QVariant cell(int row, int col) const;
    bool isNull(int row, int col) const;
    Cells cells(int row, int columns) const;

    // Keeps the row the writer wrote at `at` and returns its id.
    quint32 insert(int at, Writer& row);
    quint32 append(Writer& row) { return insert(size(), row); }
    quint32 insert(int at, const Cells& values);
    quint32 append(const Cells& values) { return insert(size(), values); }
    // Writes the row anew (it may have grown); its id stays.
    void replace(int row, const Cells& values);
    void remove(int row);
    void reserve(int n) {
        rows.reserve(n);
        ids.reserve(n);
    }

    // Bytes the encoded rows take, and bytes the store holds for them (kept blocks included).
    size_t encodedBytes() const;
    size_t allocatedBytes() const;

private:
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size;
    };
    // Makes room for `need` more bytes of a row started at `from`, `used` bytes written:
    // the row's bytes move to the start of the next block (or of a block of its own when large).
    // Returns the row's new start and sets `end` to the end of its block.
    char* nextBlock(const char* from, size_t used, size_t need, char*& end);
    // Ends the writer's row: its cell count written, its bytes taken from the free space.
    const char* commit(Writer& w);
    void encode(Writer& w, const Cells& values);

    // Each row's bytes and its id, side by side.
    std::vector<const char*> rows;
    std::vector<quint32> ids;
    // Blocks of kBlockSize, kept by clear() and used again in order; `current` is the number in
    // use, rows are written to the last of them from `blockFree` to `blockEnd`.
    std::vector<Block> blocks;
    // Blocks of one large row each, freed by clear().
    std::vector<Block> large;
    size_t current = 0;
    char* blockFree = nullptr;
    char* blockEnd = nullptr;
    quint32 nextId = 1;
};

} // namespace db
