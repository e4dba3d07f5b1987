#include "platform/db/RowStore.h"

#include <QString>
#include <gtest/gtest.h>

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
    EXPECT_EQ(store.allocatedBytes(), 0u);
}

} // namespace
