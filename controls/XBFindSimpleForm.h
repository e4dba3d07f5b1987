#pragma once
// The single-condition find window: one field, relation and value; OK builds the condition.
#include "controls/FindFormBase.h"

class TXBFindSimpleForm : public TFindFormBase {
    Q_OBJECT
public:
    explicit TXBFindSimpleForm(QWidget* owner = nullptr);
    ~TXBFindSimpleForm() override;

    // The condition built on the last OK, with its values.
    const TFindCondition& FindCondition() const { return findCondition; }
    bool GetFindAllData() const { return FindAllData; }
    // GB: "宋体" at 9 points; BIG5: "新細明體" at 11.
    void ApplyLanguageFont(TLanguage language);

protected:
    void SureButtonClick() override;

private:
    TFindCondition findCondition;
};
