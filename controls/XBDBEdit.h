#pragma once
// The own data-aware edit: the text of one field, with the focus colour and key filter of the
// own edits. Writable only while its dataset edits and the field can be written.
#include "controls/DBEditLink.h"
#include "controls/XBCustomEdit.h"
#include "core/XBStateControl.h"

class TXBDBEdit : public TXBCustomEdit, public TXBStateControl {
    Q_OBJECT
public:
    explicit TXBDBEdit(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link.DataSource(); }
    void SetDataSource(TDataSource* s) { link.SetDataSource(s); }
    QString DataField() const { return link.DataField(); }
    void SetDataField(const QString& name) { link.SetDataField(name); }
    TField* Field() const { return link.Field(); }
    // The link's read-only switch: a read-only edit never edits its field.
    bool ReadOnly() const { return link.binding.ReadOnly(); }
    void SetReadOnly(bool on) { link.binding.SetReadOnly(on); }
    ui::FieldBinding& Binding() { return link.binding; }

    Kind StateKind() const override { return Kind::DBEdit; }
    void SetStateReadOnly(bool on) override { SetReadOnly(on); }
    void SetStateColors(const QColor& color, const QColor& focusColor) override {
        applyStateColors(color, focusColor);
    }
    void SetShownColor(const QColor& color) override { SetColor(color); }
    TDataSource* BoundDataSource() const override { return DataSource(); }
    QString BoundFieldName() const override { return DataField(); }

protected:
    bool dataKey(QChar& key) override { return link.typedKey(key); }
    void beforeTextCommand() override { link.beforeTextCommand(); }
    void exitControl() override;

private:
    TDBEditLink link;
};
