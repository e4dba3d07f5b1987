/*
 * Keeps a window's controls and buttons in step with whether its dataset is browsing or editing.
 * XBDataSourceHookState must be called once to put stateHandler into OnStateChange; from then on
 * each state change colours and locks the controls, switches the buttons, applies the rights and
 * finally calls the window's earlier handler. The control tags decide which rules a control gets.
 * With ActiveColor off, only the earlier handler runs.
 */
#include "core/XBDataSource.h"

#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/WindowControls.h"
#include "core/XBQueryGridLink.h"
#include "core/XBStateControl.h"
#include "platform/db/DataSet.h"

#include <QAbstractButton>
#include <QWidget>

TXBDataSource::TXBDataSource(QObject* owner)
    : TDataSource(owner), BrowseColor(colorFromTColor(0x00E2FAF8)), EditColor(Qt::white),
      ColorOnFocus(Qt::black) {
    SetAutoEdit(false);
}

TXBDataSource::~TXBDataSource() = default;

QWidget* TXBDataSource::ownerWindow() const {
    // Null when the owner is no widget; colouring then does nothing, while the buttons are still
    // switched.
    return qobject_cast<QWidget*>(parent());
}

// A closed dataset counts as browsing.
bool TXBDataSource::browsing() const {
    const TDataSetState s = State();
    return s != TDataSetState::dsEdit && s != TDataSetState::dsInsert;
}

void TXBDataSource::XBDataSourceHookState() {
    if (hooked) return;
    hooked = true;
    // The window's handler must be saved before OnStateChange is overwritten, or stateHandler
    // would end up calling itself. A handler the window assigns after this point replaces the hook
    // instead of being chained.
    windowStateChange = OnStateChange;
    OnStateChange = [this](TDataSource*) { stateHandler(); };
    // Brings the controls in line with the present state without waiting for a change.
    stateHandler();
}

void TXBDataSource::stateHandler() {
    if (ActiveColor) {
        XBDataSourceColorControls();
        const bool b = browsing();
        for (QAbstractButton* button :
             {ButtonNew.data(),    ButtonAdd.data(),    ButtonEdit.data(),   ButtonPrint.data(),
              ButtonCheck.data(),  ButtonDelete.data(), ButtonFind.data(),   ButtonOther.data(),
              ButtonPrior.data(),  ButtonNext.data(),   ButtonFirst.data(),  ButtonLast.data(),
              Button_Add.data(),   Button_New.data(),   Button_Edit.data(),  Button_Delete.data(),
              Button_Find.data(),  Button_Prior.data(), Button_Next.data(),  Button_First.data(),
              Button_Last.data(),  Button_Check.data(), Button_Print.data(), Button_Close.data(),
              SpeedButton1.data(), SpeedButton2.data(), SpeedButton3.data(), SpeedButton4.data(),
              SpeedButton5.data()})
            EnableButton(button, b);
        for (QAbstractButton* button :
             {Button_Save.data(), Button_Cancel.data(), ButtonSave.data(), ButtonCancel.data()})
            EnableButton(button, !b);
        // Must follow both loops, which enable buttons without looking at the rights. With
        // RightDelete false, browsing first enables ButtonDelete and this call disables it again.
        XBDataSourceUpdateButtons();
    }
    // Runs last, so the window's handler finds the buttons already set and can override them.
    if (windowStateChange) windowStateChange(this);
}

void TXBDataSource::XBDataSourceUpdateButtons() {
    const auto apply = [](bool right, std::initializer_list<QAbstractButton*> buttons) {
        // A granted right changes nothing here. A right given back therefore shows only when the
        // next state change enables the button again.
        if (right) return;
        for (QAbstractButton* b : buttons)
            if (b) b->setEnabled(false);
    };
    apply(RightAdd, {ButtonNew.data(), ButtonAdd.data(), Button_Add.data(), Button_New.data()});
    apply(RightEdit, {ButtonEdit.data(), Button_Edit.data()});
    apply(RightPrint, {ButtonPrint.data(), Button_Print.data()});
    apply(RightCheck, {ButtonCheck.data(), Button_Check.data()});
    apply(RightDelete, {ButtonDelete.data(), Button_Delete.data()});
}

