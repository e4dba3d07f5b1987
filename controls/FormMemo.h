#pragma once
// "Memofield": the plain grid's pop-up window over one memo or picture field of the current
// record of a data source. The memo follows the record; typed text goes into the record (the
// dataset is put into edit state) when the data source asks its controls for their text, or
// before the window is bound to another field.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class TDataSource;

class TFormMemo : public QWidget {
    Q_OBJECT
public:
    explicit TFormMemo(QWidget* owner = nullptr);
    ~TFormMemo() override;

    QPlainTextEdit* DBMemo1;
    QLabel* DBImage1;

    void ShowMemo(TDataSource* source, const QString& fieldName, const QFont& font, bool editable);
    void ShowPicture(TDataSource* source, const QString& fieldName);
    // Binds nothing and shows nothing.
    void Unbind();
    QString BoundFieldName() const { return fieldName; }
    // Writes typed text into the record.
    void WritePendingMemo();

private:
    void bind(TDataSource* source, const QString& fieldName);
    void refresh();
    QPointer<TDataSource> source;
    QString fieldName;
    QList<QMetaObject::Connection> links;
    bool typed = false;
    bool refreshing = false;
};
