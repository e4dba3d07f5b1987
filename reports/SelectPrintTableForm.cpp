/*
 * Lets the operator pick a stored template of one print index and print, preview, edit or delete
 * it, add another, or export the data to Excel. ShowPrintChoice copies the caller's choice into
 * the form before showing it, because the first showEvent reads those settings, opens the title
 * query and fills the radio group. Actions on a title go through chosenTitle, which leaves Query
 * on the chosen row, where kind, id and name are then read. Kind "M" works with the master fields
 * and "MD" with the detail fields, both in printing and in the designer.
 */
#include "reports/SelectPrintTableForm.h"

#include "base/FormWiring.h"
#include "base/XBBaseForm.h"
#include "controls/DialogKeys.h"
#include "controls/RadioGroup.h"
#include "controls/SharedDialogs.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/report/PrinterState.h"
#include "platform/ui/Guard.h"
#include "reports/CreportForm.h"
#include "reports/ReportRunTime.h"

#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>

namespace {
// The two limits are separate: up to eight stored titles are listed, but adding is refused once
// there are six.
constexpr int kListedTitles = 8;
constexpr int kMostTitles = 6;

} // namespace

// Describes a print of one list: the same dataset is printed and exported, and the export columns
// take their names and captions from the print fields. ReportKind 1 makes a new template one of
// kind "M".
TPrintChoice ListPrintChoice(TDataSet* list, const TPrintFieldsArray& fields, const QString& templateCaption,
                             const QString& dataSetName, const QString& excelReportName) {
    TPrintChoice choice;
    choice.ReportKind = 1;
    choice.TemplateCaption = templateCaption;
    choice.MasterFields = fields;
    choice.MasterDataSetName = dataSetName;
    choice.PrintDataSet = list;
    choice.ExcelDataSet = list;
    choice.ExcelReportName = excelReportName;
    choice.ExportRowNumbers = true;
    for (const TPrintFields& f : fields)
        choice.ExportFields.append({f.FieldName, f.Caption});
    return choice;
}

// Runs the choice window modally and returns when it closes. All settings go in before showModal,
// as the window reads them when it is first shown.
void ShowPrintChoice(const QString& printIndex, const TPrintChoice& choice, QWidget* owner) {
    const std::unique_ptr<TSelectPrintTableForm> form(new TSelectPrintTableForm(owner));
    // Only the TPrintChoice part of the form is assigned; the widgets and the query are not
    // touched.
    static_cast<TPrintChoice&>(*form) = choice;
    form->GPRINT_INDEX = printIndex;
    // Templates are kept in a folder unless the caller names a table for them.
    form->TemplatePath = choice.TemplateTable.isEmpty() ? TemplateFolder() : QString();
    if (choice.ExcelDataSet) {
        form->Button_Excel->setEnabled(true);
        form->XBExcel->SetDataSet(choice.ExcelDataSet);
        form->XBExcel->SetReportName(choice.ExcelReportName);
    }
    // The caller's grid stays still while the print choice is open.
    TDataSet* held = choice.PrintDataSet;
    if (held) held->DisableControls();
    // Being declared after the form, the guard runs before the form is destroyed, and it runs on
    // an exception too. Each DisableControls thus gets its EnableControls.
    const auto release = qScopeGuard([held] {
        if (held) held->EnableControls();
    });
    ForceFocus(form.get());
    form->showModal();
}

