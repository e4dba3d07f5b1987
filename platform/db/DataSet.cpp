/*
 * Keeps the result rows of an open dataset in a row store and moves a cursor over them.
 * InternalOpen fills the store through beginLoad and addDataField, after which Open places the
 * fields and enters browse state. Edit and beginInsert give the current row a separate buffer;
 * Post writes that buffer to the store, and Cancel drops it. Views read through the Cell methods,
 * which pick buffer or store by the state, and hear of changes through notify, which stays silent
 * while controls are disabled. With cached updates on, posts and deletes are also recorded, so
 * they can be sent on by ApplyUpdates or undone by CancelUpdates.
 */
#include "platform/db/DataSet.h"

#include "platform/system/Exceptions.h"

#include <algorithm>

namespace {
[[noreturn]] void fail(const QString& message) {
    throw EDatabaseError(DbErrorCode::General, 0, message);
}

// In these two states the buffer, not the store, holds the values of row `cur`, so code that reads
// the current row has to ask this first.
bool editing(TDataSetState s) {
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}
} // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet() = default;

// ---- open and close ----

void TDataSet::Open() {
    // A call during dsOpening also returns here, so InternalOpen cannot start a second load by
    // opening the dataset again.
    if (st != TDataSetState::dsInactive) return;
    if (BeforeOpen) BeforeOpen(this);
    setState(TDataSetState::dsOpening);
    try {
        beginLoad();
        InternalOpen();
        // A declared data field still without a column was not in the result. The open fails here,
        // because such a field would otherwise read as null on every row.
        for (const auto& f : fields)
            if (f->kind == TFieldKind::fkData && f->column < 0)
                fail(QStringLiteral("Field '%1' not found").arg(f->name));
    } catch (...) {
        // Rows loaded so far are dropped and the state goes back to inactive before the caller
        // sees the exception. Fields the load made stay until the next beginLoad or Close.
        store.clear();
        setState(TDataSetState::dsInactive);
        throw;
    }
    // Needs the final column numbers, so it follows the load, and it precedes the first signal, so
    // views see the fields in their final order.
    placeMadeFields();
    for (auto& f : fields) {
        // A change in the lookup dataset drops this field's cached map, and the next read builds
        // it again. The connections are kept so that Close can cut them; otherwise each reopening
        // would add another set.
        if (f->kind == TFieldKind::fkLookup && f->LookupDataSet) {
            auto clear = [this, fp = f.get()] { lookupCaches.remove(fp); };
            for (auto sig : {&TDataSet::dataSetChanged})
                lookupConnections.push_back(connect(f->LookupDataSet, sig, this, clear));
            lookupConnections.push_back(connect(f->LookupDataSet, &TDataSet::rowChanged, this, clear));
            lookupConnections.push_back(connect(f->LookupDataSet, &TDataSet::rowsInserted, this, clear));
            lookupConnections.push_back(connect(f->LookupDataSet, &TDataSet::rowsRemoved, this, clear));
        }
    }
    // The cursor and flags are set before setState, whose stateChanged signal goes out at once and
    // may lead listeners to read them. With no rows both flags are true, and no AfterScroll
    // follows the open.
    cur = 0;
    bof = true;
    eof = store.size() == 0;
    setState(TDataSetState::dsBrowse);
    notify([this] { emit dataSetChanged(); });
    DoAfterOpen();
    if (!IsEmpty()) DoAfterScroll();
}

// BeforeClose still sees the open dataset. After it, an unposted edit and all cached changes are
// discarded without the cancel events.
void TDataSet::Close() {
    if (st == TDataSetState::dsInactive) return;
    if (BeforeClose) BeforeClose(this);
    buffer.clear();
    before.clear();
    modified = false;
    cache.clear();
    InternalClose();
    store.clear();
    for (auto& c : lookupConnections)
        disconnect(c);
    lookupConnections.clear();
    lookupCaches.clear();
    // Fields made by the open are destroyed here, so pointers to them end with the close. Declared
    // fields survive, but lose their column until the next open binds them again.
    std::erase_if(fields, [](const auto& f) { return !f->persistent; });
    for (auto& f : fields)
        f->column = -1;
    columns = 0;
    cur = 0;
    bof = eof = true;
    setState(TDataSetState::dsInactive);
    notify([this] { emit dataSetChanged(); });
    if (AfterClose) AfterClose(this);
}

