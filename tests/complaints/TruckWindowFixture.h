#pragma once
// The complaint windows as a complaint list opens them: a complaint query with the complaint rules
// on a caller window, the complaint and client dictionaries, the regions, a kept region picker and
// the logged-on user with every right. Program variables go back to their start values afterwards.
#include "clients/SelectClientRegionForm.h"
#include "complaints/TruckQuery.h"
#include "core/XBQuery.h"
#include "base/XBChild.h"
#include "tests/support/ScriptTest.h"

#include <QWidget>
#include <memory>

class TEditClientTruckForm;

// One dictionary row: field, find type, FIELD_ORDER, caption.
struct TruckRow {
    QString name;
    QString kind;
    double order;
    QString caption;
};

class TruckWindowTest : public ClientScriptTest {
protected:
    TruckWindowTest();
    ~TruckWindowTest() override;

    // Replaces the complaint dictionary's rows and opens it in FIELD_ORDER order.
    void setDictionary(const QList<TruckRow>& rows);
    void setDefaultDictionary();
    void addClient(const QString& recordId, const QString& number, const QString& name,
                   const QString& region = QStringLiteral("001"));
    // A complaint of a client, made on 2025-03-01 at 09:30.
    void addComplaint(const QString& recordId, const QString& clientRecordId, const QString& number,
                      const QString& status = QStringLiteral("未审核"));
    // A new complaint query with the rules (key prefix `prefix`) as the settings now stand (closed).
    void setupComplaints(const QString& prefix = QStringLiteral("S"));
    void openComplaints();
    // The edit window with the browse list's fields set, shown (laid out) unless `show` is false.
    std::unique_ptr<TEditClientTruckForm> editWindow(bool show = true);
    QVariant cell(const QString& column, const QString& truckRecordId);
    QString field(const QString& name) const;

    QWidget caller;
    TXBQuery* complaints = nullptr;
    TTruckQueryRules rules;
    TQuery dictionary;
    TQuery clientDictionary;
    TQuery regions;
    TSelectClientRegionForm regionPicker;
    TRightsData rights;
};
