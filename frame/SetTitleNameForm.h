#pragma once
// The module-title window "标题编辑修改窗口": renames the title word of the return-visit module
// (DemandTitleText set) or of the complaint module (TruckTitleText set). The word is part of the
// names of two programs, so their rights follow the rename, of the title variables and of the
// main window's captions.
#include "platform/ui/Form.h"
#include "records/FieldDesign.h"

class QPushButton;
class TXBEdit;

class TSetTitleNameForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetTitleNameForm(QWidget* owner = nullptr);
    ~TSetTitleNameForm() override;

    // The current word of the module to rename; the caller sets one of them before showing.
    QString DemandTitleText;
    QString TruckTitleText;

    TXBEdit* XBEdit1;
    // "保存" (also Escape) renames and closes with OK; "关闭" closes with cancel.
    QPushButton* Button_ok;
    QPushButton* Button_Close;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Button_okClick();
};

// "修改标题" of the complaint and return-visit field set-up windows: the title window over the
// module's current word, shown modally and freed.
void EditModuleTitle(TFieldDesignTitle module);
