#pragma once
// "<title>录入编辑窗口": the return visits of one client, the current client of the caller's
// client list. The operator adds, edits, deletes and audits them (in the visit edit window, the
// client fixed), opens their documents, prints the list and, as administrator, lays out the visit
// fields; the record buttons step through the caller's clients. The caller sets the fields below
// and Rights (the return-visit program's), shows it modally and frees it.
#include "base/XBAppPopForm.h"
#include "reports/PrintFields.h"
#include "visits/VisitQuery.h"

#include <memory>

class QAbstractButton;
class QFrame;
class TDataSet;
class TXB3DLabel;
class TXBQuery;

class TSelectClientDemandForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientDemandForm(QWidget* owner = nullptr);
    ~TSelectClientDemandForm() override;

    // The caller's clients, positioned on the client; the record buttons move it.
    TXBQuery* SourceDataSet = nullptr;
    // The column of SourceDataSet the visits are listed by: SERVER_RECORD_ID lists the visits of
    // the caller's current order, and a new visit takes that order too.
    QString LinkColumn = QStringLiteral("CLIENT_RECORD_ID");
    // Open regions, where the region names are looked up.
    TDataSet* RegionDataSet = nullptr;
    // The caller's print fields: its client columns lead this list's.
    TPrintFieldsArray ClientPrintFields;
    // Its caption is written again after a field set-up.
    QAbstractButton* CallerButton = nullptr;

    // The return-visit dictionary.
    TXBQuery* QyFieldName;
    TXB3DLabel* Label24;
    QFrame* PanelShow; // over the grid while its columns are rebuilt
    QPushButton* Button_Set;
    QPushButton* Button_File;
    QPushButton* Button_Check;
    QPushButton* button1_first;
    QPushButton* button1_prior;
    QPushButton* button1_next;
    QPushButton* button1_last;
    TPrintFieldsArray PrintFields;
    QStringList SortCaptions;
    QStringList SortColumns;

    // The header line, then the visits of the client on which SourceDataSet stands.
    void RequeryClientDemands();

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    virtual void Button_PrintClick(QObject* Sender);
    void Button_SetClick(QObject* Sender);
    void Button_FileClick(QObject* Sender);
    void Button_CheckClick(QObject* Sender);
    void DBGridDblClick();

protected:
    // The list of `kind` (one client's or one order's visits).
    TSelectClientDemandForm(QWidget* owner, TDemandList kind);
    void FormShow() override;
    // `leading` followed by the visit's print fields.
    TPrintFieldsArray PrintedFields(const TPrintFieldsArray& leading) const;

private:
    void initClientDemandFields();
    // The duplicate-number message while the dictionary names no number.
    QString defaultNumberMessage() const;
    TDemandList listKind;
    void openEditWindow(bool add, bool edit);

    struct Private;
    std::unique_ptr<Private> d;
};
