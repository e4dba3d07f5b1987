/*
 * Carries out opening, adding, editing, saving, deleting and auditing of rows, and puts flags,
 * colours and controls back in order when a step fails. A step that refuses throws EAbort, and
 * thenAlways runs the clean-up on the way out. Editing records the row's texts in oldValues, from
 * which saving and deleting build the key that finds the row in the table. SkipCheck and CacheOnly
 * are meant for one operation, so they must be set before it and are cleared by its clean-up.
 */
#include "core/XBQuery.h"

#include "core/Messages.h"
#include "core/WindowControls.h"
#include "core/XBDataSource.h"
#include "core/XBNumbering.h"
#include "core/XBQueryGridLink.h"
#include "core/XBQuery_p.h"
#include "core/XBStateControl.h"
#include "platform/system/Exceptions.h"

#include <QWidget>

// The XBQuery… operations of TXBQuery and the guards in front of appending and editing.

using namespace xbquery;

// ---- opening and closing ----

void TXBQuery::XBQueryOpen() {
    // The handlers are installed on each call, and AfterScroll runs at the end even if the dataset
    // was already active; only the block between them depends on Active().
    installHandlers();
    if (!Active()) {
        bool failed = false;
        bool silent = false;
        DisableControls();
        opening = true;
        thenAlways(
            [&] {
                // Exceptions are held back here because the field descriptors must still be
                // applied and DisableControls undone after a failed open. EAbort counts as a
                // failure too, but without the message box.
                try {
                    loadGridLayout();
                    if (DBNGride) DBNGride->SetColumnWidthFollowing(false);
                    Open();
                    applySavedOrder();
                } catch (const EAbort&) {
                    failed = silent = true;
                } catch (const std::exception&) {
                    failed = true;
                }
                if (failed && !silent) ShowInfoMessage(QStringLiteral("数据库操作过程发生错误"));
                applyFieldsData();
                EnableControls();
                if (DBNGride) DBNGride->SetColumnWidthFollowing(true);
                // Columns are rebuilt only after a successful open, once the fields carry their
                // final labels and widths. DBNGride takes precedence when both grids are set.
                if (!failed) {
                    if (DBNGride) {
                        DBNGride->ClearColumnsBuilt();
                        DBNGride->BuildGridColumns();
                    } else if (DBGride) {
                        DBGride->ClearFieldsApplied();
                        DBGride->ApplyFieldsDataToColumns();
                    }
                }
            },
            [this] { opening = false; });
        // Thrown after the guarded block, when opening is false again. The caller gets EAbort
        // whatever the first exception was, and AfterScroll is not reached.
        if (failed) throw EAbort();
    }
    if (AfterScroll) AfterScroll(this);
}

void TXBQuery::XBQueryClose() {
    Close();
    if (DBGride) DBGride->ClearFieldsApplied();
    if (DBNGride) DBNGride->ClearColumnsBuilt();
}

// The saved layout of the grid, before the dataset opens: positions sorted, widths turned into
// the descriptors' display widths, fields without a saved width hidden.
void TXBQuery::loadGridLayout() {
    if (!DBNGride || !FieldsData || FieldsData->empty()) return;
    DBNGride->LoadSavedColumnLayout();
    const TXBColumnLayout layout = DBNGride->SavedColumnLayout();
    if (!layout.SavedNames || !layout.SavedWidths) return;
    QStringList& names = *layout.SavedNames;
    QStringList& widths = *layout.SavedWidths;
    layout.sortByPosition();
    for (int k = 0; k < names.size() && k < widths.size(); ++k) {
        bool deleted = false;
        for (TFieldsData& d : *FieldsData) {
            // A DisplayWidth of -1 is a marker, not a width, so a saved width must not replace it.
            // applyFieldsData later shows such a field with display width 0, even if the last loop
            // here hides its descriptor.
            if (d.FieldName.isEmpty() || d.DisplayWidth == -1 || !sameName(d.FieldName, names[k])) continue;
            const int w = ColumnLayoutStore::pixelsToChars(widths[k]);
            // A saved width of one character or less means a hidden column. The stored 0 also
            // keeps applyFieldsData from setting a width from this descriptor.
            if (w > 1) {
                d.DisplayWidth = w;
            } else {
                d.DisplayWidth = 0;
                d.Visible = false;
                if (!deleted) DBNGride->DeleteFieldColumnLayout(d.FieldName);
                deleted = true;
            }
        }
    }
    // Without this test an empty saved layout would hide every field.
    if (!names.isEmpty())
        for (TFieldsData& d : *FieldsData)
            if (!names.contains(d.FieldName, Qt::CaseInsensitive)) d.Visible = false;
}

