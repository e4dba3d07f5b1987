#pragma once
// Printing one dispatch order through a report template: what the order windows hand the
// print-choice window and the one function that shows it.
#include "reports/PrintFields.h"

#include <QString>

class QWidget;
class TDataSet;

// The print-choice window's fields for one order.
struct TServerOrderPrint {
    QString TemplateCaption;
    // The order window's print fields, every one offered to the master list only: one order
    // prints as one master record.
    TPrintFieldsArray MasterFields;
    // Templates are files of the database folder, named by their identifiers, or, when set, the
    // rows of this content table.
    QString TemplateTable;
    // The key the window's templates are listed under.
    QString PrintIndex;
    int ReportKind = 1;
    TDataSet* PrintDataSet = nullptr;
};

// The print of the order window's current order over `orders` with the window's `printFields`:
// caption "设置客户服务派工单(报表模版)", the templates listed under "EditClientServerForm", a
// one-dataset report. The edit window's templates are files of the database folder; the
// display's (`inTable`) are the rows of SYS_PRINT_CLIENT_SERVER_TABLE.
TServerOrderPrint ServerOrderPrintOf(const TPrintFieldsArray& printFields, TDataSet* orders,
                                     bool inTable = false);

// The content table of the order displays' templates.
inline const QString ServerOrderTemplateTable = QStringLiteral("SYS_PRINT_CLIENT_SERVER_TABLE");
// Shows the print-choice window for the request over `owner`, modally; the controls of the
// printed dataset are disabled meanwhile and enabled again also when printing fails. The current
// order is the one printed, and the dataset stays on it.
void PrintServerOrder(const TServerOrderPrint& request, QWidget* owner = nullptr);
