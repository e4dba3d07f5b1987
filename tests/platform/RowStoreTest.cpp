#include "platform/db/RowStore.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using db::Cells;
using db::RowStore;

// A client-like row of about 260 encoded bytes.
Cells clientRow(int i) {
    Cells row(36);
    row[0] = QStringLiteral("26%1").arg(i, 10, 10, QLatin1Char('0'));
    row[1] = QStringLiteral("客户名称%1").arg(i);
    row[2] = qint64(i);
    row[3] = 1234.5 + i;
    for (int c = 4; c < 12; ++c)
        row[c] = QStringLiteral("北京市海淀区");
    return row;
}

TEST(RowStore, RowsTakeTheirEncodedSize) {
    RowStore store;
    for (int i = 0; i < 10000; ++i)
        store.append(clientRow(i));
    const double encoded = double(store.encodedBytes());
    EXPECT_GT(encoded / store.size(), 200);
    EXPECT_LT(double(store.allocatedBytes()), 1.15 * encoded);
    EXPECT_EQ(store.cells(9999, 36), clientRow(9999));
}

TEST(RowStore, CellsRoundTripThroughEditsWithStableIds) {
    RowStore store;
    const QByteArray big(70000, 'x'); // wider than 16-bit offsets
    const Cells a{QVariant(), qint64(-7), 2.5, QStringLiteral("甲"), QByteArray(), QByteArray("\0b", 2)};
    const Cells b{big, QStringLiteral("乙"), QVariant()};
    const quint32 first = store.append(a);
    const quint32 second = store.append(b);
    EXPECT_EQ(store.cells(0, 6), a);
    EXPECT_TRUE(store.isNull(0, 0));
    EXPECT_FALSE(store.isNull(0, 4)); // an empty blob is no null
    EXPECT_EQ(store.cells(1, 3), b);
    EXPECT_TRUE(store.isNull(1, 7)); // past the row's cells

    store.replace(0, {QStringLiteral("改")});
    EXPECT_EQ(store.cell(0, 0), QStringLiteral("改"));
    EXPECT_EQ(store.idAt(0), first);
    const quint32 third = store.insert(0, {qint64(1)});
    EXPECT_EQ(store.indexOf(second, 0), 2);
    store.remove(1);
    EXPECT_EQ(store.indexOf(first), -1);
    EXPECT_EQ(store.indexOf(third), 0);
    EXPECT_EQ(store.cells(1, 3), b);
    store.clear();
    EXPECT_EQ(store.size(), 0);
    EXPECT_EQ(store.indexOf(third), -1);
}