// Fields are made by the open, so the saved positions are given to them right after it.
void TXBQuery::applySavedOrder() {
    if (!DBNGride || !FieldsData || FieldsData->empty()) return;
    const TXBColumnLayout layout = DBNGride->SavedColumnLayout();
    if (!layout.HasOrder || !layout.SavedNames) return;
    // A saved name without a field still uses up its number: for the names A, X, B with no field
    // X, A gets index 0 and B gets index 2.
    for (int k = 0; k < layout.SavedNames->size(); ++k)
        if (TField* f = FindField(layout.SavedNames->at(k))) f->SetIndex(k);
}

void TXBQuery::applyFieldsData() {
    // A result with fewer than two fields is left as it is, which also covers an open that failed
    // before making fields.
    if (!FieldsData || FieldsData->empty() || FieldCount() < 2) return;
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        bool found = false;
        // The loop does not stop at a match, so with duplicate descriptors for one field the last
        // one decides.
        for (const TFieldsData& d : *FieldsData) {
            if (!sameName(d.FieldName, f->FieldName())) continue;
            found = true;
            // These are only starting widths, overruled below by a positive DisplayWidth. A field
            // of type "N" with Tag 0 gets 13, but ends at 20 if its descriptor says 20 and stays
            // at 13 if it says 0.
            if (f->Tag() == 0) {
                if (d.DataType == QLatin1String("N")) f->SetDisplayWidth(13);
                if (d.DataType == QLatin1String("D")) f->SetDisplayWidth(10);
            }
            f->SetDisplayLabel(d.DisplayName);
            if (d.DisplayWidth > 0) f->SetDisplayWidth(d.DisplayWidth);
            f->SetVisible(d.Visible);
            if (d.DisplayWidth == -1) {
                f->SetVisible(true);
                f->SetDisplayWidth(0);
            }
        }
        if (!found) f->SetVisible(false);
    }
}

// ---- appending ----

// Refuses when the master's row is locked by its status; `what` ends the message.
void TXBQuery::refuseUnderLockedMaster(const QString& what) const {
    const TXBQuery* master = QyMaster.data();
    if (!master || !master->ActiveStatus) return;
    const QString status = master->statusText();
    // The refusing cases need no break because refuse never returns.
    switch (master->lockOf(status)) {
    case Lock::Closed:
        refuse(QStringLiteral("主档纪录状态为：  “") + status + QStringLiteral(" ”  ") + what);
    case Lock::NotOpen:
        refuse(QStringLiteral("主档纪录状态为： “ ") + status + QStringLiteral(" ”") + what);
    case Lock::None:
        break;
    }
}

// SkipCheck spares only the focus step here: an empty or locked master refuses the new row
// regardless. editGuard differs, since there SkipCheck also skips the status checks.
void TXBQuery::insertGuard() {
    if (QyMaster && QyMaster->IsEmpty())
        refuse(QStringLiteral("主数据库页面没有数据纪录，从数据页面不能有新的纪录"));
    refuseUnderLockedMaster(QStringLiteral("的从档不能增加新记录"));
    if (!SkipCheck) focusActiveControl();
}

void TXBQuery::XBQueryAppend() {
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    bool applied = false;
    try {
        Append();
        // A new row has no earlier values, so those that editGuard remembered for another row are
        // dropped before the defaults are filled in.
        if (CheckData)
            for (TCheckData& c : *CheckData)
                for (TCheckFieldsData& e : c.Fields)
                    e.OldValue.clear();
        updateGrids();
        applied = applyInsertDefaults(false);
    } catch (...) {
        // Append itself may have thrown before a row existed, so Cancel is called only if the
        // dataset is in an editing state.
        if (isEditing(this)) Cancel();
        updateGrids();
        throw;
    }
    // A default that failed has shown its message: the error box follows, and the caller goes on
    // with the row as that default left it.
    if (!applied) {
        ShowErrorMessage(QStringLiteral("数据插入错误"));
        updateGrids();
    }
}

