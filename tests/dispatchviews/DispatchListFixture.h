#pragma once
// What the order list tests share: a logged-on user with every right on the dispatch program,
// today fixed, the default statuses, regions three levels deep, and helpers writing clients,
// orders and documents and reading the rows of a list.
#include "tests/support/ScriptTest.h"

#include <QStringList>

class TXBQuery;

class DispatchListTest : public ClientScriptTest {
protected:
    DispatchListTest();

    // 001 北京 > 001001 海淀 > 001001001 中关村; 002 上海.
    void regions();
    void client(const QString& id, const QString& number, const QString& name, const QString& region,
                const QString& phone = {});
    void order(const QString& id, const QString& client, const QString& number,
               const QString& status = QStringLiteral("已派工"),
               const QString& date = QStringLiteral("2025-02-01"));
    // The 15 default dictionary rows with only the client number as a sort key (no sort question).
    void plainDictionary();
    // SERVER_ID of every row of the list, in its order; the cursor stays.
    static QStringList listed(TXBQuery* q, const QString& field = QStringLiteral("SERVER_ID"));
    QVariant cell(const QString& sql, const QVariantList& values = {});
};

// The next find dialog: all data chosen (true) or closed.
void answerFindNext(bool allData);
