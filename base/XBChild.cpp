/*
 * Gives a form its shared window behaviour from a child object, by filtering the application's
 * events instead of changing the form's class. XBChildSetup has to run first: it assigns the
 * handle, installs the filter and applies colours and fonts. From then on eventFilter passes the
 * form's close, show and state events and its key presses to the private handlers, and these tell
 * the main window about changes by posting messages that carry formHandle. An accepted close sets
 * formHandle to -1, which silences further messages. The rights methods stand apart from this path
 * and work on one row of the rights table.
 */
#include "base/XBChild.h"

#include "base/Rights.h"
#include "controls/FindDialogBase.h"
#include "controls/Language.h"
#include "controls/LookupControl.h"
#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Messages.h"
#include "core/Numbers.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "platform/system/WindowMessages.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTreeView>

namespace {
// Maps handles to live components. XBChildSetup adds an entry and the destructor removes it, so a
// lookup never returns a deleted component.
QHash<qintptr, TXBChild*>& registry() {
    static QHash<qintptr, TXBChild*> r;
    return r;
}
// Incremented before use, so the first handle is 1 and neither 0 nor -1 ever names a window.
qintptr nextHandle = 0;

// Called while the QObject base is being initialised, before the new component becomes a child of
// the owner. Of can therefore find only an earlier component, never the one under construction.
ui::TForm* checkedOwner(ui::TForm* owner) {
    if (TXBChild::Of(owner)) throw Exception(QStringLiteral("TXBChild控件只能有一个"));
    return owner;
}

// Compares class names through the meta-object, so descendants of these grids match too.
bool isGrid(const QWidget* w) {
    return w->inherits("TXBNDBGrid") || w->inherits("TXBDBGrid");
}
// Memos bound to a field keep Enter for themselves.
bool isDataMemo(const QWidget* w) {
    return w->inherits("TDBMemo") || w->inherits("TXBDBMemo");
}
bool isMemo(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) || isDataMemo(w);
}

// The own edit that has the focus, also when the focus is on a part inside it.
TXBCustomEdit* ownEdit(QWidget* focused) {
    // Climbs from the focused widget through its parents and stops at the window, so an editor
    // nested in a compound edit resolves to that edit.
    for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget())
        if (auto* e = qobject_cast<TXBCustomEdit*>(w)) return e;
    return nullptr;
}

// The font of the look: simplified Chinese 9 points, else the traditional font 10 points.
void applyFont(QWidget* w, const QString& language, bool withSize = true) {
    // Any language other than "GB" gets the traditional font. Without withSize the family changes
    // but the control keeps its present point size.
    const bool gb = language == QLatin1String("GB");
    QFont f = languageFont(gb ? GB : BIG5);
    f.setPointSize(withSize ? (gb ? 9 : 10) : w->font().pointSize());
    w->setFont(f);
}

void setBaseColor(QWidget* w, const QColor& c) {
    if (!c.isValid()) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// An unset QColor is invalid and leaves the control's own colour in place, so each of the two
// colours can be configured alone.
template <class Control> void setColors(Control* c, const QColor& color, const QColor& focus) {
    if (color.isValid()) c->SetColor(color);
    if (focus.isValid()) c->SetColorOnFocus(focus);
}
} // namespace

TXBChild::TXBChild(ui::TForm* owner) : QObject(checkedOwner(owner)), form(owner) {
    setObjectName(QStringLiteral("XBChild"));
}

TXBChild::~TXBChild() {
    // Tests id rather than formHandle, because a close resets formHandle while the registry entry
    // remains. The application object may already be gone when a window is destroyed late, hence
    // the check on qApp.
    if (id != -1) registry().remove(id);
    if (qApp) qApp->removeEventFilter(this);
}

