#pragma once
// The single-condition find dialog (users window, part and product pickers). On True the caller
// queries all rows when GetSimpleFindAllData is True, else puts GetSimpleFindCondition into its
// statement and binds GetSimpleFindParams in order. Field, relation and value stay between
// executions.
#include "controls/FindDialogBase.h"

#include <memory>

class TXBFindSimpleForm;

class TFindSimpleFormDialog : public TFindDialogBase {
    Q_OBJECT
public:
    explicit TFindSimpleFormDialog(QObject* owner = nullptr);
    ~TFindSimpleFormDialog() override;

    // Takes a copy of the fields; the inputs keep what they hold.
    void SetSimpleFindFields(const TFieldsDataArray& fields);
    bool ExecuteSimpleFindDialog();
    // The condition of the last OK, placeholders :FIND1..
    void GetSimpleFindCondition(QString& condition) const;
    QVariantList GetSimpleFindParams() const;
    bool GetSimpleFindAllData() const;
    // The condition with its values (no display text).
    TFindCondition SimpleFindCondition() const;

    TXBFindSimpleForm* Form() const { return form.get(); }

private:
    std::unique_ptr<TXBFindSimpleForm> form;
};
