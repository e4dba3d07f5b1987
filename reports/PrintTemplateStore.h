#pragma once
// Where report templates live and how their titles are kept. A title is a row of
// SYS_PRINT_NAME_TABLE, addressed by its PRINT_ID; its content, the template stream, is either a
// file named by the PRINT_ID (no extension) in the template folder, or the row of that PRINT_ID
// in a content table (PRINT_ID, PRINT_TABLE) the printing window names.
//
// Deleting a title takes its content with it: a content row in the delete's transaction, a file
// after the commit (a file already gone is no error).
#include "core/QueryDescriptors.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <optional>

class TUpdateSQL;
class TXBQuery;

inline const QString PrintTitleTable = QStringLiteral("SYS_PRINT_NAME_TABLE");

struct TTemplateStore {
    // The folder of template files; when set, the table is not used.
    QString TemplatePath;
    // The content table.
    QString TemplateTable;

    bool InFolder() const { return !TemplatePath.isEmpty(); }
    bool IsSet() const { return InFolder() || !TemplateTable.isEmpty(); }
    // The file of a template in the folder store.
    QString FileOf(const QString& printId) const;
};

// The folder of the windows that keep their templates as files: the database folder.
QString TemplateFolder();

// What the designer and the template records window are told by their opener: the titles'
// print index and kind, the store, and the day, user, input method, colours and dialect their
// queries and controls take.
struct TTemplateWindowSettings {
    QString PrintIndex;
    // "M" single-table or "MD" master-detail: PRINT_TYPE of the titles.
    QString TemplateKind;
    QString TemplatePath;
    QString TemplateTable;
    QString TodayText;
    QString DatabaseName;
    QString ImeName;
    QString UserName;
    QColor BrowseColor;
    QColor FocusColor;
    QColor EditColor;
    TSqlType SqlType = urStandard;
};

// The template stream of a title. A missing file shows "报表模版文件:" + path + line break +
// "没有找到报表模版文件", a missing row "数据库里没有找到报表模版文件"; nothing is given then.
std::optional<QByteArray> ReadTemplateContent(const TTemplateStore& store, const QString& printId);
// Stores a template stream: the folder's file replaced whole, or the content row changed (or
// added when there is none). Failures throw (EFOpenError, EDatabaseError).
void WriteTemplateContent(const TTemplateStore& store, const QString& printId, const QByteArray& stream);

// What a window's title query is told: the title columns, the uniqueness of PRINT_ID
// ("报表模板记录编号重复"), the new title's PRINT_ID ("BX" and the time to the second, the next free
// second when that one is taken) and the editing stamps.
struct TPrintTitleDescriptors {
    TFieldsDataArray Fields;
    TCheckDataArray Checks;
    TInsertDataArray Inserts;
    TEditDataArray Edits;
};
// Sets up the title query of a window: its table, update statements by PRINT_ID and the
// descriptors (owned by the window).
void SetupPrintTitleQuery(TXBQuery& query, TUpdateSQL& update, TPrintTitleDescriptors& descriptors);
// Deleting a title row of `query` deletes its content from `store` as well. A content row that
// cannot be deleted shows "报表模板删除过程发生错误" and keeps the title.
void InstallTemplateContentDeletion(TXBQuery& query, const TTemplateStore& store);