// Searches direct children only, so a component that belongs to a form nested inside this window
// is not mistaken for the window's own.
TXBChild* TXBChild::Of(const QWidget* window) {
    return window ? window->findChild<TXBChild*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TXBChild* TXBChild::FindByHandle(qintptr handle) {
    return registry().value(handle, nullptr);
}

void TXBChild::XBChildSetup() {
    // A repeated call keeps the first handle and does not register twice, but it does put
    // formHandle back and apply the look again.
    if (id == -1) {
        id = ++nextHandle;
        registry().insert(id, this);
        // The window's events, keys of its controls included, pass through here first.
        qApp->installEventFilter(this);
        // windowDestroying still searches the form's children, so it depends on this signal coming
        // before they are deleted.
        connect(form, &ui::TForm::destroying, this, &TXBChild::windowDestroying);
    }
    formHandle = id;
    hideMessage = sys::registerWindowMessage(QStringLiteral("TXBHideFormMessage"));
    showMessage = sys::registerWindowMessage(QStringLiteral("TXBShowFormMessage"));
    closeMessage = sys::registerWindowMessage(QStringLiteral("TXBCloseFormMessage"));
    XBChildApplyLook();
}

void TXBChild::XBChildApplyLook() {
    // The search is recursive and covers non-visual objects as well, so queries, dialogs and data
    // sources are configured in the same pass as the controls.
    const QList<QObject*> parts = form->findChildren<QObject*>();
    for (QObject* o : parts) {
        const int tag = ControlTag(o);
        // There is no continue in this branch: an object that is also a TQuery must go on to the
        // next test to receive the database name.
        if (auto* q = qobject_cast<TXBQuery*>(o)) {
            q->SqlType = SqlType;
            q->ColorOnFocus = Color;
        }
        if (auto* q = qobject_cast<TQuery*>(o)) {
            // An empty DataBaseName leaves the name that the query already has.
            if (!DataBaseName.isEmpty()) q->SetDatabaseName(DataBaseName);
            continue;
        }
        if (auto* d = qobject_cast<TFindDialogBase*>(o)) {
            d->SqlType = SqlType;
            continue;
        }
        if (auto* d = qobject_cast<TXBDataSource*>(o)) {
            d->BrowseColor = Color;
            d->EditColor = EditColor;
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (isGrid(w)) {
            setBaseColor(w, Color);
            w->setCursor(Qt::PointingHandCursor);
            // The LeftAlone tag lets a grid keep its font, except for TXBDBGrid and its
            // descendants, which get the common font whatever their tag.
            if (tag != ControlTags::LeftAlone || w->inherits("TXBDBGrid")) applyFont(w, Language);
        } else if (qobject_cast<QTreeView*>(w)) {
            setBaseColor(w, Color);
            applyFont(w, Language);
        } else if (qobject_cast<QLabel*>(w)) {
            // A label with any tag keeps the font it was designed with.
            if (tag == ControlTags::None) applyFont(w, Language);
        } else if (auto* e = qobject_cast<TXBEdit*>(w)) {
            // A label-like edit gets the same colour for both states, so focus does not change its
            // appearance.
            if (tag == ControlTags::LabelLike)
                setColors(e, LabelColor, LabelColor);
            else
                colorByTag(e, tag);
            applyFont(w, Language, tag != ControlTags::KeepsFontSize);
        } else if (auto* d = qobject_cast<TXBDBEdit*>(w)) {
            const QColor color = tag == ControlTags::LabelLike ? LabelColor : Color;
            setColors(d, color, color);
            applyFont(w, Language, tag != ControlTags::KeepsFontSize);
        } else if (auto* c = qobject_cast<TXBComboEdit*>(w)) {
            colorByTag(c, tag);
            applyFont(w, Language, tag != ControlTags::KeepsFontSize);
        } else if (auto* dc = qobject_cast<TXBDBComboEdit*>(w)) {
            setColors(dc, Color, Color);
            applyFont(w, Language);
        } else if (auto* db = qobject_cast<TXBDBComboBox*>(w)) {
            setColors(db, Color, Color);
            applyFont(w, Language);
        } else if (auto* b = qobject_cast<TXBComboBox*>(w)) {
            colorByTag(b, tag);
            applyFont(w, Language);
        } else if (auto* lookup = dynamic_cast<TXBLookupControl*>(w)) {
            setColors(lookup, Color, Color);
            applyFont(w, Language);
        }
    }
}

template <class Control> void TXBChild::colorByTag(Control* c, int tag) const {
    // LeftAlone does not mean uncoloured here: such a control rests in EditColor and turns to
    // ColorOnFocus, while the others show Color in both states.
    if (tag == ControlTags::LeftAlone)
        setColors(c, EditColor, ColorOnFocus);
    else
        setColors(c, Color, Color);
}

qintptr TXBChild::XBChildShow(int mode) {
    showMode = mode;
    // Held by a QPointer, which becomes null if the main window is deleted; the placement then
    // measures against the primary screen.
    const QPointer<QWidget> main = ApplicationMainWindow();
    const bool corner = ControlTag(form) == ControlTags::CornerWindow;
    // Both windows measured by their frames, as the window manager draws them.
    const ui::FramePlacer place = [main, corner](const QRect& frame) {
        if (corner) return QPoint(-4, -4);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int mainHeight = main ? ui::FrameGeometry(main).height() : screen.height();
        const int mainClientWidth = main ? main->width() : screen.width();
        // Centres the frame on the main window's height, 5 lower, but no further down than 90.
        // With a main window 600 high and a frame of 500 the top is 50 + 5 = 55; with 800 and 500
        // it would be 155 and becomes 90.
        int top = int(Round((mainHeight - frame.height()) / 2.0 + 5));
        if (top > 90) top = 90;
        // With a client width of 1024 and a frame of 760 the left edge is 132 - 1 = 131. A frame
        // wider than the main window would give a negative value, so 2 is the minimum.
        int left = int(Round((mainClientWidth - frame.width()) / 2.0 - 1));
        if (left < 2) left = 2;
        return QPoint(left, top);
    };
    // Nothing is posted once the window has been closed, unless XBChildSetup ran again and
    // restored formHandle.
    if (formHandle != -1) post(showMessage);
    if (!form->isVisible()) {
        // Qt hides a visible widget when its window flags change, so the flag is set only while
        // the form is still hidden. Mode 1 and NotTopShow both leave the window at its normal
        // level.
        if (mode != 1 && !NotTopShow && !form->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Placed before it is shown, so that it appears there, and again once it has its frame;
        // the frame kept on the screen.
        ui::PlaceFrame(form, place, true);
        form->show();
    }
    ui::PlaceFrame(form, place, true);
    // A window the program opens comes up above the one that opened it, with the keys.
    form->raise();
    form->activateWindow();
    // Returns the permanent id, which stays the same even when formHandle is -1.
    return id;
}

// Reads formHandle at the moment of posting, so a caller that resets the handle has to post first.
void TXBChild::post(QEvent::Type message) {
    sys::postWindowMessage(ApplicationMainWindow(), message, 0, formHandle);
}

// Returning true stops an event here; returning false lets it continue to its receiver. As the
// filter sits on the application, it sees events of other windows too, and each case must check
// that the event concerns this form.
bool TXBChild::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form) {
        switch (event->type()) {
        case QEvent::Close:
            return closeQuery(static_cast<QCloseEvent*>(event));
        case QEvent::Show:
            // The window's own show handling runs on the first showing only.
            if (firstShowDone) return true;
            firstShowDone = true;
            return false;
        case QEvent::WindowStateChange:
            windowStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState(), form->windowState());
            return false;
        default:
            break;
        }
    }
    // Only the event's address is remembered, and a later key press may be allocated at the same
    // address. Forgetting it on release keeps that press from being taken for a repeated delivery.
    if (event->type() == QEvent::KeyRelease) pressHandled = nullptr;
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only the first delivery, to the focused control of this window: a key the control
        // leaves may reach it again once a window opened meanwhile gave the focus back.
        if (w && w == QApplication::focusWidget() && w->window() == form && event != pressHandled) {
            pressHandled = event;
            return keyDown(w, static_cast<QKeyEvent*>(event));
        }
    }
    return false;
}

