#pragma once
// "客户资料字段设置窗口": the administrator's layout of the client fields. One button per slot of
// the client edit layout (20 grid slots, the address and the note rows) opens the slot dialog,
// which writes, replaces or clears the slot's row of SYS_CLIENT_FIELD_TABLE when confirmed; a
// preview shows the layout. The caller sets FieldQuery (its open dictionary query, read once when
// shown), shows it modally, reads FieldsChanged and frees it.
#include "platform/ui/Form.h"

#include <QMap>
#include <array>

class QToolButton;
class QPushButton;
class TDataSet;

class TSetClientFieldForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetClientFieldForm(QWidget* owner = nullptr);
    ~TSetClientFieldForm() override;

    TDataSet* FieldQuery = nullptr;
    // Set once any slot dialog was shown, confirmed or not.
    bool FieldsChanged = false;

    // SpeedButton1 to SpeedButton20 (grid slots), 21 (address), 22 (note); index 0 unused.
    std::array<QToolButton*, 23> SpeedButton{};
    QPushButton* Button_Close;
    // The preview box of a column for an input kind ("D", "DT", "T"); null when there is none.
    QWidget* PreviewBox(const QString& column, const QString& kind) const;
    QWidget* NoteBox;

    // Slot button n (1 to 22).
    void SpeedButtonClick(int n);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LoadClientFieldPreview();
    void PlaceClientPreviewField(const QString& column, const QString& kind, int slot,
                                 const QString& caption);

    QMap<QString, QWidget*> boxes; // by "COLUMN/KIND"
    bool hasFieldRows = false;
    bool loaded = false;
};
