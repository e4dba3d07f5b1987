#pragma once
// The data-aware combo edit: record windows use it for every field whose value is picked (dates,
// list values, types, the attached file's name); the button's handler writes the picked value.
#include "controls/DBEditLink.h"
#include "controls/XBCustomComboEdit.h"

// The data-aware form of a combo edit kind (the glyph edit here, the captioned twin in
// XBLDBComboEdit.h), bound through one TDBEditLink.
template <class Base> class TDBComboEditOf : public Base {
public:
    explicit TDBComboEditOf(QWidget* parent) : Base(parent), link(this, [this] { this->updateReadOnly(); }) {
        this->updateReadOnly();
    }

    TDataSource* DataSource() const { return link.DataSource(); }
    void SetDataSource(TDataSource* s) { link.SetDataSource(s); }
    QString DataField() const { return link.DataField(); }
    void SetDataField(const QString& name) { link.SetDataField(name); }
    TField* Field() const { return link.Field(); }
    // The link's read-only switch.
    bool GetReadOnly() const override { return link.binding.ReadOnly(); }
    void SetReadOnly(bool on) {
        link.binding.SetReadOnly(on);
        this->updateReadOnly();
    }
    ui::FieldBinding& Binding() { return link.binding; }

    void SetStateReadOnly(bool on) override { SetReadOnly(on); }
    TDataSource* BoundDataSource() const override { return DataSource(); }
    QString BoundFieldName() const override { return DataField(); }

protected:
    bool dataKey(QChar& key) override { return link.typedKey(key); }
    void beforeTextCommand() override { link.beforeTextCommand(); }
    bool dataLocked() const override { return !link.binding.Editing(); }
    // A value the field cannot take keeps the focus here, without a message.
    void exitControl() override {
        if (!link.exit(false)) {
            this->entered = true;
            if (!this->DirectInput()) this->deselect();
            return;
        }
        Base::exitControl();
    }

private:
    TDBEditLink link;
};

class TXBDBComboEdit : public TDBComboEditOf<TXBCustomComboEdit> {
    Q_OBJECT
public:
    explicit TXBDBComboEdit(QWidget* parent = nullptr);

    Kind StateKind() const override { return Kind::DBComboEdit; }
};