// Returns true when the key was used to move the focus, and false when the control should receive
// it.
bool TXBChild::keyDown(QWidget* focused, QKeyEvent* e) {
    if (!EnterMove || Options == 0) return false;
    // Enter on the numeric pad carries the keypad modifier and counts as plain Enter. With Shift,
    // Ctrl or Alt held, the key belongs to the control.
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((key == Qt::Key_Down && (Options & moUpDn)) || (enter && (Options & moEnter))) {
        // Down has to move the row or the text cursor in grids and memos. Enter is not excluded
        // for them here, so in a memo not bound to a field it moves the focus on.
        if (key == Qt::Key_Down && (isGrid(focused) || isMemo(focused))) return false;
        if (enter && isDataMemo(focused)) return false;
        TXBCustomEdit* edit = ownEdit(focused);
        if (enter) {
            // An own edit may take Enter for its own choice.
            if (edit && edit->OnSelect) {
                bool handled = false;
                edit->OnSelect(handled);
                // False passes the key on to the edit, whose OnSelect has claimed it, and the
                // focus stays.
                if (handled) return false;
            }
        }
        // Checked after OnSelect, so an edit listed in KeepFocusIn still gets its selection call
        // on Enter.
        if (edit && KeepFocusIn.contains(edit)) return false;
        form->selectNext(true);
        return true;
    }
    // Up consults neither OnSelect nor KeepFocusIn, so it leaves a listed edit as well.
    if (key == Qt::Key_Up && (Options & moUpDn)) {
        if (isGrid(focused) || isMemo(focused)) return false;
        form->selectNext(false);
        return true;
    }
    return false;
}

