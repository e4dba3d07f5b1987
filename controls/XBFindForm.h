#pragma once
// The multi-condition find window: conditions are added one at a time, joined with 并且 or 或者,
// shown as readable lines, and kept with their bound values until removed.
#include "controls/FindFormBase.h"

class TXBFindForm : public TFindFormBase {
    Q_OBJECT
public:
    explicit TXBFindForm(QWidget* owner = nullptr);
    ~TXBFindForm() override;

    // The condition lines, one per readable line; placeholders numbered across the lines.
    QStringList FindConditions() const;
    // The bound values of all lines, line by line.
    QVariantList FindParams() const;
    // The readable lines joined without separator.
    QString FindDisplayText() const;
    bool GetFindAllData() const { return FindAllData; }
    // Empties the readable lines and the conditions with their values.
    void ClearConditions();

protected:
    void SureButtonClick() override;
    void AllDataButtonClick() override;

private:
    void DownButtonClick();
    void ClearButtonClick();
    void updateButtons();

    struct Private;
    std::unique_ptr<Private> d;
};