// Every kind of cell, at the edges of its encoding, comes back as it went in.
TEST(RowStore, EveryKindOfCellRoundTrips) {
    RowStore store;
    Cells row{QVariant(), QString(""), QStringLiteral("文本"), QByteArray(), QByteArray("\0\x01\xff", 3)};
    for (qint64 v : {qint64(0), qint64(1), qint64(-1), qint64(2), qint64(127), qint64(128), qint64(-128),
                     qint64(-129), qint64(32767), qint64(-32768), qint64(1) << 40, -(qint64(1) << 47),
                     std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        row.push_back(v);
    for (double v : {0.0, -0.0, 1.0, 3.25, -1e300, 1234.5})
        row.push_back(v);
    for (int len : {238, 239, 240, 241, 1000, 70000})
        row.push_back(QString(len, QLatin1Char('a' + len % 26)));
    row.push_back(QByteArray(70000, 'b'));
    store.append(row);
    const Cells back = store.cells(0, int(row.size()));
    ASSERT_EQ(back.size(), row.size());
    for (size_t c = 0; c < row.size(); ++c) {
        EXPECT_EQ(back[c], row[c]) << c;
        if (c > 0) EXPECT_EQ(back[c].typeId(), row[c].typeId()) << c;
        EXPECT_EQ(store.isNull(0, int(c)), c == 0) << c;
    }
    EXPECT_EQ(back[1].typeId(), QMetaType::QString); // empty text is text, not null
    EXPECT_EQ(back[3].typeId(), QMetaType::QByteArray);
    EXPECT_EQ(back[5].typeId(), QMetaType::LongLong);
    EXPECT_EQ(back[19].typeId(), QMetaType::Double);
    EXPECT_TRUE(std::signbit(back[20].toDouble()));
}

// A cell takes one type-and-length byte beside its value: a null or a small integer nothing
// more, a short text its bytes, an integer only the bytes its value needs.
TEST(RowStore, ACellTakesOneByteBesideItsValue) {
    RowStore store;
    store.append(Cells(36));
    const size_t empty = store.encodedBytes();
    EXPECT_EQ(empty, 2u + 36u); // the cell count, a byte a null
    store.clear();
    store.append({QStringLiteral("北京市海淀区"), qint64(0), qint64(1), qint64(300), 7.5, QVariant()});
    EXPECT_EQ(store.encodedBytes(), empty - 36 + (1 + 18) + 1 + 1 + (1 + 2) + (1 + 8) + 1);
}

// The blocks stay with the store through clear() and take the next rows: opening the same
// dataset again allocates nothing new.
TEST(RowStore, BlocksAreKeptAcrossClearAndReused) {
    RowStore store;
    for (int i = 0; i < 5000; ++i)
        store.append(clientRow(i));
    const size_t held = store.allocatedBytes();
    for (int round = 0; round < 3; ++round) {
        store.clear();
        EXPECT_EQ(store.size(), 0);
        for (int i = 0; i < 5000; ++i)
            store.append(clientRow(i + round));
        EXPECT_EQ(store.allocatedBytes(), held);
        EXPECT_EQ(store.cells(0, 36), clientRow(round));
        EXPECT_EQ(store.cells(4999, 36), clientRow(4999 + round));
    }
    // A large row has a block of its own, which clear() gives back.
    store.append({QString(100000, QLatin1Char('x'))});
    EXPECT_GT(store.allocatedBytes(), held + 100000);
    store.clear();
    EXPECT_EQ(store.allocatedBytes(), held);
}

// A row written through the writer may cross the end of a block; it moves whole to the next one.
TEST(RowStore, RowsThatReachTheEndOfABlockMoveWhole) {
    RowStore store;
    RowStore::Writer w(store);
    std::vector<quint32> ids;
    for (int i = 0; i < 3000; ++i) {
        w.begin();
        w.addInt(i);
        const QByteArray text = QByteArray(i % 700, char('a' + i % 26));
        for (int c = 0; c < 3; ++c)
            w.addText(text.constData(), int(text.size()));
        w.addReal(i / 4.0);
        w.addBlob(nullptr, 0);
        w.addNull();
        ids.push_back(store.append(w));
    }
    for (int i = 0; i < 3000; ++i) {
        const QString text(i % 700, QLatin1Char(char('a' + i % 26)));
        ASSERT_EQ(store.cells(i, 7), (Cells{qint64(i), text, text, text, i / 4.0, QByteArray(), QVariant()}))
            << i;
        EXPECT_EQ(store.idAt(i), ids[size_t(i)]);
    }
}

// A row edited in place that grows, in steps past a block and past a large row, keeps its id
// and its neighbours.
TEST(RowStore, ARowThatGrowsWhenEditedKeepsItsIdAndNeighbours) {
    RowStore store;
    for (int i = 0; i < 3; ++i)
        store.append(clientRow(i));
    const quint32 id = store.idAt(1);
    for (int len : {0, 10, 300, 5000, 40000, 200000, 3}) {
        Cells edited = clientRow(1);
        edited[5] = QString(len, QLatin1Char('g'));
        edited[6] = qint64(len) << 20;
        store.replace(1, edited);
        ASSERT_EQ(store.cells(1, 36), edited) << len;
        EXPECT_EQ(store.idAt(1), id);
        EXPECT_EQ(store.cells(0, 36), clientRow(0));
        EXPECT_EQ(store.cells(2, 36), clientRow(2));
    }
    store.append(clientRow(3));
    EXPECT_EQ(store.cells(3, 36), clientRow(3));
}

} // namespace
