#pragma once
// Links a dataset to bound controls: forwards its state and data changes, and asks the
// controls to push their pending text before a post.
#include <QObject>
#include <functional>

class TDataSet;
class TField;
enum class TDataSetState;

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return ds; }
    void SetDataSet(TDataSet* dataSet);
    // dsInactive when no dataset is linked.
    TDataSetState State() const;
    // Typing never starts editing when off (the default here).
    bool AutoEdit() const { return autoEdit; }
    void SetAutoEdit(bool on) { autoEdit = on; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);

    std::function<void(TDataSource*)> OnStateChange;
    std::function<void(TDataSource*, TField*)> OnDataChange;

signals:
    void stateChanged();
    // The current record's values changed (field null: the whole record, after scroll or refresh).
    void dataChanged(TField* field);
    // Controls write their pending text into their fields.
    void updateData();

private:
    TDataSet* ds = nullptr;
    bool autoEdit = false;
    bool enabled = true;
    QList<QMetaObject::Connection> links;
};
