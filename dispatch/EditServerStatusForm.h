#pragma once
// "派工单状态颜色录入编辑窗口": the dispatch statuses with their kinds and colours
// (XB_SERVER_STATUS_TABLE). Statuses are added, renamed, given a kind, a colour and a note, and
// deleted; only one status may be of the kind "初始状态", the one new orders start with. The
// status rows are painted in their colours. When the window closes the program's status lists
// (ServerStatusNames, ...) take the table as it then stands.
//
// The main window creates it, shows it modally and frees it; closing only hides it. Rights are
// those of the program "派工状态录入编辑" of the group "基本数据录入编辑".
#include "base/XBBasePopForm.h"

#include <QColor>

class QLabel;
class TXBComboEdit;
class TXBDBComboBox;
class TXBDBEdit;
class TXBNDBGrid;

class TEditServerStatusForm : public TXBBasePopForm {
    Q_OBJECT
public:
    explicit TEditServerStatusForm(QWidget* owner = nullptr);
    ~TEditServerStatusForm() override;

    TXBDBEdit* XBDBEdit1;         // STATUS
    TXBDBComboBox* XBDBComboBox1; // STATUS_TYPE, while a row is added or edited
    TXBDBEdit* XBDBEdit3;         // STATUS_TYPE, while browsing
    TXBComboEdit* XBComboEdit2;   // the colour box
    TXBDBEdit* XBDBEdit2;         // NOTE
    TXBNDBGrid* DBGrid1;
    // Says that the clients' count of completed orders counts the status "已完工" only.

    // The colour dialog for the row being added or edited; STATUS_COLOR takes the colour chosen.
    void XBComboEdit2ButtonClick();
    // The colour box shows the current row's colour (the browse colour for none).
    void ShowStatusColor();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void stateChanged();
    // Before a row is posted: one initial status only, and the sort rank of the kind.
    void beforePost();

    TFieldsDataArray fieldsData;
    TCheckDataArray checks;
    TInsertDataArray inserts;
    TEditDataArray edits;
    QColor lastColor = Qt::black;
};
