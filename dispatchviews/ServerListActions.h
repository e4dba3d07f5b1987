#pragma once
// What the order lists that change orders (the management window and the list of one client's
// orders) share: opening the order edit window on their list, the administrator's set-up choice
// and the print choice of the list.
#include "base/XBChild.h"
#include "controls/FindCondition.h"
#include "reports/PrintFields.h"

#include <QString>
#include <functional>

class QWidget;
class TDataSet;
class TSelectClientForm;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TXBNDBGrid;
class TXBQuery;
struct TServerQueryRules;

// What a list hands the order edit window.
struct TServerListLinks {
    TXBQuery* Orders = nullptr; // the list, with the order rules
    TRightsData Rights;
    TDataSet* ServerDictionary = nullptr;
    TXBQuery* ClientDictionary = nullptr; // seeded before the window opens when empty
    TDataSet* Regions = nullptr;
    TServerQueryRules* Rules = nullptr;
    TPrintFieldsArray PrintFields;
    TSelectClientRegionForm* RegionPicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    TSelectClientForm* ClientPicker = nullptr;
    // The caller's row of the order's client (a client or call list), or none.
    TXBQuery* ClientRow = nullptr;
    // From a call: the caller's clients, which the client picker lists, and the caller's number.
    TFindCondition PresetClientFilter;
    QString PresetClientFilterText;
};

enum class TServerEditCommand { Add, Edit, Show };
// The edit window over the list: appending (also on an empty list), editing ("没有售后服务派工资料"
// on an empty list) or showing the current order (a double click).
void OpenServerEditWindow(const TServerListLinks& links, TServerEditCommand command);

// The dispatch field set-up: "只有系统管理员才能设置" for others; `fieldsChanged` runs after a
// confirmed change.
void RunServerFieldSetup(TDataSet* dictionary, const std::function<void()>& fieldsChanged);
// "设置": the field set-up ("只有系统管理员才能设置" for others; `fieldsChanged` runs after a
// confirmed change) or the reminder field's set-up over `dictionary`.
void RunServerListSetup(TDataSet* dictionary, const std::function<void()>& fieldsChanged);

// The list's print choice under `printIndex`: its print fields offered to the list's templates
// as `dataSetName`, the list exported to Excel as "售后服务派工单报表" with the grid's sums of the
// money and number columns when `withTotals`.
void PrintServerList(const QString& printIndex, TXBQuery* orders, const TPrintFieldsArray& printFields,
                     const TXBNDBGrid* grid, const QString& templateCaption, const QString& dataSetName,
                     bool withTotals, QWidget* owner);
