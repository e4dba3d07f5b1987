/*
 * Prepares and starts the printing of one dispatch order. ServerOrderPrintOf fills a plain request
 * without opening anything, and PrintServerOrder copies that request into the choice window's own
 * structure and shows it.
 */
#include "dispatch/ServerOrderPrint.h"

#include "platform/db/DataSet.h"
#include "reports/SelectPrintTableForm.h"

TServerOrderPrint ServerOrderPrintOf(const TPrintFieldsArray& printFields, TDataSet* orders, bool inTable) {
    TServerOrderPrint p;
    p.TemplateCaption = QStringLiteral("设置客户服务派工单(报表模版)");
    p.MasterFields = printFields;
    // The flags are rewritten in the request's copy, so the caller's field array keeps its own
    // list choices.
    for (TPrintFields& f : p.MasterFields) {
        f.InMasterList = true;
        f.InDetailList = false;
    }
    if (inTable) p.TemplateTable = ServerOrderTemplateTable;
    p.PrintIndex = QStringLiteral("EditClientServerForm");
    p.ReportKind = 1;
    p.PrintDataSet = orders;
    return p;
}

void PrintServerOrder(const TServerOrderPrint& request, QWidget* owner) {
    // Without a dataset there is no order to print, and no window opens.
    if (!request.PrintDataSet) return;
    TPrintChoice choice;
    choice.ReportKind = request.ReportKind;
    choice.TemplateCaption = request.TemplateCaption;
    choice.MasterFields = request.MasterFields;
    choice.PrintDataSet = request.PrintDataSet;
    choice.TemplateTable = request.TemplateTable;
    // The print choice holds the dataset's controls still while it is open.
    ShowPrintChoice(request.PrintIndex, choice, owner);
}
