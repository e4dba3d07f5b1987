#pragma once
// The client windows as their callers open them: a client query with the client rules on a caller
// window, the client field dictionary, a kept region picker over a four-level region tree, and the
// logged-on user with every right. Program variables go back to their start values afterwards.
#include "clients/ClientQuery.h"
#include "clients/SelectClientRegionForm.h"
#include "core/XBQuery.h"
#include "base/XBChild.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowScripts.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class TEditClientForm;
class TShowClientForm;

// One dictionary row: column, input kind, FIELD_ORDER as stored, caption.
struct DictionaryRow {
    QString name;
    QString kind;
    QVariant order;
    QString caption;
};

class ClientWindowTest : public ::testing::Test {
protected:
    ClientWindowTest();
    ~ClientWindowTest() override;

    // Replaces the dictionary's rows and opens it (FIELD_ORDER order).
    void setDictionary(const QList<DictionaryRow>& rows);
    // The default rows, as the browse window seeds them.
    void setDefaultDictionary();
    // A client row; the region, status and phone as given.
    void addClient(const QString& recordId, const QString& number, const QString& name, const QString& region,
                   const QString& status = "未审核", const QString& phone = {});
    void openClients();
    // The edit window with the caller's fields set; shown (laid out) unless `show` is false.
    std::unique_ptr<TEditClientForm> editWindow(bool show = true);
    std::unique_ptr<TShowClientForm> showWindow(TXBQuery* records, bool show = true);
    QVariant cell(const QString& column, const QString& recordId);

    TestDatabase t;
    QWidget caller;
    TXBQuery clients{&caller};
    TClientQueryRules rules;
    TQuery dictionary;
    TSelectClientRegionForm regions;
    TRightsData rights;
};
