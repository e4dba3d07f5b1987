#pragma once
// "售后服务派工单显示窗口": one order of the caller's order list, read-only, laid out from the
// dispatch field dictionary by the order layout engine as the edit window lays it out. The client
// boxes are always locked (no client picker is handed over); only the record buttons, print and
// close are shown. The caller sets EditDataSet, Rights, ServerFieldQuery and PrintFields, shows it
// modally and frees it.
#include "base/XBBasePopEditShowForm.h"
#include "reports/PrintFields.h"

#include <memory>

class QLabel;
class TDataSet;
class TServerFieldLayout;
class TXB3DLabel;
class TXBPanel;

class TShowClientServerForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TShowClientServerForm(QWidget* owner = nullptr);
    ~TShowClientServerForm() override;

    // The dispatch dictionary, open.
    TDataSet* ServerFieldQuery = nullptr;
    TPrintFieldsArray PrintFields;

    QFrame* Panel4;
    TXBPanel* XBPanel1;
    // The header line: client number, client name and region path.
    TXB3DLabel* Label240;
    QLabel* Panel3;
    TServerFieldLayout& Fields() const { return *fields; }

    // The header line of the current row.
    QString ServerHeaderLine() const;
    // The print choice for the current order with PrintFields (the order window's print).
    void Button_PrintClick(QObject* Sender);
    // The status strip of the current row; also at every state change of the data source.
    virtual void ShowServerStatusPanel();

protected:
    void FormShow() override;
    void RecordMoved() override;
    // The shown buttons of the button band in one row, side by side, centred in the band.
    void PlaceButtonRow();
    // Off: the client number and name cells keep their look and their (idle) pick buttons.
    bool MarkClientCells = true;

private:
    void showHeader();

    std::unique_ptr<TServerFieldLayout> fields;
    struct Private;
    std::unique_ptr<Private> d;
};