// Every control of the window in order, by its kind and tag; one control can match several
// rules, in the order below.
void TXBDataSource::XBDataSourceColorControls() {
    QWidget* window = ownerWindow();
    if (!window) return;
    using Kind = TXBStateControl::Kind;
    const bool b = browsing();
    const QColor color = b ? BrowseColor : EditColor;
    // While browsing, the focus colour equals the browse colour, so a focused control does not
    // stand out; ColorOnFocus is used only during editing.
    const QColor focus = b ? BrowseColor : ColorOnFocus;
    for (QWidget* w : windowControls(window)) {
        const int tag = ControlTag(w);
        // Tags from OwnState upward are skipped before any rule, so these controls keep the state
        // the window gives them.
        if (tag >= ControlTags::OwnState) continue;
        const bool isGrid = dynamic_cast<TXBQueryGridLink*>(w) || dynamic_cast<TXBPlainGridLink*>(w);
        // There is no continue here: a grid still runs through the tag rules below, and a later
        // rule may set its enabled state again.
        if (isGrid && tag != ControlTags::StaysEnabled) w->setEnabled(b);
        if (tag == ControlTags::EnabledBrowsing) {
            w->setEnabled(b);
            continue;
        }
        if (tag == ControlTags::LeftAlone) continue;
        auto* c = dynamic_cast<TXBStateControl*>(w);
        // The Edit fallback is never acted on, since each use of the kind is guarded by a null
        // check on c.
        const Kind kind = c ? c->StateKind() : Kind::Edit;
        if (tag == ControlTags::LabelLike || tag == ControlTags::SkippedByTab) {
            if (c && kind == Kind::DBEdit) {
                // Read-only in both states. The continue below also skips the colouring, so these
                // controls keep their own look.
                c->SetStateReadOnly(true);
                w->setFocusPolicy(Qt::ClickFocus); // no tab stop
            }
            continue;
        }
        if (c && kind == Kind::DBEdit && tag == ControlTags::DisplayOnly) c->SetStateReadOnly(true);
        if (tag == ControlTags::BrowseOnly) {
            w->setEnabled(b);
            continue;
        }
        if (!c) continue;
        // Combo edits: tag 7 is display only as well, tags 6 and 7 turn the button round.
        const bool neverTyped =
            tag == ControlTags::DisplayOnly || tag == ControlTags::ButtonBrowsingDisplayOnly;
        const bool buttonBrowsing =
            tag == ControlTags::ButtonBrowsing || tag == ControlTags::ButtonBrowsingDisplayOnly;
        switch (kind) {
        case Kind::Edit:
        case Kind::DBEdit:
        case Kind::DBComboBox:
            c->SetStateReadOnly(tag == ControlTags::DisplayOnly || b);
            break;
        case Kind::ComboEdit:
        case Kind::DBComboEdit:
            c->SetStateReadOnly(neverTyped || b);
            // With ButtonBrowsing, browsing gives read-only text and a live button, editing gives
            // writable text and a dead button. An untagged combo edit has text and button both
            // usable while editing and both locked while browsing.
            c->SetButtonEnabled(buttonBrowsing ? b : !b);
            break;
        case Kind::LComboEdit:
        case Kind::LDBComboEdit:
            c->SetStateReadOnly(neverTyped || b);
            break;
        case Kind::DBLookupListBox:
        case Kind::DBLookupComboBox:
            c->SetStateReadOnly(tag != ControlTags::DisplayOnly && tag != ControlTags::AlwaysEditable && b);
            break;
        case Kind::ComboBox:
            w->setEnabled(tag == ControlTags::DisplayOnly || b);
            break;
        }
        // Reached only by state controls that no earlier rule sent on to the next widget.
        c->SetStateColors(color, focus);
    }
}
