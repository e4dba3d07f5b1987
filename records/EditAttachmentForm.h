#pragma once
// The record window of one attachment: the file box (its button attaches a file while the row
// is edited or inserted, and exports or views the attached one otherwise), the note and the
// order number. It works on the list's query (EditDataSet). The list sets EditDataSet, Rights,
// OwnerRecordID, HeaderText and StartAppend or StartEdit, shows it modally and frees it.
#include "base/XBBasePopEditShowForm.h"
#include "records/AttachmentKind.h"

class TXB3DLabel;
class TXBDBComboEdit;
class TXBDBEdit;

class TEditAttachmentForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    TEditAttachmentForm(const TAttachmentKind& kind, QWidget* owner = nullptr);
    ~TEditAttachmentForm() override;

    const TAttachmentKind& Kind() const { return kind; }
    QString OwnerRecordID;
    QString HeaderText;
    bool StartAppend = false;
    bool StartEdit = false;

    TXB3DLabel* HeaderLabel;
    TXBDBComboEdit* FileEdit;
    TXBDBEdit* NoteEdit;
    TXBDBEdit* OrderEdit;

    void Button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    // The file box's button.
    void FileButtonClick();

protected:
    void FormShow() override;

private:
    const TAttachmentKind& kind;
    QString openDialogPath; // the open dialog's last choice
};
