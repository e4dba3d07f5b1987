#pragma once
// The statistics windows as the operator meets them: two regions (one with a child), two product
// types (the first one's subtree holding a type without an order number), four clients and their
// orders with some money left empty, and the logged-on user's rights on the statistics programs.
#include "tests/staff/StaffTestSupport.h"

#include <QPointer>

class TXBQuery;
class TXBAnalyzeForm;

class StatisticsTest : public StaffTest {
protected:
    StatisticsTest();
    ~StatisticsTest() override;

    // An order of the client: its money (NaN: empty) and status.
    void order(const QString& recordId, const QString& client, double money, double parts,
               const QString& status = QStringLiteral("已完工"));
    // The next find dialog takes its all-data choice, or cancels.
    static void findAllNext();
    static void cancelFindNext();
    // The query's rows as "column=value|…" of the columns named.
    static QStringList rows(TXBQuery& q, const QStringList& columns);
    // How many orders the condition text (over A, B) selects with its values bound.
    int countOrders(const QString& where, const QVariantList& values);
};
