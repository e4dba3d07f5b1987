#pragma once
// The properties the two lookup controls share: the list source with its key and shown
// fields, the chosen key, the bound data field, and the own controls' colours.
#include "controls/LookupList.h"
#include "controls/OwnControl.h"
#include "core/XBStateControl.h"

#include <QWidget>

class TXBLookupControl : public TXBOwnControl, public TXBStateControl {
public:
    TDataSource* ListSource() const { return lookup.ListSource(); }
    void SetListSource(TDataSource* s) { lookup.SetListSource(s); }
    QString KeyField() const { return lookup.KeyField(); }
    void SetKeyField(const QString& f) { lookup.SetKeyField(f); }
    QString ListField() const { return lookup.ListField(); }
    void SetListField(const QString& f) { lookup.SetListField(f); }
    TDataSource* DataSource() const { return lookup.binding.DataSource(); }
    void SetDataSource(TDataSource* s) { lookup.binding.SetDataSource(s); }
    QString DataField() const { return lookup.binding.FieldName(); }
    void SetDataField(const QString& f) { lookup.binding.SetFieldName(f); }
    QVariant KeyValue() const { return lookup.KeyValue(); }
    void SetKeyValue(const QVariant& v) { lookup.SetKeyValue(v); }
    bool ReadOnly() const { return lookup.ReadOnly(); }
    void SetReadOnly(bool on) { lookup.SetReadOnly(on); }

    void SetStateReadOnly(bool on) override { SetReadOnly(on); }
    void SetStateColors(const QColor& color, const QColor& focusColor) override {
        applyStateColors(color, focusColor);
    }
    void SetShownColor(const QColor& color) override { SetColor(color); }
    TDataSource* BoundDataSource() const override { return DataSource(); }
    QString BoundFieldName() const override { return DataField(); }

    // Raised after the operator chose a row.
    std::function<void(QObject* Sender)> OnClick;

protected:
    explicit TXBLookupControl(QWidget* self) : TXBOwnControl(self), lookup(self) {}
    ~TXBLookupControl() override = default;
    // The operator chose row `i`: taken (OnClick raised) or refused (the control shows the
    // current key again through `showKey`).
    void chosen(QObject* sender, int i, const std::function<void()>& showKey) {
        if (!lookup.choose(i)) {
            showKey();
            return;
        }
        if (OnClick) OnClick(sender);
    }

    TLookupList lookup;
};
