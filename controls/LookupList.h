#pragma once
// What the lookup list box and lookup combo box share: the rows of the list source's dataset,
// each shown by ListField and known by KeyField, the chosen key (KeyValue), and, when DataSource
// and DataField are set, the field that holds the chosen key. Choosing a row moves the list
// dataset to it.
#include "platform/ui/FieldBinding.h"

#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>

class TLookupList : public QObject {
    Q_OBJECT
public:
    explicit TLookupList(QObject* control);

    TDataSource* ListSource() const { return listSource; }
    void SetListSource(TDataSource* s);
    QString KeyField() const { return keyField; }
    void SetKeyField(const QString& f);
    // The shown field; the key field when empty.
    QString ListField() const { return listField.isEmpty() ? keyField : listField; }
    void SetListField(const QString& f);
    QVariant KeyValue() const { return keyValue; }
    void SetKeyValue(const QVariant& v);
    // A read-only lookup takes no choice.
    bool ReadOnly() const { return binding.ReadOnly(); }
    void SetReadOnly(bool on) { binding.SetReadOnly(on); }

    ui::FieldBinding binding;

    const QStringList& Texts() const { return texts; }
    // The row holding the key; -1 when none does.
    int indexOfKey(const QVariant& key) const;
    int CurrentIndex() const { return indexOfKey(keyValue); }
    // The operator chose row `i`; false when the choice is refused (the control shows the
    // current key again).
    bool choose(int i);

    // The rows changed: the control fills its list again.
    std::function<void()> OnListChanged;
    // The key changed: the control shows its row.
    std::function<void()> OnKeyChanged;

private:
    void rebuild();
    bool canChoose() const;
    QPointer<TDataSource> listSource;
    QString keyField;
    QString listField;
    QVariant keyValue;
    QStringList texts;
    QVariantList keys;
    QList<QMetaObject::Connection> links;
};
