#pragma once
// The pop-up list of the complaints behind the current row of a caller's dataset, as the list of
// one client's complaints and the read-only list behind a statistics row share it: 900 × 520, the
// header line above the grid, the complaints joined with their clients with the complaint rules,
// the columns from the complaint field dictionary (TTruckListColumns of the list's kind), the
// grid's saved layout under the kind's form name, the sort order chosen once, and the navigation
// buttons that move the caller's dataset and list the complaints of its new row. The descendant
// gives the header line, the extra condition and its buttons.
#include "complaints/TruckListColumns.h"
#include "complaints/TruckQuery.h"
#include "controls/FindCondition.h"
#include "base/XBAppPopForm.h"

#include <QStringList>

class TDataSet;
class TFindFormDialog;
class TXB3DLabel;

class TTruckListForm : public TXBAppPopForm {
    Q_OBJECT
public:
    ~TTruckListForm() override;

    // The caller's open dataset whose current row names the client; the navigation moves it.
    TXBQuery* ClientQuery = nullptr;
    // The column of ClientQuery the complaints are listed by: SERVER_RECORD_ID lists those of the
    // caller's current order.
    QString LinkColumn = QStringLiteral("CLIENT_RECORD_ID");
    // Open regions, the looked-up region names' source.
    TDataSet* RegionDataSet = nullptr;

    TXBQuery* QyFieldName;
    TXB3DLabel* Label24;
    QFrame* PanelShow;
    // Given the descriptors, never shown.
    TFindFormDialog* FindFormDialog;
    QPushButton* button1_first = nullptr;
    QPushButton* button1_prior = nullptr;
    QPushButton* button1_next = nullptr;
    QPushButton* button1_last = nullptr;
    QPushButton* button_File;
    TPrintFieldsArray PrintFields;
    QStringList SortCaptions;
    QStringList SortColumns;
    TTruckQueryRules& Rules() { return rules; }

    // The header line and the complaints of the current row of ClientQuery.
    void RequeryClientTrucks();
    // Moves ClientQuery ("已到第一个纪录" / "已到最后一个纪录" at its ends) and lists again.
    void MoveClient(TXBMove move);
    // "电子文档": the documents of the current complaint.
    void button_FileClick(QObject* Sender);

protected:
    TTruckListForm(QWidget* owner, TTruckListKind kind);

    virtual QString HeaderLine() = 0;
    // A condition beside the client's, its values bound; none by default.
    virtual TFindCondition ExtraCondition() { return {}; }
    // Builds the descriptors and the rest from the dictionary (at creation and after a set-up).
    void ArrangeFields();
    // After a confirmed field set-up: every user's saved layout of the grid goes, the columns are
    // built again and the list opened again.
    void ApplyFieldChanges();
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;

    TTruckListKind kind;

private:
    TTruckQueryRules rules;
};

// The row's text of `field` in `ds`, empty for a closed or empty dataset or a missing field.
QString TruckListText(const TDataSet* ds, const QString& field);
