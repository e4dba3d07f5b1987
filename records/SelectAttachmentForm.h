#pragma once
// The list of the attachments of one record of its caller (documents or pictures of a client, by
// the kind given): a pick window whose add and edit buttons open the record window of one
// attachment, whose find button exports or views the attached file, and whose record buttons
// move the caller's dataset and reload the list. Deleting a row removes its stored copy after
// the row is gone. The caller sets MasterQuery and Rights (the add right governs adding, editing
// and deleting), shows it modally and frees it. A caller without a dataset of owners sets
// OwnerRecordID and HeaderText instead; the list then has no record buttons.
#include "base/XBAppPopForm.h"
#include "records/AttachmentKind.h"

#include <QList>
#include <utility>

class QPushButton;
class TDataSet;
class TEditAttachmentForm;
class TXB3DLabel;

class TSelectAttachmentForm : public TXBAppPopForm {
    Q_OBJECT
public:
    TSelectAttachmentForm(const TAttachmentKind& kind, QWidget* owner = nullptr);
    // Stores the user's column layout.
    ~TSelectAttachmentForm() override;

    const TAttachmentKind& Kind() const { return kind; }
    // The caller's dataset, positioned on the owning record.
    TXBQuery* MasterQuery = nullptr;
    // The owner when there is no MasterQuery.
    QString OwnerRecordID;
    // Built from the kind's header columns when the kind has them, else the caller's.
    QString HeaderText;
    TXB3DLabel* HeaderLabel;
    QPushButton* button1_first;
    QPushButton* button1_prior;
    QPushButton* button1_next;
    QPushButton* button1_last;

    // Builds the header from the owner's current row and reads its attachments again.
    void LoadAttachments();

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);

protected:
    // The record window of this kind, owned by the list.
    virtual TEditAttachmentForm* CreateRecordWindow();
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString ownerRecordId() const;
    void openRecordWindow(bool add);
    void moveOwner(int move);
    void placeHeader();
    QString recordHeader() const;

    const TAttachmentKind& kind;
    QString deletedRecordId;
};

// A heading made of each caption with ":" and the value of its column in `owner`'s current row,
// joined by two blanks; every part is there, also one whose caption is empty.
QString JoinedHeaderLine(const TDataSet* owner, const QList<std::pair<QString, QString>>& captionsAndColumns);