// ---- editing ----

void TXBQuery::editGuard() {
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    if (!SkipCheck) {
        if (ActiveStatus) {
            const QString status = statusText();
            if (lockOf(status) != Lock::None)
                refuse(QStringLiteral("状态为： “ ") + status + QStringLiteral(" ”  ") +
                       QStringLiteral("的记录不能编辑"));
        }
        refuseUnderLockedMaster(QStringLiteral("的记录不能编辑"));
        focusActiveControl();
    }
    // This runs for SkipCheck edits as well. Checks whose key field is absent or whose SQL is
    // blank are passed over and keep their former OldValue.
    if (CheckData) {
        for (TCheckData& c : *CheckData) {
            if (!FindField(c.KeyField) || c.SelectSql.trimmed().isEmpty()) continue;
            for (TCheckFieldsData& e : c.Fields)
                if (!e.FieldName.isEmpty() && !e.ColumnName.isEmpty())
                    e.OldValue = FieldByName(e.FieldName)->AsString();
        }
    }
}

// Names are stored in upper case because keyCondition looks them up by the upper-case columns from
// keyColumns. A name kept in mixed case would not be found, and its empty text would turn the key
// term into "IS NULL".
void TXBQuery::fillOldValues() {
    oldValues.clear();
    for (int i = 0; i < FieldCount(); ++i)
        oldValues.insert(Fields(i)->FieldName().toUpper(), Fields(i)->AsString());
}

void TXBQuery::XBQueryEdit() {
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    Edit();
    updateGrids();
    // The texts must be taken before EditData changes any field, otherwise the key could describe
    // a row that the table does not hold.
    fillOldValues();
    if (SkipCheck) return;
    // The flag spares one edit its defaults. An edit under SkipCheck has returned already and
    // leaves the flag for the next one.
    if (skipEditDefaultsOnce) {
        skipEditDefaultsOnce = false;
    } else if (EditData) {
        for (const TEditData& e : *EditData)
            FieldByName(e.FieldName)->SetAsString(e.Value);
    }
    const auto isInput = [](QWidget* w) { return dynamic_cast<TXBStateControl*>(w) != nullptr; };
    if (QWidget* w = findNamedControl(ownerWindow(), ActiveControl, isInput))
        dynamic_cast<TXBStateControl*>(w)->SetShownColor(ColorOnFocus);
}

// ---- saving and cancelling ----

void TXBQuery::XBQuerySave() {
    if (!isEditing(this)) throw EAbort();
    Saved = false;
    ownWrite = false;
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    if (!ControlsDisabled()) emit updateRecordRequested(); // bound controls hand over pending text
    thenAlways(
        [this] {
            if (!SkipCheck && !validate()) throw EAbort();
            // The key of a new row is read from its fields, so it is built only after the controls
            // have handed over their text and validation has passed.
            const TXBBoundSql key = keyCondition();
            // With cached updates the row is written by key if both table and key are known,
            // otherwise through ApplyUpdates. CacheOnly leaves the database alone.
            if (CachedUpdates() && !CacheOnly) {
                if (!tableName.isEmpty() && !key.sql.isEmpty()) {
                    if (!writeByKey(key)) throw EAbort();
                    // Set before postOwnRow because writeByKey has committed by now: the row is
                    // saved even if posting it into the result set throws.
                    Saved = true;
                    postOwnRow();
                } else {
                    Post();
                    ApplyUpdates();
                    CommitUpdates();
                    Saved = true;
                }
            } else {
                Post();
                if (CachedUpdates()) CommitUpdates(); // the result set only
                Saved = true;
            }
        },
        [this] { endOfOperation(true); });
}

void TXBQuery::XBQueryCancel() {
    // Read before Cancel runs, and passed as an argument because endOfOperation clears SkipCheck
    // first.
    const bool disable = !SkipCheck;
    thenAlways([this] { Cancel(); }, [this, disable] { endOfOperation(disable); });
}

