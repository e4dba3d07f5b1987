#pragma once
// The dataset: result rows held in memory, a cursor with Delphi-style BOF/EOF, states, fields,
// editing with the old platform's event order, bookmarks, Locate and cached updates.
// Grids and bound controls follow it through its signals. Derived classes fill the rows.
#include "platform/db/Field.h"
#include "platform/db/RowStore.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class EDatabaseError;
class TUpdateSQL;

enum class TDataSetState { dsInactive, dsOpening, dsBrowse, dsEdit, dsInsert };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };
enum class TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;
using TBookmark = quint32; // 0 is no bookmark

using TDataSetNotifyEvent = std::function<void(TDataSet*)>;
using TUpdateErrorEvent = std::function<void(TDataSet*, const EDatabaseError&, TUpdateKind, TUpdateAction&)>;

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    QString Name() const { return objectName(); }
    int Tag() const { return tag; }
    void SetTag(int t) { tag = t; }

    void Open();
    void Close();
    // True while open (browse, edit or insert); false while inactive or opening.
    bool Active() const { return st != TDataSetState::dsInactive && st != TDataSetState::dsOpening; }
    void SetActive(bool a) { a ? Open() : Close(); }
    TDataSetState State() const { return st; }

    // Fields in their Index order.
    int FieldCount() const { return int(fields.size()); }
    TField* Fields(int i) const { return fields[i].get(); }
    TField* FindField(const QString& name) const;
    // Throws EDatabaseError when the field does not exist.
    TField* FieldByName(const QString& name) const;
    // Declares a persistent field before open (a lookup field, or a data field whose
    // properties should survive close). Declared fields keep the order they are declared in (or
    // given by TField::SetIndex) through every open.
    TField* AddField(const QString& name, TFieldType type, int size = 0,
                     TFieldKind kind = TFieldKind::fkData);
    QStringList FieldNames() const;
    // Moves the fields named, in that order, to the positions from `first` on; a name the dataset
    // has no field of is passed over. Returns the position after the last field moved.
    int PlaceFields(const QStringList& names, int first = 0);

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return bof; }
    bool Eof() const { return eof; }
    bool IsEmpty() const { return store.size() == 0; }
    int RecordCount() const { return store.size(); }
    // 1-based number of the current record; 0 when empty.
    int RecNo() const { return IsEmpty() ? 0 : cur + 1; }
    void SetRecNo(int n);

    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark b);
    bool BookmarkValid(TBookmark b) const;
    // Moves to the first record whose fields (";"-separated) equal `values`.
    bool Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options = 0);
    bool Locate(const QString& keyField, const QVariant& value, TLocateOptions options = 0) {
        return Locate(keyField, QVariantList{value}, options);
    }

    // Nesting counter: while disabled, no control notifications; a full refresh at the end.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount > 0; }

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified; }
    bool CanModify() const { return !readOnly; }
    void SetReadOnly(bool r) { readOnly = r; }

    // Cached updates: posts and deletes are recorded and applied through the update object.
    bool CachedUpdates() const { return cached; }
    void SetCachedUpdates(bool on);
    TUpdateSQL* UpdateObject() const { return updateObject; }
    void SetUpdateObject(TUpdateSQL* u) { updateObject = u; }
    bool UpdatesPending() const { return !cache.empty(); }
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll;
    TUpdateErrorEvent OnUpdateError;

    // Row access for views, without moving the cursor. `row` is 0-based; the current row reads
    // from the edit buffer while editing.
    int CurrentRow() const { return cur; }
    QVariant CellValue(int row, const TField* f) const;
    QString CellText(int row, const TField* f) const;
    bool CellIsNull(int row, const TField* f) const;

signals:
    void stateChanged();
    // Rows, fields or values may all have changed.
    void dataSetChanged();
    // The current record moved.
    void scrolled();
    // A field of the current record changed (null: the whole record).
    void recordChanged(TField* field);
    // Bound controls push pending text into their fields (sent at the start of Post).
    void updateRecordRequested();
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    void rowChanged(int row);

protected:
    // Derived classes: run the statement and fill the rows through beginLoad/addDataField/
    // the returned row store.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Called with each cached change by ApplyUpdates when no update object is set.
    virtual void ApplyCachedChange(TUpdateKind kind, const QStringList& columns, const db::Cells& oldValues,
                                   const db::Cells& newValues);

    // Load interface for InternalOpen.
    void beginLoad();
    // Adds a data field made by the open (or binds the persistent one of that name).
    TField* addDataField(const QString& name, TFieldType type, int size);
    db::RowStore& rows() { return store; }
    int dataColumnCount() const { return columns; }

    // Hooks around events, for derived classes; each calls the matching event.
    virtual void DoBeforeInsert();
    virtual void DoAfterInsert();
    virtual void DoBeforeEdit();
    virtual void DoAfterEdit();
    virtual void DoBeforePost();
    virtual void DoAfterPost();
    virtual void DoBeforeCancel();
    virtual void DoAfterCancel();
    virtual void DoBeforeDelete();
    virtual void DoAfterDelete();
    virtual void DoBeforeScroll();
    virtual void DoAfterScroll();
    virtual void DoOnNewRecord();
    virtual void DoAfterOpen();

private:
    // What a field reads and writes through its dataset: the current value in storage form, its
    // value before the edit, its place among the fields and its display.
    friend class TField;
    QVariant storedValue(const TField* f) const;
    void setStoredValue(TField* f, const QVariant& stored);
    QVariant oldStoredValue(const TField* f) const;
    void moveField(TField* f, int index);
    void fieldDisplayChanged();

    void setState(TDataSetState s);
    void checkActive() const;
    void checkBrowseMode(const char* what) const;
    void moveTo(int row, bool scrollEvents = true);
    // After the open: the fields declared before it keep their order, looked-up and calculated
    // ones included; a field the open made follows the field of the result column before it (the
    // first column's goes first), so that without declared fields the fields are in result order.
    void placeMadeFields();
    void beginInsert(int at);
    QVariant lookupValue(const TField* f, int row) const;
    // The value of a lookup or calculated field at `row`.
    QVariant derivedValue(const TField* f, int row) const;
    const TField* keyFieldOf(const TField* f, int i) const;
    void notify(const std::function<void()>& emitter);

    struct CachedChange {
        TUpdateKind kind;
        quint32 rowId;
        int position;
        db::Cells oldValues;
        db::Cells newValues;
    };

    std::vector<std::unique_ptr<TField>> fields;
    db::RowStore store;
    int columns = 0;
    int cur = 0;
    bool bof = true;
    bool eof = true;
    TDataSetState st = TDataSetState::dsInactive;
    db::Cells buffer; // edit buffer while editing or inserting
    db::Cells before; // the row as it was before Edit
    bool modified = false;
    bool readOnly = false;
    int disableCount = 0;
    bool pendingRefresh = false;
    int tag = 0;
    bool cached = false;
    TUpdateSQL* updateObject = nullptr;
    std::vector<CachedChange> cache;
    TDataSetState disableState = TDataSetState::dsInactive;
    mutable QHash<const TField*, QHash<QString, QVariant>> lookupCaches;
    // Looked-up values written while editing, for the record being edited.
    QHash<const TField*, QVariant> heldLookups;
    std::vector<QMetaObject::Connection> lookupConnections;
};
