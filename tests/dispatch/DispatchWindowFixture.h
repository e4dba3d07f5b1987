#pragma once
// The order windows as a dispatch list opens them: an order query with the order rules on a
// caller window, the dispatch and client dictionaries, the regions and product types, a kept
// client picker with its region picker, and the logged-on user with every right. Program
// variables go back to their start values afterwards.
#include "clients/SelectClientForm.h"
#include "clients/SelectClientRegionForm.h"
#include "core/XBQuery.h"
#include "dispatch/ServerQuery.h"
#include "base/XBChild.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowScripts.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class TEditClientServerForm;

// One dictionary row: field, find type, FIELD_ORDER, caption.
struct ServerRow {
    QString name;
    QString kind;
    int order;
    QString caption;
};

// A key to the window's focused control; a modal window that closed leaves the offscreen platform
// without an active window, which the window manager would give back to this one.
void press(QWidget* window, int key);
// Enter in the box, its window active.
void enter(QWidget* box);
// The window's focused control, the window active again.
QWidget* focusIn(QWidget* window);
// Types into a box as the operator does: the box takes the focus and its text is replaced (an
// empty text deletes it).
void typeInto(QWidget* box, const QString& text);

class DispatchWindowTest : public ::testing::Test {
protected:
    DispatchWindowTest();
    ~DispatchWindowTest() override;

    // Replaces the dispatch dictionary's rows and opens it in FIELD_ORDER order.
    void setDictionary(const QList<ServerRow>& rows);
    // The 15 default rows.
    void setDefaultDictionary();
    void addClient(const QString& recordId, const QString& number, const QString& name,
                   const QString& phone = {}, int completed = 0);
    // An order of a client, dispatched on 2025-03-01 at 09:30.
    void addOrder(const QString& recordId, const QString& clientRecordId, const QString& number,
                  const QString& status = QStringLiteral("已派工"));
    // A new order query with the rules as the settings and the status lists now stand (closed).
    void setupOrders();
    void openOrders();
    // The edit window with the list's fields set, shown (laid out) unless `show` is false.
    std::unique_ptr<TEditClientServerForm> editWindow(bool show = true, bool withClientPicker = true);
    // A column of the stored order.
    QVariant cell(const QString& column, const QString& serverRecordId);
    QVariant clientCell(const QString& column, const QString& clientRecordId);

    TestDatabase t;
    QWidget caller;
    // Made by setupOrders, owned by the caller window.
    TXBQuery* orders = nullptr;
    TServerQueryRules rules;
    TQuery dictionary;
    TQuery clientDictionary;
    TQuery regions;
    TQuery productTypes;
    TSelectClientRegionForm regionPicker;
    TSelectClientForm clientPicker;
    TRightsData rights;
};