// After every save, cancel and delete: grids by the new state, colours on, footers recalculated
// with the current row kept, one-shot flags cleared.
void TXBQuery::endOfOperation(bool disableControls) {
    SkipCheck = false;
    CacheOnly = false;
    ownWrite = false;
    confirmedCheck.clear();
    updateGrids();
    if (XBDS) XBDS->ActiveColor = true;
    // After a failed save the row may still be in editing, and the footers are then left alone so
    // that the current row is not moved.
    if (!DBNGride || !Active() || isEditing(this) || !DBNGride->FooterSumsActive()) return;
    const TBookmark mark = GetBookmark();
    if (disableControls) DisableControls();
    opening = true;
    thenAlways(
        [&] {
            DBNGride->RecalculateFooters();
            if (mark && BookmarkValid(mark)) GotoBookmark(mark);
        },
        [&] {
            opening = false;
            if (disableControls) EnableControls();
        });
}

// ---- deleting ----

void TXBQuery::XBQueryDelete() {
    Saved = false;
    ownWrite = false;
    thenAlways(
        [this] {
            if (!Active() || IsEmpty()) throw EAbort();
            if (ActiveStatus && !CacheOnly && !SkipCheck) {
                const QString status = statusText();
                switch (lockOf(status)) {
                case Lock::Closed:
                    refuse(QStringLiteral("状态为：  “ ") + status + QStringLiteral(" ”  ") +
                           QStringLiteral(" 的记录不能删除"));
                case Lock::NotOpen:
                    refuse(QStringLiteral("状态为： “ ") + status + QStringLiteral(" ”  ") +
                           QStringLiteral(" 的记录不能删除"));
                case Lock::None:
                    break;
                }
            }
            // Neither SkipCheck nor CacheOnly lifts the master's lock, unlike the row's own status
            // above.
            if (TXBQuery* master = QyMaster.data(); master && master->ActiveStatus) {
                const QString status = master->statusText();
                if (master->lockOf(status) != Lock::None)
                    refuse(QStringLiteral("主档纪录状态为： “ ") + status + QStringLiteral(" ”  ") +
                           QStringLiteral(" 的记录不能删除"));
            }
            if (!NoAskDelete && !AskConfirm(QStringLiteral("请确认是否删除"))) throw EAbort();
            NoAskDelete = false;
            // No edit preceded this delete, so oldValues may belong to another row. keyCondition
            // needs the texts of the current one.
            fillOldValues();
            if (CachedUpdates() && !CacheOnly) {
                // The database goes first: if it fails, EAbort leaves the row in the result set.
                // The window's BeforeDelete handler has already run inside that transaction when
                // Delete follows.
                deleteFromDatabase(keyCondition());
                ownDelete = true;
                thenAlways([this] { Delete(); }, [this] { ownDelete = false; });
                CommitUpdates();
                endOfOperation(!SkipCheck);
            } else {
                Delete();
                if (CachedUpdates()) CommitUpdates(); // the result set only
            }
            Saved = true;
        },
        [this] {
            SkipCheck = false;
            CacheOnly = false;
            NoAskDelete = false;
        });
}

// ---- auditing ----

void TXBQuery::XBQueryVerify(const QString& newStatus) {
    if (!Active() || IsEmpty()) return;
    // Auditing changes a row that its status may lock, so XBQueryEdit must skip its defaults and
    // XBQuerySave its validation.
    SkipCheck = true;
    // While controls are disabled, XBQuerySave does not ask the bound controls for pending text,
    // which could otherwise overwrite the audit fields.
    DisableControls();
    thenAlways(
        [&] {
            XBQueryEdit();
            FieldByName(QStringLiteral("STATUS"))->SetAsString(newStatus);
            FieldByName(QStringLiteral("VERIFY_NAME"))->SetAsString(CurrentUser);
            FieldByName(QStringLiteral("VERIFY_DATE"))->SetAsString(TodayText);
            XBQuerySave();
            SkipCheck = false;
        },
        [this] {
            SkipCheck = false;
            // A save that failed can leave the row in editing; cancelling it takes back the three
            // audit fields before the controls show the row again.
            if (isEditing(this)) XBQueryCancel();
            EnableControls();
        });
}