TSelectPrintTableForm::TSelectPrintTableForm(QWidget* owner)
    : ui::TForm(owner, Qt::Dialog), titleUpdate(std::make_unique<TUpdateSQL>()) {
    SetWindowHelpTopic(this, HelpTopics::PrintChoice);
    setObjectName(QStringLiteral("SelectPrintTableForm"));
    setWindowTitle(QStringLiteral("打印报表选择窗口"));
    setFixedSize(390, 300);

    RadioGroup = new TRadioGroup(this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->setGeometry(5, 5, 380, 215);
    const auto button = [this](const char* name, const QString& caption, int left, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, top, 75, 27);
        return b;
    };
    Button_Print = button("Button_Print", QStringLiteral("打印[F11]"), 5, 228);
    Button_Pre = button("Button_Pre", QStringLiteral("打印预览"), 80, 228);
    button_Add = button("button_Add", QStringLiteral("新增报表"), 155, 228);
    button_Edit = button("button_Edit", QStringLiteral("修改报表"), 230, 228);
    Button_Delete = button("Button_Delete", QStringLiteral("删除报表"), 305, 228);
    Button_Excel = button("Button_Excel", QStringLiteral("导到Excel"), 155, 262);
    // Stays off until ShowPrintChoice is given a dataset to export; showEvent hides the button if
    // it is still off.
    Button_Excel->setEnabled(false);
    Button_Close = button("Button_Close", QStringLiteral("关闭[F12]"), 230, 262);

    // Every handler wired here runs inside ui::guarded, so an exception does not pass through Qt's
    // signal call.
    const auto on = [this](QPushButton* b, void (TSelectPrintTableForm::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    on(Button_Print, &TSelectPrintTableForm::Button_PrintClick);
    on(Button_Pre, &TSelectPrintTableForm::Button_PreClick);
    on(button_Add, &TSelectPrintTableForm::button_AddClick);
    on(button_Edit, &TSelectPrintTableForm::button_EditClick);
    on(Button_Delete, &TSelectPrintTableForm::Button_DeleteClick);
    on(Button_Excel, &TSelectPrintTableForm::Button_ExcelClick);
    connect(Button_Close, &QPushButton::clicked, this, [this] {
        setModalResult(ui::mrCancel);
        close();
    });

    Query = new TXBQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    SetupPrintTitleQuery(*Query, *titleUpdate, titles);
    DS = NewWindowDataSource(this, Query);
    ReportRunTime1 = new TReportRunTime(this);
    ReportRunTime1->setObjectName(QStringLiteral("ReportRunTime1"));
    XBExcel = new TXBExcel(this);
}

TSelectPrintTableForm::~TSelectPrintTableForm() {
    Query->XBQueryClose();
}

void TSelectPrintTableForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // The setup runs once, at the first show by the program; later shows and those from the window
    // system skip it.
    if (e->spontaneous() || shown) return;
    shown = true;
    ui::guarded([this] {
        XBSetupQueryDefaults(Query, true);
        SetFormImeNameByEditType(this, ImeName);
        // Rebuilt from the names given: a master called A and no detail name leave the single line
        // "SetDataSet(A);".
        ReportRunTime1->SetData.clear();
        ReportRunTime1->DefaultDataSet = PrintDataSet;
        for (const QString& name : {MasterDataSetName, DetailDataSetName})
            if (!name.isEmpty())
                ReportRunTime1->SetData << QStringLiteral("SetDataSet(") + name + QStringLiteral(");");
        // The close button moves from 230 to 155, into the place of the hidden Excel button.
        if (!Button_Excel->isEnabled()) {
            Button_Excel->hide();
            Button_Close->move(155, Button_Close->y());
        }
        DS->BrowseColor = AppBrowseColor;
        DS->EditColor = AppEditColor;
        DS->ColorOnFocus = AppFocusColor;
        // Installed here rather than in the constructor, because store() depends on settings the
        // caller fills in after construction.
        InstallTemplateContentDeletion(*Query, store());
        if (GPRINT_INDEX.isEmpty()) {
            ShowInfoMessage(QStringLiteral("没有GPRINT_INDEX"));
            // The query stays closed, and the handlers that need a title test for that.
            return;
        }
        Query->SetSQL(QStringLiteral("SELECT * FROM SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = :PRINT_INDEX "
                                     "ORDER BY PRINT_TYPE, PRINT_ID"));
        Query->ParamByName(QStringLiteral("PRINT_INDEX"))->SetAsString(GPRINT_INDEX);
        Query->XBQueryOpen();
        FillTemplateList();
    });
}

void TSelectPrintTableForm::keyPressEvent(QKeyEvent* e) {
    // Only the plain keys count; with Shift, Ctrl or Alt held they go on to the base class.
    if (e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier) {
        clickIfUsable(Button_Print);
        return;
    }
    if (e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier) {
        clickIfUsable(Button_Close);
        return;
    }
    ui::TForm::keyPressEvent(e);
}

// Lists the titles in query order and selects the first, or nothing when there are none. Any
// earlier selection is lost.
void TSelectPrintTableForm::FillTemplateList() {
    QStringList names;
    if (Query->Active()) {
        const TField* name = Query->FieldByName(QStringLiteral("PRINT_NAME"));
        for (int row = 0; row < Query->RecordCount() && names.size() < kListedTitles; ++row)
            names << Query->CellText(row, name);
    }
    RadioGroup->SetItems(names);
    RadioGroup->SetItemIndex(names.isEmpty() ? -1 : 0);
}

// The search is by name and ignores case, so titles of one print index that differ only in case
// are not told apart.
bool TSelectPrintTableForm::LocateTemplateTitle(const QString& name) {
    return Query->Locate(QStringLiteral("PRINT_INDEX;PRINT_NAME"), {GPRINT_INDEX, name}, loCaseInsensitive);
}

// Checks, in this order, that there are titles, that one is selected and that it is still found,
// with the caller's message for each failure. True means Query stands on the chosen row, and
// callers read their fields from it.
bool TSelectPrintTableForm::chosenTitle(const QString& noTitles, const QString& noChoice,
                                        const QString& notFound) {
    if (!Query->Active() || Query->IsEmpty()) {
        ShowInfoMessage(noTitles);
        return false;
    }
    const int chosen = RadioGroup->ItemIndex();
    if (chosen < 0) {
        ShowInfoMessage(noChoice);
        return false;
    }
    if (!LocateTemplateTitle(RadioGroup->Items().value(chosen))) {
        ShowInfoMessage(notFound);
        return false;
    }
    return true;
}

// Reads the titles again from the database, so that what the designer stored shows in the list.
void TSelectPrintTableForm::reopen() {
    Query->XBQueryClose();
    Query->XBQueryOpen();
    FillTemplateList();
}

// Loads the template of the query's current row into the run time, so chosenTitle must have
// succeeded first. The kind picks the field table before the template is read; with any other kind
// nothing is loaded.
bool TSelectPrintTableForm::LoadPrintTemplate(bool) {
    const QString kind = Query->FieldByName(QStringLiteral("PRINT_TYPE"))->AsString();
    if (kind == QLatin1String("M")) {
        ReportRunTime1->FieldTable = MasterFields;
    } else if (kind == QLatin1String("MD")) {
        ReportRunTime1->FieldTable = DetailFields;
    } else {
        ShowInfoMessage(QStringLiteral("没有打印字段列表"));
        return false;
    }
    const QString printId = Query->FieldByName(QStringLiteral("PRINT_ID"))->AsString();
    const TTemplateStore where = store();
    if (where.InFolder()) {
        if (!QFile::exists(where.FileOf(printId))) return bool(ReadTemplateContent(where, printId));
        return ReportRunTime1->SetReportFile(where.FileOf(printId));
    }
    const std::optional<QByteArray> content = ReadTemplateContent(where, printId);
    if (!content) return false;
    ReportRunTime1->SetReportFile(QString());
    return ReportRunTime1->LoadTemplateFromStream(*content);
}

// Each check can end the action before anything is drawn: a title, then an installed printer, then
// a template that loads. The preview needs a printer as well.
void TSelectPrintTableForm::printOrPreview(bool preview) {
    const bool chosen = preview ? chosenTitle(QStringLiteral("没有报表模版记录,不能预览报表"),
                                              QStringLiteral("请选择要预览的报表模版"),
                                              QStringLiteral("没有找到报表模版,不能预览报表"))
                                : chosenTitle(QStringLiteral("没有找到报表模版,不能打印报表"),
                                              QStringLiteral("请选择要打印的报表模版"),
                                              QStringLiteral("没有找到报表模版,不能打印报表"));
    if (!chosen) return;
    if (!prn::IsPrinterInstalled()) {
        ShowInfoMessage(QStringLiteral("未安装打印机"));
        return;
    }
    if (!LoadPrintTemplate(preview)) return;
    // The print job and a PDF written in place of a printer are named after the template.
    ReportRunTime1->Title = Query->FieldByName(QStringLiteral("PRINT_NAME"))->AsString();
    ReportRunTime1->SetVarValue(QStringLiteral("单位名称"), CompanyName);
    ReportRunTime1->DefaultDataSet = PrintDataSet;
    // The caller's dataset is back on its row afterwards.
    const TBookmark row = PrintDataSet && PrintDataSet->Active() ? PrintDataSet->GetBookmark() : 0;
    const auto back = qScopeGuard([this, row] {
        if (row && PrintDataSet && PrintDataSet->Active()) PrintDataSet->GotoBookmark(row);
    });
    if (preview)
        ReportRunTime1->Preview(true);
    else
        ReportRunTime1->Print(true);
}

void TSelectPrintTableForm::Button_PrintClick() {
    printOrPreview(false);
}

void TSelectPrintTableForm::Button_PreClick() {
    printOrPreview(true);
}

// Opens the designer on a new template when printId is empty, otherwise on the stored one, whose
// title comes from the query's current row.
void TSelectPrintTableForm::runDesigner(const QString& kind, const QString& printId) {
    const std::unique_ptr<TCreportForm> designer(new TCreportForm(this));
    const bool single = kind == QLatin1String("M");
    designer->PrintFields = single ? MasterFields : DetailFields;
    // The values are matched by position, so their order must follow the members of
    // TTemplateWindowSettings.
    static_cast<TTemplateWindowSettings&>(*designer) = {
        GPRINT_INDEX, kind,     TemplatePath,   TemplateTable, Today,        db::ServerDatabaseName,
        ImeName,      UserName, AppBrowseColor, AppFocusColor, AppEditColor, AppSqlType};
    designer->MasterDataSetName = MasterDataSetName;
    designer->ReportCompanyName = CompanyName;
    if (printId.isEmpty()) {
        designer->DetailDataSetName = DetailDataSetName;
        if (single) designer->PrintDataSet = PrintDataSet;
    } else {
        designer->TemplateId = printId;
        designer->TemplateTitle = Query->FieldByName(QStringLiteral("PRINT_NAME"))->AsString();
        // Comes after the settings, id and title above are in place, and before the window is
        // shown.
        designer->LoadTemplateIntoDesigner();
    }
    designer->showModal();
    // Done however the designer was closed.
    reopen();
}

// The operator is asked for a kind only when both captions are given; otherwise the caller's
// ReportKind stands. An answer other than 1 or 2 opens no designer.
void TSelectPrintTableForm::button_AddClick() {
    if (!TemplateCaption.isEmpty() && !SecondTemplateCaption.isEmpty())
        ReportKind =
            ChooseOf2WithClose(TemplateCaption, SecondTemplateCaption, QStringLiteral("设置选择窗口"));
    // With five titles a sixth can be added; with six the limit is reached.
    if (Query->Active() && Query->RecordCount() >= kMostTitles) {
        ShowInfoMessage(QStringLiteral("不能超过6个报表"));
        return;
    }
    if (ReportKind == 1)
        runDesigner(QStringLiteral("M"), {});
    else if (ReportKind == 2)
        runDesigner(QStringLiteral("MD"), {});
}

void TSelectPrintTableForm::button_EditClick() {
    if (!chosenTitle(QStringLiteral("没有报表模版记录,不能修改报表模版"),
                     QStringLiteral("请选择要修改的报表模版"),
                     QStringLiteral("没有找到报表模版,不能修改报表模版")))
        return;
    const QString kind = Query->FieldByName(QStringLiteral("PRINT_TYPE"))->AsString();
    if (kind == QLatin1String("M") || kind == QLatin1String("MD"))
        runDesigner(kind, Query->FieldByName(QStringLiteral("PRINT_ID"))->AsString());
}

void TSelectPrintTableForm::Button_DeleteClick() {
    if (!Query->Active()) return;
    if (!chosenTitle(QStringLiteral("没有报表模版记录,不能删除报表模版"),
                     QStringLiteral("请选择要删除的报表模版"),
                     QStringLiteral("没有找到报表模版,不能删除报表模版")))
        return;
    // The list is refilled on leaving, even when the deletion throws, so it matches the rows the
    // query still has.
    const auto refill = qScopeGuard([this] { FillTemplateList(); });
    Query->XBQueryDelete();
}

void TSelectPrintTableForm::Button_ExcelClick() {
    // Tells the export whether to number the rows, so it must come before the export starts.
    XBExcel->SetID(ExportRowNumbers);
    XBExcel->XBExcelExport(ExportFields, {}, ExportFooter);
}