// Calls the form's own event handler directly once no edit is open, and therefore returns true on
// every path: letting the event through as well would run the close handling twice.
bool TXBChild::closeQuery(QCloseEvent* e) {
    const QList<TDataSet*> sets = form->findChildren<TDataSet*>();
    for (TDataSet* ds : sets) {
        const TDataSetState st = ds->State();
        // A dataset with a non-zero Tag is exempt and may still be in edit or insert state when
        // the window closes.
        if (ds->Tag() == 0 && (st == TDataSetState::dsEdit || st == TDataSetState::dsInsert)) {
            ShowInfoMessage(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
            e->ignore();
            return true;
        }
    }
    // The window's own close handling decides.
    static_cast<QObject*>(form)->event(e);
    if (e->isAccepted() && formHandle != -1) {
        // Posted before the reset below, since the message must still carry the handle.
        post(closeMessage);
        formHandle = -1;
    }
    return true;
}

// Sorts the change into minimise, maximise or restore by comparing the flags before and after. A
// maximised window coming back from the task bar had both flags and keeps Maximized: it was
// already maximised, so this counts as a restore.
void TXBChild::windowStateChanged(Qt::WindowStates before, Qt::WindowStates now) {
    const bool minimise = !(before & Qt::WindowMinimized) && (now & Qt::WindowMinimized);
    const bool maximise =
        !(before & Qt::WindowMaximized) && (now & Qt::WindowMaximized) && !(now & Qt::WindowMinimized);
    const bool restore = !minimise && !maximise && (before & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
                         !(now & Qt::WindowMinimized);
    // Only the top is replaced; the frame's present x is kept.
    if (RestoreTop != 0 && restore)
        ui::PlaceFrame(
            form, [top = RestoreTop](const QRect& frame) { return QPoint(frame.x(), top); }, false);
    // After the close message a window without RestoreTop has nothing left to do. One with
    // RestoreTop still tracks its minimised state, and the handle checks below keep it from
    // posting.
    if (RestoreTop == 0 && formHandle == -1) return;
    if ((maximise || restore) && formHandle != -1) post(showMessage);
    if (minimise) {
        if (MainMenuChange) SetToolBarsVisible(ApplicationMainWindow(), true);
        if (formHandle != -1) post(hideMessage);
        minimized = true;
    }
    if (restore) minimized = false;
}

void TXBChild::windowDestroying() {
    // Closes datasets anywhere below the form while their owner still exists.
    const QList<TDataSet*> sets = form->findChildren<TDataSet*>();
    for (TDataSet* ds : sets)
        ds->Close();
    // A layout that cannot be stored must not stop the window from going away.
    const QList<TXBNDBGrid*> grids = form->findChildren<TXBNDBGrid*>();
    // Each grid is guarded separately, so a failed save does not keep the remaining grids from
    // storing theirs.
    for (TXBNDBGrid* grid : grids)
        ui::guarded([grid] { grid->SaveColumnLayout(); });
}

void TXBChild::XBChildLoadRights(const QString& groupName, const QString& programName, TRightsData& rights,
                                 const QString& userId) {
    // Cleared first, so an unknown program or a missing row leaves every right false and Loaded
    // false, not the values of an earlier call.
    rights = TRightsData{};
    int composeId = 0;
    int programId = 0;
    if (!FindProgramIds(DataBaseName, groupName, programName, false, composeId, programId)) return;
    auto row = OpenRightRow(DataBaseName, composeId, programId, userId);
    if (!row) return;
    const auto& names = RightColumnNames();
    // Position i here must match position i in RightColumnNames: for i = 2 the third column
    // decides DeleteRight. Reordering one list alone would assign rights to the wrong flags.
    bool* flags[7] = {&rights.AddRight,   &rights.EditRight,   &rights.DeleteRight,  &rights.BrowseRight,
                      &rights.PrintRight, &rights.VerifyRight, &rights.CurrencyRight};
    // Only the exact text "是" grants a right; other text denies it.
    for (int i = 0; i < 7; ++i)
        *flags[i] = row->FieldByName(names[size_t(i)])->AsString() == QStringLiteral("是");
    rights.Loaded = true;
}

void TXBChild::XBChildReadRight(const QString& userId, int composeId, QString& value, int index,
                                int programId) {
    // Set before any check, so a bad index, a missing row and a null column all answer "否".
    value = QStringLiteral("否");
    if (index < 0 || index > 6) return;
    auto row = OpenRightRow(DataBaseName, composeId, programId, userId);
    if (!row) return;
    TField* f = row->FieldByName(RightColumnNames()[size_t(index)]);
    if (!f->IsNull()) value = f->AsString();
}

bool TXBChild::XBChildSaveRight(const QString& userId, int composeId, const QString& value, int index,
                                int programId) {
    if (DataBaseName.isEmpty()) {
        ShowInfoMessage(QStringLiteral("DataBaseName必须有一个值"));
        return false;
    }
    if (index < 0 || index > 6) return false;
    // A column name cannot be a bound parameter, so it is inserted into the statement text. It
    // comes from the fixed list by a checked index, while the value and the keys are bound.
    const QString column = RightColumnNames()[size_t(index)];
    const SqlParams params{{QStringLiteral("USE_ID"), userId},
                           {QStringLiteral("COMPOSE_ID"), composeId},
                           {QStringLiteral("PROGRAM_ID"), programId},
                           {QStringLiteral("VALUE"), value}};
    // An existing row decides between update and insert. The insert names only this right's column
    // and leaves the other rights to the table's defaults.
    if (OpenRightRow(DataBaseName, composeId, programId, userId))
        return ExecSql(DataBaseName,
                       QStringLiteral("UPDATE SYS_RIGHT_TABLE SET %1 = :VALUE WHERE USE_ID = :USE_ID AND "
                                      "COMPOSE_ID = :COMPOSE_ID AND PROGRAM_ID = :PROGRAM_ID")
                           .arg(column),
                       params);
    return ExecSql(DataBaseName,
                   QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, %1) VALUES "
                                  "(:USE_ID, :COMPOSE_ID, :PROGRAM_ID, :VALUE)")
                       .arg(column),
                   params);
}
