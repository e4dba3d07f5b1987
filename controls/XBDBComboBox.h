#pragma once
// The own data-aware combo box: the text of one field, typed or chosen from the items. A
// choice is taken only while the link can edit; otherwise the field's value comes back.
#include "controls/XBComboBox.h"
#include "platform/ui/FieldBinding.h"

class TXBDBComboBox : public TXBComboBox {
    Q_OBJECT
public:
    explicit TXBDBComboBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return binding.DataSource(); }
    void SetDataSource(TDataSource* s) { binding.SetDataSource(s); }
    QString DataField() const { return binding.FieldName(); }
    void SetDataField(const QString& name) { binding.SetFieldName(name); }
    TField* Field() const { return binding.Field(); }
    bool ReadOnly() const { return binding.ReadOnly(); }
    void SetReadOnly(bool on) { binding.SetReadOnly(on); }
    ui::FieldBinding& Binding() { return binding; }

    Kind StateKind() const override { return Kind::DBComboBox; }
    void SetStateReadOnly(bool on) override { SetReadOnly(on); }
    TDataSource* BoundDataSource() const override { return DataSource(); }
    QString BoundFieldName() const override { return DataField(); }

protected:
    bool acceptTypedKey(QChar& key) override;
    bool mayChangeText() override;
    void exitControl() override;

private:
    void showField();
    void applyReadOnly();
    ui::FieldBinding binding;
};
