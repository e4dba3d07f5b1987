#pragma once
// The visit windows as a visit list opens them: a visit query with the visit rules on a caller
// window, the visit and client dictionaries, the regions, a region picker, and the logged-on user
// with every right; file dialogs answered from a queue. Program variables go back to their start
// values afterwards.
#include "clients/SelectClientRegionForm.h"
#include "core/XBQuery.h"
#include "base/XBChild.h"
#include "tests/support/ScriptTest.h"
#include "visits/VisitQuery.h"

#include <QWidget>
#include <memory>

class TEditClientDemandForm;

// One dictionary row: field, find type, FIELD_ORDER, caption.
struct DemandRow {
    QString name;
    QString kind;
    double order;
    QString caption;
};

class VisitWindowTest : public ClientScriptTest {
protected:
    VisitWindowTest();
    ~VisitWindowTest() override;

    // Replaces the visit dictionary's rows and opens it in FIELD_ORDER order.
    void setDictionary(const QList<DemandRow>& rows);
    void setDefaultDictionary();
    void addClient(const QString& recordId, const QString& number, const QString& name,
                   const QString& region = QStringLiteral("001"));
    // A visit of a client on 2025-02-01 at 10:00.
    void addVisit(const QString& recordId, const QString& clientRecordId, const QString& number,
                  const QString& status = QStringLiteral("未审核"));
    // A new visit query with the rules of `list` as the settings now stand (closed).
    void setupVisits(TDemandList list = TDemandList::Browse);
    void openVisits();
    // The edit window with the list's fields set, shown (laid out) unless `show` is false.
    std::unique_ptr<TEditClientDemandForm> editWindow(bool show = true, bool withClient = true);
    // A column of the stored visit.
    QVariant cell(const QString& column, const QString& demandRecordId);
    // The current row's text of the visit query.
    QString field(const QString& column);

    QWidget caller;
    // Made by setupVisits, owned by the caller window.
    TXBQuery* visits = nullptr;
    TDemandQueryRules rules;
    TQuery dictionary;
    TQuery clientDictionary;
    TQuery regions;
    TSelectClientRegionForm regionPicker;
    TRightsData rights;
};

// A key to the window, made active first (a modal window that closed leaves none active).
void press(QWidget* window, int key);
// Enter in the box, its window active.
void enter(QWidget* box);
// The window's focused control, the window active again.
QWidget* focusIn(QWidget* window);
// Replaces the box's text as the operator types it.
void typeIn(QWidget* box, const QString& text);
// Answers the client picker's first find with all data and takes the client of that number.
void pickClientNext(const QString& number);
