#pragma once
// "报表模板资料录入编辑窗口": the stored template titles of one print index and one template kind
// ("M" or "MD"). The operator renames or deletes titles (a deleted title takes its content with
// it) and chooses one; OK closes with the chosen title the query's current row. Titles are
// added by the designer's save-as only: F5 adds nothing here.
#include "base/XBAppPopForm.h"
#include "reports/PrintTemplateStore.h"

class QLabel;
class TXBDBEdit;

class TSavePrintTableEditForm : public TXBAppPopForm, public TTemplateWindowSettings {
    Q_OBJECT
public:
    explicit TSavePrintTableEditForm(QWidget* owner = nullptr);
    ~TSavePrintTableEditForm() override;

    QLabel* Label1;
    TXBDBEdit* XBDBEdit1;

    void button_editClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_cancelClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    TPrintTitleDescriptors descriptors;
};
