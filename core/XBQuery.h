#pragma once
// The query of every window: a TQuery that knows the table it writes, applies the window's field
// descriptors, checks, append and edit defaults, status locks and master link, and writes its rows
// by key through statements of its own before it posts them into its result set.
//
// Windows call the XBQuery… operations, never Open/Append/Edit/Post/Delete directly. A refused
// operation shows its one message and throws EAbort, so the caller's code after the call does not
// run; the dataset stays in the state the operation names. Database errors that no operation
// reports itself are thrown on as EDatabaseError. Main thread only.
//
// The window owns the descriptor arrays and hands the query pointers to them; the query writes
// into them (display widths from the saved layout, the checks' OldValue texts).
//
// Deleting: the key DELETE and the window's BeforeDelete handler (where it deletes the rows that
// depend on this one, on the same connection) run in one transaction; the row leaves the result
// set only after the commit, and AfterDelete runs then (the place to remove files).
#include "core/QueryDescriptors.h"
#include "platform/db/Query.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <optional>

class QWidget;
class TXBDataSource;
class TXBPlainGridLink;
class TXBQueryGridLink;
struct TXBBoundSql;

class TXBQuery : public TQuery {
    Q_OBJECT
public:
    // `owner`: the window; its controls are found by name among its child widgets.
    explicit TXBQuery(QObject* owner = nullptr);
    ~TXBQuery() override;

    // The table the query writes. Setting another name sets the statement "SELECT  *  FROM  " + name.
    const QString& TableName() const { return tableName; }
    void SetTableName(const QString& name);

    // Name of the window's control that gets the focus when a row is appended or edited.
    QString ActiveControl;
    TSqlType SqlType = urStandard;
    // Colour given to the ActiveControl when editing starts.
    QColor ColorOnFocus;
    // The status locks of this query are on.
    bool ActiveStatus = false;
    // Each call adds an open status: rows whose STATUS is in none of them are locked.
    void SetStatusEditValue(const QString& status);
    // Each call adds a closed status: rows whose STATUS is one of them are locked. Once there is
    // a closed status, the open statuses are no longer consulted.
    void SetStatusEditEndValue(const QString& status);
    const std::optional<QStringList>& StatusEditValues() const { return openStatuses; }
    const std::optional<QStringList>& StatusEditEndValues() const { return closedStatuses; }

    // Master query: rows are added or changed here only while the master has a current row whose
    // status is not locked.
    QPointer<TXBQuery> QyMaster;
    TXBPlainGridLink* DBGride = nullptr;
    TXBQueryGridLink* DBNGride = nullptr;
    QPointer<TXBDataSource> XBDS;

    // One-shot flags, set by a window just before the operation they affect.
    bool SkipCheck = false;   // no guards, edit defaults, validation or checks
    bool NoAskDelete = false; // the next delete asks nothing
    bool CacheOnly = false;   // the next save or delete changes only the result set
    QString YearMonthText;    // "YYYYMM" of today (kinds "Y" and "M")
    QString DayText;          // "YYYYMMDD" of today (kind "D")
    QString CurrentUser;      // written by auditing
    QString TodayText;        // "YYYY-MM-DD", written by auditing
    // True after the last save or delete reached the database (or the result set, with CacheOnly).
    bool Saved = false;
    // Runs inside a save's transaction once the row is written: the place for writes that follow
    // from the row. Throwing rolls the save back (EAbort after a message of its own).
    TDataSetNotifyEvent AfterWriteInTransaction;

    TFieldsDataArray* FieldsData = nullptr;
    TCheckDataArray* CheckData = nullptr;
    TInsertDataArray* InsertData = nullptr;
    TEditDataArray* EditData = nullptr;
    void XBQuerySetFieldsData(TFieldsDataArray* fields) { FieldsData = fields; }
    void XBQuerySetCheckData(TCheckDataArray* checks) { CheckData = checks; }
    void XBQuerySetInsertData(TInsertDataArray* defaults) { InsertData = defaults; }
    void XBQuerySetEditData(TEditDataArray* defaults) { EditData = defaults; }

    // Opens with the grid's saved layout and the field descriptors applied; an open query is left
    // as it is. Either way the window's AfterScroll handler then runs once.
    void XBQueryOpen();
    // Closes; the bound grids build their columns again at the next open.
    void XBQueryClose();
    // Appends a row behind the insert guard and applies the append defaults.
    void XBQueryAppend();
    // Puts the current row into edit mode behind the edit guard and applies the edit defaults.
    void XBQueryEdit();
    // Validates and writes the row being edited or inserted, then posts it into the result set.
    void XBQuerySave();
    // Cancels the edit or insert.
    void XBQueryCancel();
    // Deletes the current row after the status guards and the question "请确认是否删除 ?".
    void XBQueryDelete();
    // Audits: STATUS := newStatus, VERIFY_NAME := CurrentUser, VERIFY_DATE := TodayText, saved
    // without guards or checks.
    void XBQueryVerify(const QString& newStatus);

    // Texts of the current row's fields, by upper-case field name, taken when editing or
    // deleting started.
    const QHash<QString, QString>& OldValues() const { return oldValues; }

protected:
    void DoBeforeInsert() override;
    void DoBeforeEdit() override;
    void DoBeforePost() override;
    void DoBeforeDelete() override;
    void DoAfterScroll() override;
    // Runs the window's statement; a statement that changes no row is an error.
    void ApplyCachedChange(TUpdateKind kind, const QStringList& columns, const db::Cells& oldValues,
                           const db::Cells& newValues) override;

private:
    enum class Lock { None, Closed, NotOpen };
    struct CheckStatement;

    // XBQuery.cpp: status locks, the window's controls, the handlers.
    Lock lockOf(const QString& status) const;
    QString statusText() const;
    QWidget* ownerWindow() const;
    void focusActiveControl();
    void focusBoundControl(const QString& fieldName);
    void installHandlers();
    void updateGrids();
    // XBQueryOperations.cpp: opening with the saved layout, guards, the end of an operation.
    void loadGridLayout();
    void applySavedOrder();
    void applyFieldsData();
    void refuseUnderLockedMaster(const QString& what) const;
    void insertGuard();
    void editGuard();
    void fillOldValues();
    void endOfOperation(bool disableControls);
    // XBQueryChecks.cpp: append defaults and numbering, validation and checks.
    bool applyInsertDefaults(bool numberingOnly, const QString& onlyField = {});
    bool applyInsertDefault(const TInsertData& entry, bool numberingOnly);
    bool hasAutomaticNumber(const QString& fieldName) const;
    bool validate();
    bool validateFields();
    bool runChecks();
    CheckStatement checkStatement(const TCheckData& check) const;
    // XBQueryWrites.cpp: writes and deletes by key.
    QStringList keyColumns() const;
    TXBBoundSql keyCondition() const;
    void prepareByKey(const QString& head, const TXBBoundSql& key);
    bool readRow(const TXBBoundSql& key, QStringList* columns, db::Cells* values);
    bool writeByKey(TXBBoundSql key);
    void postOwnRow();
    void deleteFromDatabase(const TXBBoundSql& key);

    QString tableName;
    std::optional<QStringList> openStatuses;
    std::optional<QStringList> closedStatuses;
    QHash<QString, QString> oldValues;
    std::unique_ptr<TQuery> inner; // reads rows by key, runs the key DELETE
    TUpdateErrorEvent windowUpdateError;
    QString confirmedCheck; // the last check whose question was answered yes in this save
    bool handlersInstalled = false;
    bool opening = false;
    bool ownWrite = false;
    bool ownDelete = false;
    bool skipEditDefaultsOnce = false;
};
