#pragma once
// "打印报表选择窗口": the one way the program prints with designed templates. It lists the
// template titles stored under the calling window's print index, prints or previews the chosen
// one with the caller's datasets through its report run time, opens the designer to add or
// change a template, deletes titles (with their content), and exports the caller's rows to
// Excel. Made per print, shown modally, freed by the caller: ShowPrintChoice does all of that.
#include "core/XBExcel.h"
#include "platform/ui/Form.h"
#include "reports/PrintFields.h"
#include "reports/PrintTemplateStore.h"

#include <memory>

class QPushButton;
class TDataSet;
class TRadioGroup;
class TReportRunTime;
class TUpdateSQL;
class TXBDataSource;
class TXBQuery;

// What a window's print command hands the print choice.
struct TPrintChoice {
    // 1 single-table templates ("M", MasterFields), 2 master-detail templates ("MD", DetailFields).
    int ReportKind = 1;
    // The designer's caption of each kind; with both set, adding asks which kind to make.
    QString TemplateCaption;
    QString SecondTemplateCaption;
    TPrintFieldsArray MasterFields;
    TPrintFieldsArray DetailFields;
    // Registrations "M,ClientForm.Query": a dataset name, a comma, the window and its component.
    QString MasterDataSetName;
    QString DetailDataSetName;
    // The content table; when empty the templates are files in the database folder.
    QString TemplateTable;
    // The caller's dataset: printed where no registration names one; its row is kept.
    TDataSet* PrintDataSet = nullptr;
    // The Excel export of the caller's rows (no dataset: no Excel button).
    TDataSet* ExcelDataSet = nullptr;
    QString ExcelReportName;
    TExcelFieldArray ExportFields;
    TExcelFieldArray ExportFooter;
    bool ExportRowNumbers = false;
};

// The print command of a window: the print choice on the templates of `printIndex`, modal,
// with the caller's dataset held still while it is open.
void ShowPrintChoice(const QString& printIndex, const TPrintChoice& choice, QWidget* owner);

// The print choice of a list window's single-table templates: `fields` offered to the templates
// under `dataSetName` ("M,ClientForm.Query"), the list printed and exported to Excel as
// `excelReportName` with those fields' captions and row numbers.
TPrintChoice ListPrintChoice(TDataSet* list, const TPrintFieldsArray& fields, const QString& templateCaption,
                             const QString& dataSetName, const QString& excelReportName);

// The window's public fields are those of the print command (its base TPrintChoice), the print
// index and the template folder.
class TSelectPrintTableForm : public ui::TForm, public TPrintChoice {
    Q_OBJECT
public:
    explicit TSelectPrintTableForm(QWidget* owner = nullptr);
    ~TSelectPrintTableForm() override;

    QString GPRINT_INDEX;
    // The folder store; when empty, the content table TemplateTable.
    QString TemplatePath;

    TRadioGroup* RadioGroup;
    QPushButton* Button_Print;
    QPushButton* Button_Pre;
    QPushButton* button_Add;
    QPushButton* button_Edit;
    QPushButton* Button_Delete;
    // Disabled unless the caller enables it (and gives XBExcel its dataset and name).
    QPushButton* Button_Excel;
    QPushButton* Button_Close;
    TXBQuery* Query;
    TXBDataSource* DS;
    TReportRunTime* ReportRunTime1;
    TXBExcel* XBExcel;

    void Button_PrintClick();
    void Button_PreClick();
    void button_AddClick();
    void button_EditClick();
    void Button_DeleteClick();
    void Button_ExcelClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FillTemplateList();
    bool LocateTemplateTitle(const QString& name);
    // The title chosen in the list made the query's current row; else the message that fits
    // (no titles, none chosen, not found) and false.
    bool chosenTitle(const QString& noTitles, const QString& noChoice, const QString& notFound);
    bool LoadPrintTemplate(bool preview);
    void reopen();
    void printOrPreview(bool preview);
    // The designer for a template of `kind` ("M" or "MD"), modal; then the list is read again.
    void runDesigner(const QString& kind, const QString& printId);
    TTemplateStore store() const {
        return {TemplatePath, TemplatePath.isEmpty() ? TemplateTable : QString()};
    }

    TPrintTitleDescriptors titles;
    std::unique_ptr<TUpdateSQL> titleUpdate;
    bool shown = false;
};