// Repeats part of what Close does because an open that failed midway never went through Close and
// can leave made fields and column numbers behind.
void TDataSet::beginLoad() {
    store.clear();
    columns = 0;
    std::erase_if(fields, [](const auto& f) { return !f->persistent; });
    for (auto& f : fields)
        f->column = -1;
}

// Must be called in result column order, since each call takes the next column number. A declared
// field is bound only while it has no column: with X declared and a result of X, X, the first call
// binds the declared field to column 0 and the second makes X_1 for column 1.
TField* TDataSet::addDataField(const QString& name, TFieldType type, int size) {
    for (auto& f : fields) {
        if (f->kind == TFieldKind::fkData && f->column < 0 &&
            f->name.compare(name, Qt::CaseInsensitive) == 0) {
            f->column = columns++;
            // A type given at declaration wins over the type of the result; only an unknown one is
            // filled in, together with the size.
            if (f->type == TFieldType::ftUnknown) {
                f->type = type;
                f->size = size;
            }
            return f.get();
        }
    }
    // A name that is already taken (a join's second "X") becomes "X_1", "X_2", ...
    QString unique = name;
    // The search covers every kind of field, so a declared lookup field named X also makes a
    // result column X become X_1.
    for (int n = 1; FindField(unique); ++n)
        unique = name + QStringLiteral("_%1").arg(n);
    auto f = std::make_unique<TField>(this, unique, type, size);
    f->column = columns++;
    fields.push_back(std::move(f));
    return fields.back().get();
}

// With B (column 1) and lookup L declared, and a result of A, B, C, the list starts as B, L. A has
// column 0 and goes first, C follows B, and the order becomes A, B, C, L.
void TDataSet::placeMadeFields() {
    const auto made =
        std::stable_partition(fields.begin(), fields.end(), [](const auto& f) { return f->persistent; });
    // The made fields are moved out, which leaves null pointers at the tail; the erase removes
    // those before the search below goes through the list.
    std::vector<std::unique_ptr<TField>> placing(std::make_move_iterator(made),
                                                 std::make_move_iterator(fields.end()));
    fields.erase(made, fields.end());
    // Ascending columns guarantee that the field of column n - 1 is already in the list when
    // column n looks for it.
    std::stable_sort(placing.begin(), placing.end(),
                     [](const auto& a, const auto& b) { return a->column < b->column; });
    for (auto& f : placing) {
        auto at = fields.begin();
        if (f->column > 0) {
            at = std::find_if(fields.begin(), fields.end(), [&](const auto& g) {
                return g->kind == TFieldKind::fkData && g->column == f->column - 1;
            });
            if (at != fields.end()) ++at;
        }
        fields.insert(at, std::move(f));
    }
}

// The persistent mark is what keeps the field through beginLoad and Close. Names are compared
// without case, so "id" and "ID" count as duplicates.
TField* TDataSet::AddField(const QString& name, TFieldType type, int size, TFieldKind kind) {
    if (FindField(name)) fail(QStringLiteral("Duplicate field name '%1'").arg(name));
    auto f = std::make_unique<TField>(this, name, type, size, kind);
    f->persistent = true;
    fields.push_back(std::move(f));
    return fields.back().get();
}

// ---- fields ----

