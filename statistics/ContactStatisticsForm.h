#pragma once
// The statistics of the client contacts (return visits, complaints): per client of the selected
// region, the number of its records that meet the find condition and the sum of every number
// column its field dictionary places, in one grouped statement. The entity gives its table, its
// columns and captions and how an empty value sums. A statistics list window opened by the main
// window and freed when it closes.
#include "core/Globals.h"
#include "reports/PrintFields.h"
#include "statistics/XBAnalyzeForm.h"

#include <array>
#include <utility>

class QToolButton;
class TSelectEmployeeForm;

struct TContactStatisticsSettings {
    QString WindowName;                 // "ClientDemandQueryForm": object name, layout key and print index
    QString Table;                      // "XB_CLIENT_DEMAND_TABLE"
    QString RecordColumn;               // "DEMAND_RECORD_ID": what is counted
    QString CountColumn;                // "DEMAND_NUMBER"
    QString Title;                      // the module word: "售后回访"
    QString Dictionary;                 // "SYS_CLIENT_DEMAND_FIELD_TABLE"
    QString LayoutTable;                // "SYS_CLIENT_DEMAND_QUERY_TABLE"
    TFieldCaptions* Captions = nullptr; // the entity's caption variables
    // An empty value adds 0 (the sum of only empty values is 0, not empty).
    bool EmptyAddsZero = false;
    // The value lists of the text columns "<TextFieldPrefix>1" to 12 and their picker.
    QString TextFieldPrefix; // "DEMAND_TEXT_FIELD"
    // Writes the dictionary's default rows when it is empty.
    bool (*SeedDictionary)() = nullptr;
    bool (*PickTextField)(int n, QString& value, QString& id, const QString& caption) = nullptr;
    // Stores a dictionary row's caption; none: in Captions under the row's column.
    void (*RegisterCaption)(const QString& column, const QString& caption) = nullptr;
    // The entity's marks of a field set-up; the window reads its own when it closes.
    std::array<bool, 3>* LayoutReset = nullptr;
    int LayoutFlag = 1;
};

// The statement of a contact statistic under `where` (over A, the records, and B, their
// clients) with `sums` ("SUM(A.X) AS X,…", may be empty), then `order`.
QString ContactStatisticSql(const TContactStatisticsSettings& settings, const QString& sums,
                            const QString& where, const QString& order);

class TContactStatisticsForm : public TXBAnalyzeForm {
    Q_OBJECT
public:
    ~TContactStatisticsForm() override;

    TXBQuery* QyFieldName;
    TXBQuery* QyClientFieldName;
    TXBQuery* QyClientRegion;  // the regions, for the records' list
    QToolButton* SpeedButton1; // "相关客户资料"
    QToolButton* SpeedButton4; // "相关" + title + "资料"
    QToolButton* SpeedButton6; // "事务提醒资料"
    TPrintFieldsArray PrintFields;
    // The sum items of the select list.
    QString SumText;
    // The region condition of the rows shown.
    TFindCondition ShownRegionCondition;

    // The records behind the current row as a list of them counts them: the statistic's region
    // and find conditions with their values, and the row's client.
    TFindCondition RowCondition() const;
    // The region and find conditions of the rows shown, joined (a drill-down's filter).
    TFindCondition ShownCondition() const { return Joined(ShownRegionCondition, FindCondition); }

    void button_printClick(QObject* Sender);
    void SpeedButton1Click();
    // "相关" + title + "资料": the records behind the current row (ShowRecordList).
    void SpeedButton4Click();

protected:
    TContactStatisticsForm(QWidget* owner, const TContactStatisticsSettings& settings);
    const TContactStatisticsSettings& Settings() const { return settings; }
    void RunStatistic() override;
    void OpeningFindCancelled() override;
    void FindChanged() override { computedCode.clear(); }
    // Shows the entity's list of the current row's records, modally.
    virtual void ShowRecordList() = 0;

private:
    void buildFields();
    QString clientCaption(const QString& column) const;

    TContactStatisticsSettings settings;
    QString computedCode;
    TSelectEmployeeForm* employeePicker = nullptr; // owned by the window
};
