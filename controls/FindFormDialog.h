#pragma once
// The multi-condition find dialog a list window drops on itself. The window hands it its field
// descriptions; on its find button it runs ExecuteFindDialog and, on True, queries either all
// rows (GetFindAllData) or with the condition "(" + GetFindCondition lines + ")" binding
// GetFindParams in order (FindCondition() gives the three together), and shows
// GetFindDisplayText after "查找条件：". The conditions stay between executions.
#include "controls/FindDialogBase.h"

#include <memory>

class TXBFindForm;

class TFindFormDialog : public TFindDialogBase {
    Q_OBJECT
public:
    explicit TFindFormDialog(QObject* owner = nullptr);
    ~TFindFormDialog() override;

    // Takes a copy of the fields and empties the dialog.
    void SetFindFields(const TFieldsDataArray& fields);
    // Empties the lists, the inputs and the conditions with their values.
    void ClearFindDialog();
    bool ExecuteFindDialog();
    // The condition lines, the first without conjunction; placeholders :FIND1.. across them.
    QStringList GetFindCondition() const;
    // The bound values of all lines, in placeholder order.
    QVariantList GetFindParams() const;
    bool GetFindAllData() const;
    void GetFindDisplayText(QString& text) const;
    // "(" + the lines + ")", their values and the display text; empty when there are no lines.
    TFindCondition FindCondition() const;
    void SetFindRelations(const TFindConnectNamearray& relations);
    void ApplyFindColors();

    TXBFindForm* Form() const { return form.get(); }

private:
    std::unique_ptr<TXBFindForm> form;
};