TField* TDataSet::FindField(const QString& name) const {
    for (const auto& f : fields)
        if (f->name.compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

// Only a name that is found uses up a position: A, an unknown name and B with `first` 2 put A at 2
// and B at 3, and return 4.
int TDataSet::PlaceFields(const QStringList& names, int first) {
    for (const QString& name : names)
        if (TField* f = FindField(name)) f->SetIndex(first++);
    return first;
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f) fail(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return f;
}

QStringList TDataSet::FieldNames() const {
    QStringList out;
    for (const auto& f : fields)
        out << f->name;
    return out;
}

// The index is the position after the move, as the field is taken out before it is put back: in A,
// B, C, D, moving A to 2 gives B, C, A, D. An index out of range is clamped to the nearest end.
void TDataSet::moveField(TField* f, int index) {
    auto it = std::find_if(fields.begin(), fields.end(), [f](const auto& p) { return p.get() == f; });
    if (it == fields.end()) return;
    index = std::clamp(index, 0, int(fields.size()) - 1);
    auto owned = std::move(*it);
    fields.erase(it);
    fields.insert(fields.begin() + index, std::move(owned));
    fieldDisplayChanged();
}

void TDataSet::fieldDisplayChanged() {
    if (Active()) notify([this] { emit dataSetChanged(); });
}

// Data fields come back in storage form, without fromStorage; looked-up and calculated values have
// no column and are worked out for the current row. A closed or empty dataset gives a null value.
QVariant TDataSet::storedValue(const TField* f) const {
    if (f->kind != TFieldKind::fkData) return derivedValue(f, cur);
    if (f->column < 0 || !Active()) return {};
    if (editing(st)) return buffer[f->column];
    if (store.size() == 0) return {};
    return store.cell(cur, f->column);
}

// During an edit this is the copy taken by Edit. A new record has no old values, and in browse
// state the old value is simply the stored one.
QVariant TDataSet::oldStoredValue(const TField* f) const {
    if (f->column < 0 || !Active()) return {};
    if (st == TDataSetState::dsEdit) return before[f->column];
    if (st == TDataSetState::dsInsert || store.size() == 0) return {};
    return store.cell(cur, f->column);
}

// Writes go to the buffer only, so the store keeps the previous values until Post.
void TDataSet::setStoredValue(TField* f, const QVariant& stored) {
    if (!editing(st)) fail(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    if (f->kind == TFieldKind::fkLookup) {
        // Shown for the record being edited until its key is written or the edit ends.
        heldLookups.insert(f, f->fromStorage(stored));
    } else {
        if (f->column < 0) fail(QStringLiteral("Field '%1' cannot be modified").arg(f->name));
        buffer[f->column] = stored;
        modified = true;
        // Writing a key field drops the held values that depend on it, so those lookups are
        // resolved from the new key again. The loop goes on from the iterator erase returns, since
        // the erased one is no longer valid.
        for (auto it = heldLookups.begin(); it != heldLookups.end();) {
            if (it.key()->KeyFields.split(QLatin1Char(';')).contains(f->name, Qt::CaseInsensitive))
                it = heldLookups.erase(it);
            else
                ++it;
        }
    }
    notify([this, f] {
        emit recordChanged(f);
        emit rowChanged(cur);
    });
    // Runs after the value is in place, so the handler reads the new one, and it runs even while
    // controls are disabled.
    if (f->OnChange) f->OnChange(f);
}

const TField* TDataSet::keyFieldOf(const TField* f, int i) const {
    const QStringList keys = f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return i < keys.size() ? FindField(keys[i].trimmed()) : nullptr;
}

// The first read builds a map from key text to result value over the whole lookup dataset; later
// reads only search the map. Because keys are matched as text, both key fields must format equal
// values alike.
QVariant TDataSet::lookupValue(const TField* f, int row) const {
    TDataSet* src = f->LookupDataSet;
    const TField* key = keyFieldOf(f, 0);
    if (!src || !key || !src->Active() || !Active() || row < 0 || row >= store.size()) return {};
    auto it = lookupCaches.find(f);
    if (it == lookupCaches.end()) {
        QHash<QString, QVariant> map;
        const TField* srcKey = src->FindField(f->LookupKeyFields.section(QLatin1Char(';'), 0, 0).trimmed());
        const TField* srcResult = src->FindField(f->LookupResultField);
        // Going from the last row to the first lets the earliest duplicate win: with key 7 in rows
        // 0 and 3, row 0 is inserted last and replaces row 3's result.
        if (srcKey && srcResult)
            for (int r = src->RecordCount() - 1; r >= 0; --r)
                map.insert(src->CellText(r, srcKey), src->CellValue(r, srcResult));
        it = lookupCaches.insert(f, map);
    }
    // CellText reads the buffer for the row being edited, so the lookup follows a key that has not
    // been posted yet.
    return it->value(CellText(row, key));
}

// A held lookup value applies only to the row being edited. Calculate runs on every read and is
// given the row, which need not be the current one, so its callback should read values by that
// row.
QVariant TDataSet::derivedValue(const TField* f, int row) const {
    if (f->kind == TFieldKind::fkLookup) {
        if (editing(st) && row == cur)
            if (auto held = heldLookups.constFind(f); held != heldLookups.cend()) return *held;
        return lookupValue(f, row);
    }
    if (!f->Calculate || !Active() || row < 0 || row >= store.size()) return {};
    return f->Calculate(*this, row);
}

// ---- row access for views ----

QVariant TDataSet::CellValue(int row, const TField* f) const {
    // A row out of range gives a null value instead of an exception, so a view may ask for a row
    // that has just gone.
    if (f->kind != TFieldKind::fkData) return derivedValue(f, row);
    if (f->column < 0 || row < 0 || row >= store.size()) return {};
    if (editing(st) && row == cur) return f->fromStorage(buffer[f->column]);
    return f->fromStorage(store.cell(row, f->column));
}

QString TDataSet::CellText(int row, const TField* f) const {
    if (f->kind != TFieldKind::fkData) return derivedValue(f, row).toString();
    if (f->column < 0 || row < 0 || row >= store.size()) return {};
    if (editing(st) && row == cur) return f->textOf(buffer[f->column]);
    return f->textOf(store.cell(row, f->column));
}

bool TDataSet::CellIsNull(int row, const TField* f) const {
    if (f->kind != TFieldKind::fkData) return CellValue(row, f).isNull();
    if (f->column < 0 || row < 0 || row >= store.size()) return true;
    if (editing(st) && row == cur) return buffer[f->column].isNull();
    return store.isNull(row, f->column);
}

// ---- navigation ----

void TDataSet::checkActive() const {
    if (!Active())
        fail(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

// Moving never posts an open edit by itself; the caller has to Post or Cancel first, or gets an
// exception naming the operation.
void TDataSet::checkBrowseMode(const char* what) const {
    checkActive();
    if (editing(st))
        fail(QStringLiteral("%1: %2 refused while a record is being edited")
                 .arg(objectName(), QString::fromLatin1(what)));
}

// Both flags are cleared even when the target is the first or last row: going to row 0 by bookmark
// leaves Bof() false. Without scroll events the scrolled signal is still sent, so controls follow.
void TDataSet::moveTo(int row, bool scrollEvents) {
    if (scrollEvents) DoBeforeScroll();
    cur = row;
    bof = eof = false;
    notify([this] { emit scrolled(); });
    if (scrollEvents) DoAfterScroll();
}

void TDataSet::First() {
    checkBrowseMode("First");
    DoBeforeScroll();
    cur = 0;
    bof = true;
    eof = IsEmpty();
    notify([this] { emit scrolled(); });
    DoAfterScroll();
}

// Eof() is true at once after Last, without a further Next, and on an empty dataset both flags are
// true.
void TDataSet::Last() {
    checkBrowseMode("Last");
    DoBeforeScroll();
    cur = std::max(0, store.size() - 1);
    eof = true;
    bof = IsEmpty();
    notify([this] { emit scrolled(); });
    DoAfterScroll();
}

void TDataSet::Next() {
    MoveBy(1);
}
void TDataSet::Prior() {
    MoveBy(-1);
}

// Returns the rows really moved. With 5 rows and the cursor on row 3, a distance of 4 moves 1,
// stops on row 4 and sets eof. Next on the last row moves 0 but sets eof, which is what ends a
// loop that runs until Eof(). Once the flag for that direction is set, only the scroll events run.
int TDataSet::MoveBy(int distance) {
    checkBrowseMode("MoveBy");
    if (distance == 0) return 0;
    DoBeforeScroll();
    int moved = 0;
    if ((distance > 0 && !eof) || (distance < 0 && !bof)) {
        bof = eof = false;
        const int target = cur + distance;
        if (target >= store.size()) {
            moved = store.size() - 1 - cur;
            cur = store.size() - 1;
            eof = true;
        } else if (target < 0) {
            moved = -cur;
            cur = 0;
            bof = true;
        } else {
            moved = distance;
            cur = target;
        }
        if (IsEmpty()) bof = eof = true;
        notify([this] { emit scrolled(); });
    }
    DoAfterScroll();
    return moved;
}

void TDataSet::SetRecNo(int n) {
    checkBrowseMode("RecNo");
    // Numbers out of range and the current record's own number are ignored, without scroll events.
    if (n >= 1 && n <= store.size() && n - 1 != cur) moveTo(n - 1);
}

// A bookmark is the row's id rather than its number. A record still being inserted has none and
// gives 0.
TBookmark TDataSet::GetBookmark() const {
    if (!Active() || IsEmpty() || st == TDataSetState::dsInsert) return 0;
    return store.idAt(cur);
}

bool TDataSet::BookmarkValid(TBookmark b) const {
    return Active() && store.indexOf(b, cur) >= 0;
}

void TDataSet::GotoBookmark(TBookmark b) {
    checkBrowseMode("GotoBookmark");
    const int row = store.indexOf(b, cur);
    if (row < 0) fail(QStringLiteral("Record not found"));
    moveTo(row);
}

// Searches from row 0, wherever the cursor is, and every key field has to match. An unknown field
// name throws before the search; if no row matches, the cursor stays and no scroll events run.
bool TDataSet::Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options) {
    checkBrowseMode("Locate");
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<const TField*> keys;
    for (const QString& n : names)
        keys.push_back(FieldByName(n.trimmed()));
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](int row) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // Key fields beyond the given values are compared with null: "A;B" with the single
            // value 5 finds a row where A is 5 and B is null.
            const QVariant want = i < size_t(values.size()) ? values[int(i)] : QVariant();
            const TField* f = keys[i];
            if (want.isNull() || !want.isValid()) {
                if (!CellIsNull(row, f)) return false;
                continue;
            }
            // Numbers are compared by value, so the text "5.0" finds 5, and a value that is not a
            // number matches no row. A partial key needs the text comparison below instead.
            if (isNumericType(f->DataType()) && !(options & loPartialKey)) {
                bool ok = false;
                const double w = want.toDouble(&ok);
                if (!ok || CellIsNull(row, f) || CellValue(row, f).toDouble() != w) return false;
                continue;
            }
            const QString have = CellText(row, f);
            const QString w =
                want.typeId() == QMetaType::QDate ? want.toDate().toString(Qt::ISODate) : want.toString();
            if ((options & loPartialKey) ? !have.startsWith(w, cs) : have.compare(w, cs) != 0) return false;
        }
        return true;
    };
    for (int r = 0; r < store.size(); ++r) {
        if (matches(r)) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

void TDataSet::DisableControls() {
    if (disableCount++ == 0) {
        disableState = st;
        pendingRefresh = false;
    }
}

void TDataSet::EnableControls() {
    // Only the call that ends the outermost disable goes on, and a surplus call is ignored.
    if (disableCount == 0 || --disableCount > 0) return;
    pendingRefresh = false;
    // Signals held back were dropped, so one full refresh stands in for them. It is left out only
    // if the dataset was inactive both when controls were disabled and now.
    if (disableState != TDataSetState::dsInactive || st != TDataSetState::dsInactive) emit dataSetChanged();
}

// Signals are not queued while controls are disabled. stateChanged does not pass through here and
// is sent regardless.
void TDataSet::notify(const std::function<void()>& emitter) {
    if (disableCount > 0) {
        pendingRefresh = true;
        return;
    }
    emitter();
}

void TDataSet::setState(TDataSetState s) {
    if (st == s) return;
    st = s;
    // Held lookup values end with the edit, and go before the signal so that listeners already
    // read the looked-up value.
    if (!editing(st)) heldLookups.clear();
    emit stateChanged();
}

// ---- editing ----

void TDataSet::beginInsert(int at) {
    if (readOnly) fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    DoBeforeInsert();
    DoBeforeScroll();
    buffer.assign(columns, QVariant());
    before.clear();
    store.insert(at, buffer);
    cur = at;
    bof = eof = false;
    modified = false;
    setState(TDataSetState::dsInsert);
    notify([this, at] { emit rowsInserted(at, 1); });
    // Runs in insert state because fields refuse writes outside an edit; defaults set here count
    // as modifications.
    DoOnNewRecord();
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Append() {
    checkBrowseMode("Append");
    beginInsert(store.size());
}

void TDataSet::Insert() {
    checkBrowseMode("Insert");
    beginInsert(IsEmpty() ? 0 : cur);
}

// On an empty dataset this becomes Append, so the insert events run instead of the edit events.
void TDataSet::Edit() {
    checkActive();
    if (editing(st)) return;
    if (IsEmpty()) {
        Append();
        return;
    }
    if (readOnly) fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    DoBeforeEdit();
    // `before` stays untouched during the edit; it supplies the old field values and, with cached
    // updates, the old values of the recorded change.
    before = store.cells(cur, columns);
    buffer = before;
    modified = false;
    setState(TDataSetState::dsEdit);
    notify([this] { emit recordChanged(nullptr); });
    DoAfterEdit();
}

void TDataSet::Post() {
    checkActive();
    if (!editing(st)) fail(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // Controls hand over their pending text before BeforePost, so its handler checks what will be
    // stored. If the handler throws, the buffer and state are unchanged and the edit goes on.
    if (disableCount == 0) emit updateRecordRequested();
    DoBeforePost();
    const bool inserting = st == TDataSetState::dsInsert;
    store.replace(cur, buffer);
    if (cached) {
        // A row keeps one pending change: posting it again (after a failed apply) updates that
        // change, which keeps its kind and the values the row had before it.
        const quint32 id = store.idAt(cur);
        // Inserting a row, posting it, then editing and posting it again leaves one ukInsert
        // holding the latest values.
        const auto pending = std::find_if(cache.begin(), cache.end(), [id](const CachedChange& c) {
            return c.rowId == id && c.kind != TUpdateKind::ukDelete;
        });
        if (pending != cache.end())
            pending->newValues = buffer;
        else
            cache.push_back({inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, id, cur,
                             inserting ? db::Cells() : before, buffer});
    }
    // No event or signal may come between clearing the buffer and setState: until the state
    // changes, reads of the current row still index into the buffer.
    buffer.clear();
    before.clear();
    modified = false;
    setState(TDataSetState::dsBrowse);
    notify([this] { emit rowChanged(cur); });
    DoAfterPost();
}

void TDataSet::Cancel() {
    if (!editing(st)) return;
    DoBeforeCancel();
    const bool inserting = st == TDataSetState::dsInsert;
    if (inserting) {
        DoBeforeScroll();
        const int row = cur;
        store.remove(row);
        // The cursor does not return to the row it was on before the insert. With 3 rows,
        // cancelling an Append removes row 3 and leaves the cursor on row 2.
        cur = std::clamp(row, 0, std::max(0, store.size() - 1));
        bof = eof = IsEmpty();
        notify([this, row] { emit rowsRemoved(row, 1); });
    }
    buffer.clear();
    before.clear();
    modified = false;
    setState(TDataSetState::dsBrowse);
    if (!inserting) notify([this] { emit rowChanged(cur); });
    DoAfterCancel();
    if (inserting) DoAfterScroll();
}

void TDataSet::Delete() {
    checkActive();
    // A record never posted is simply cancelled, so the delete events do not run and no change is
    // cached.
    if (st == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        fail(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    if (readOnly) fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    DoBeforeDelete();
    DoBeforeScroll();
    const int row = cur;
    // Has to precede the removal, as it reads the row's id and values from the store. Unposted
    // edits of the row are not part of the recorded values.
    if (cached) cache.push_back({TUpdateKind::ukDelete, store.idAt(row), row, store.cells(row, columns), {}});
    store.remove(row);
    buffer.clear();
    before.clear();
    modified = false;
    // The row that followed moves up under the cursor; after deleting the last row, the new last
    // row is current.
    cur = std::clamp(row, 0, std::max(0, store.size() - 1));
    bof = eof = IsEmpty();
    setState(TDataSetState::dsBrowse);
    notify([this, row] { emit rowsRemoved(row, 1); });
    DoAfterDelete();
    DoAfterScroll();
}

// ---- cached updates ----

void TDataSet::SetCachedUpdates(bool on) {
    if (on == cached) return;
    // Turning cached updates off forgets the recorded changes, but the rows keep their current
    // values.
    if (!on) cache.clear();
    cached = on;
}

// The default accepts a change without doing anything, so ApplyUpdates counts it as applied.
void TDataSet::ApplyCachedChange(TUpdateKind, const QStringList&, const db::Cells&, const db::Cells&) {}

// Sends the changes in the order they were recorded. After success they stay in the cache until
// CommitUpdates, so CancelUpdates can still undo them.
void TDataSet::ApplyUpdates() {
    checkBrowseMode("ApplyUpdates");
    // Names are placed by column number, not field order, so that they line up with the old and
    // new values.
    QStringList names(columns, QString());
    for (const auto& f : fields)
        if (f->column >= 0) names[f->column] = f->name;
    for (size_t i = 0; i < cache.size(); ++i) {
        const CachedChange& c = cache[i];
        for (;;) {
            try {
                ApplyCachedChange(c.kind, names, c.oldValues, c.newValues);
                break;
            } catch (const EDatabaseError& e) {
                TUpdateAction action = TUpdateAction::uaFail;
                const int row = store.indexOf(c.rowId, c.position);
                // The cursor goes to the failing row so the error handler can look at it; a
                // deleted row is not found and the cursor stays.
                if (row >= 0) moveTo(row, false);
                if (OnUpdateError) OnUpdateError(this, e, c.kind, action);
                if (action == TUpdateAction::uaRetry) continue;
                if (action == TUpdateAction::uaSkip || action == TUpdateAction::uaApplied) break;
                // Changes before the failed one leave the cache: a failure at index 2 of 5 keeps
                // three, and the next call begins with the failed one. Without a handler the
                // action stays uaFail and the error is thrown on.
                cache.erase(cache.begin(), cache.begin() + long(i));
                if (action == TUpdateAction::uaAbort) throw EAbort();
                throw;
            }
        }
    }
}

void TDataSet::CommitUpdates() {
    cache.clear();
}

// An open edit is cancelled first, since an unposted new row would shift the positions recorded in
// the cache.
void TDataSet::CancelUpdates() {
    if (editing(st)) Cancel();
    // Undoing runs backwards because each position was true only when its change was made.
    // Deleting row 0 twice from A, B, C records A and B, both at 0; B goes back first, then A,
    // which restores the order.
    for (auto it = cache.rbegin(); it != cache.rend(); ++it) {
        const int row = store.indexOf(it->rowId, it->position);
        switch (it->kind) {
        case TUpdateKind::ukInsert:
            if (row >= 0) store.remove(row);
            break;
        case TUpdateKind::ukModify:
            if (row >= 0) store.replace(row, it->oldValues);
            break;
        case TUpdateKind::ukDelete:
            store.insert(std::clamp(it->position, 0, store.size()), it->oldValues);
            break;
        }
    }
    cache.clear();
    // The cursor keeps its row number where it can, so it may now stand on a different record.
    cur = std::clamp(cur, 0, std::max(0, store.size() - 1));
    bof = eof = IsEmpty();
    notify([this] { emit dataSetChanged(); });
}

// ---- event hooks ----

#define XB_EVENT(Hook, Event)                                                                                \
    void TDataSet::Hook() {                                                                                  \
        if (Event) Event(this);                                                                              \
    }
// Each hook only calls its event if one is set. An override has to call the base hook, or the
// event no longer runs.
XB_EVENT(DoBeforeInsert, BeforeInsert)
XB_EVENT(DoAfterInsert, AfterInsert)
XB_EVENT(DoBeforeEdit, BeforeEdit)
XB_EVENT(DoAfterEdit, AfterEdit)
XB_EVENT(DoBeforePost, BeforePost)
XB_EVENT(DoAfterPost, AfterPost)
XB_EVENT(DoBeforeCancel, BeforeCancel)
XB_EVENT(DoAfterCancel, AfterCancel)
XB_EVENT(DoBeforeDelete, BeforeDelete)
XB_EVENT(DoAfterDelete, AfterDelete)
XB_EVENT(DoBeforeScroll, BeforeScroll)
XB_EVENT(DoAfterScroll, AfterScroll)
XB_EVENT(DoOnNewRecord, OnNewRecord)
XB_EVENT(DoAfterOpen, AfterOpen)
#undef XB_EVENT
