/*
 * Holds the actions that dispatch list windows share: opening the edit window, changing the field
 * set-up or reminder field, and printing. Each function gets what it needs as arguments and keeps
 * no state between calls; windows react to changed fields through a callback. OpenServerEditWindow
 * prepares the datasets first and then passes the links on to a modal form.
 */
#include "dispatchviews/ServerListActions.h"

#include "base/XBFormActions.h"
#include "clients/ClientFieldDictionary.h"
#include "controls/SharedDialogs.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/ServerQuery.h"
#include "dispatch/SetClientServerFieldForm.h"
#include "dispatch/SetClientServerForm.h"
#include "reports/SelectPrintTableForm.h"

void OpenServerEditWindow(const TServerListLinks& links, TServerEditCommand command) {
    TXBQuery* orders = links.Orders;
    XBOpenQuery(orders);
    // Only editing needs an existing order. Adding has to work on an empty list, and Show is not
    // stopped here either.
    if (command == TServerEditCommand::Edit && orders->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有售后服务派工资料"));
        return;
    }
    if (links.ClientDictionary) {
        if (!links.ClientDictionary->Active()) links.ClientDictionary->XBQueryOpen();
        // Seeding is tried only when the dictionary is empty. If it succeeds, the query must be
        // closed and reopened, because the open result was read before the rows were added.
        if (links.ClientDictionary->IsEmpty() && SeedClientFieldTable()) {
            links.ClientDictionary->XBQueryClose();
            links.ClientDictionary->XBQueryOpen();
        }
    }
    TEditClientServerForm form;
    form.EditDataSet = orders;
    form.Rights = links.Rights;
    form.ServerFieldQuery = links.ServerDictionary;
    form.ClientFieldQuery = links.ClientDictionary;
    form.RegionQuery = links.Regions;
    // Points into the caller's rules instead of copying them, so they must outlive the modal form.
    // Without rules there are no checks, and automatic numbering below is off.
    form.CheckData = links.Rules ? &links.Rules->Checks : nullptr;
    form.PrintFields = links.PrintFields;
    form.RegionPicker = links.RegionPicker;
    form.EmployeePicker = links.EmployeePicker;
    form.ClientPicker = links.ClientPicker;
    form.AutoServerId = links.Rules && links.Rules->AutoServerId;
    form.ClientRecordDataSet = links.ClientRow;
    form.PresetClientFilter = links.PresetClientFilter;
    form.PresetClientFilterText = links.PresetClientFilterText;
    // At most one of the two flags is true; for Show both are false.
    form.AddOnShow = command == TServerEditCommand::Add;
    form.EditOnShow = command == TServerEditCommand::Edit;
    ForceFocus(&form);
    form.showModal();
}

void RunServerFieldSetup(TDataSet* dictionary, const std::function<void()>& fieldsChanged) {
    // The designer always runs first; the callback follows only if it returns true and a callback
    // was given.
    if (ShowFieldDesigner<TSetClientServerFieldForm>(dictionary) && fieldsChanged) fieldsChanged();
}

void RunServerListSetup(TDataSet* dictionary, const std::function<void()>& fieldsChanged) {
    const int choice =
        ChooseOf2WithCloseAt(0, QStringLiteral("设置客户服务派工字段"),
                             QStringLiteral("设置客户服务派工提醒字段"), QStringLiteral("操作选择"));
    // Any answer other than 1 or 2, such as closing the dialog, changes nothing.
    if (choice == 1) {
        RunServerFieldSetup(dictionary, fieldsChanged);
    } else if (choice == 2) {
        SetServerAwakeSettings(dictionary);
    }
}

void PrintServerList(const QString& printIndex, TXBQuery* orders, const TPrintFieldsArray& printFields,
                     const TXBNDBGrid* grid, const QString& templateCaption, const QString& dataSetName,
                     bool withTotals, QWidget* owner) {
    TPrintChoice choice = ListPrintChoice(orders, printFields, templateCaption, dataSetName,
                                          QStringLiteral("售后服务派工单报表"));
    if (withTotals) {
        // Only these columns can get a sum. Any other column stays blank in the export footer,
        // even if the grid shows a footer for it.
        static const QStringList summed{
            QStringLiteral("SERVER_ADJUNCT_MONEY"), QStringLiteral("SERVER_MONEY"),
            QStringLiteral("SERVER_TOTAL_MONEY"),   QStringLiteral("SERVER_NUMBER"),
            QStringLiteral("SERVER_NUMBER_FIELD1"), QStringLiteral("SERVER_NUMBER_FIELD2")};
        // One footer entry is added per export column, blank ones included, so that the footer
        // lines up with the columns by position. CLIENT_NAME, SERVER_MONEY, STATUS gives blank,
        // the sum, blank.
        for (const TExcelFieldName& column : choice.ExportFields) {
            QString sum;
            if (summed.contains(column.FieldName)) GetFooterSumText(grid, column.FieldName, sum);
            choice.ExportFooter.append({sum, {}});
        }
    }
    ShowPrintChoice(printIndex, choice, owner);
}
