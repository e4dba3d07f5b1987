#pragma once
// What one kind of attachment is (the documents of clients, their pictures, and later those of
// the other entities): its table and columns, the words of its windows and messages. The
// attachment windows and actions are written once over it.
#include <QHash>
#include <QString>
#include <QStringList>

struct TAttachmentKind {
    // Table and columns.
    QString TableName;       // "XB_CLIENT_MASTER_FILE_TABLE"
    QString OwnerColumn;     // "CLIENT_RECORD_ID": the owning record
    QString RecordIdColumn;  // "FILE_RECORD_ID": also the name of the stored copy
    QString TitleColumn;     // "FILE_TITLE_NAME": the attached file's name
    QString OrderColumn;     // "FILE_ORDER"
    QString IdPrefix;        // put before the 12-digit timestamp of a new row
    QString TitleCaption;    // the grid caption of the title column
    QString OrderClause;     // " ORDER BY FILE_ORDER,FILE_TITLE_NAME"
    int OrderMaxLength = 5;  // characters of the order box
    bool OrderListed = true; // the list shows the order column
    // Owner columns named in the list's header, with the owner's captions of its columns (a
    // column without a caption is left out). Without them the caller gives the header's text.
    QStringList HeaderColumns;
    const QHash<QString, QString>* HeaderCaptions = nullptr;
    // Columns whose caption comes from another set of captions than HeaderCaptions.
    QHash<QString, const QHash<QString, QString>*> OtherHeaderCaptions;
    // The record window's heading: each of these owner columns with its caption, always, joined by
    // two blanks. Without them it shows the list's header.
    QStringList RecordHeaderColumns;
    const QHash<QString, QString>* RecordHeaderCaptions = nullptr;
    // The list's header line is this wide, centred in its strip; 0: the strip's width less 10.
    int ListHeaderWidth = 0;

    // Windows.
    QString ListCaption;       // "客户电子文档保存浏览窗口"
    QString RecordCaption;     // "客户电子文档保存窗口"
    QString OpenButtonCaption; // the list's find button: "浏览电子文档"
    QString LayoutFormName;    // per-user layout key
    QString LayoutTableName;
    QString FileHint; // hint of the record window's file box
    // The list shows the pick window's save and cancel buttons (the record window does the saving,
    // so in the list they stay disabled).
    bool ListSaveButtons = true;
    // Open dialog filter in Qt's form; empty: every file.
    QString OpenFilter;
    // Upper-case extensions a chosen file must have; empty: any file.
    QStringList Extensions;
    bool Pictures = false; // viewed in the picture viewer, not with the desktop's program
    // A new row is stored only together with its file: attaching copies the file under a record
    // identifier that names no row of the table and no stored copy (of any kind), then saves the
    // row; nothing is written before a file was chosen and copied.
    bool StoreWithFile = false;

    // Messages and choices.
    QString Word;               // "电子文档" / "图片文件" in the replacement question
    QString ChooseFileMessage;  // "必须选择要保存的电子文档"
    QString FormatMessage;      // wrong extension
    QString SaveFailedMessage;  // the copy into the folder failed (an error box)
    QString MissingMessage;     // after the quoted name: "电子文档不存在"
    QString ExportedMessage;    // followed by the path: "电子文档成功导出到："
    QString ExportFailedRecord; // export failure in the record window
    QString ExportFailedList;   // export failure in the list
    QString ViewFailedMessage;  // the viewing copy failed
    QString NoRowsToEdit;       // the list's edit button on an empty list
    QString NothingToOpen;      // open with no file attached; empty: nothing shown
    QString ExportChoice;       // "导出电子文档"
    QString BrowseChoice;       // "浏览电子文档"
    bool BrowseFirst = false;   // the browse choice comes first and is preselected
    QString ViewerCaption;      // the picture viewer's caption
};

// The words, messages and columns every entity's documents share (FILE_RECORD_ID, FILE_TITLE_NAME,
// FILE_ORDER, any file); the entity adds its table, owner, prefix, captions and layout.
TAttachmentKind DocumentAttachmentKind();
// The same for pictures (PICTURE_RECORD_ID, PICTURE_TITLE_NAME, PICTURE_ORDER; BMP and JPEG files,
// shown in the picture viewer).
TAttachmentKind PictureAttachmentKind();
