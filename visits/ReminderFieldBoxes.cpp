/*
 * Builds the five data-bound boxes of a reminder and runs the dialogs that fill them.
 * MakeReminderFieldBoxes creates the boxes and hangs handlers on them; a button click or Enter
 * then calls PickDate, PickListValue or PickEmployee, which write the chosen text into the dataset
 * field, not into the box. The reminder and the employee picker are fetched through the struct's
 * functions when a handler runs, so `Reminder` must be set before the user can reach the boxes.
 */
#include "visits/ReminderFieldBoxes.h"

#include "base/XBFormActions.h"
#include "controls/EditButton.h"
#include "controls/SharedDialogs.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/SelectEditForm.h"
#include "staff/SelectEmployeeForm.h"

#include <QLabel>

namespace {
QLabel* caption(QWidget* parent, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    // Two pixels lower and four less high than a 20-pixel box, so the caption sits at its middle.
    // A caption at 4 ends at 60, four pixels before the box at 64.
    l->setGeometry(left, top + 2, 56, 16);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

template <class Box>
Box* box(QWidget* parent, TDataSource* ds, const char* name, const char* field, int left, int top,
         int width) {
    auto* b = new Box(parent);
    b->setObjectName(QLatin1String(name));
    b->SetDataSource(ds);
    b->SetDataField(QLatin1String(field));
    b->setGeometry(left, top, width, 20);
    return b;
}

void write(TXBQuery* q, const char* field, const QString& value) {
    q->FieldByName(QLatin1String(field))->SetAsString(value);
}
} // namespace

// True comes back only after a cancelled dialog. A reminder that is not being edited gives false,
// just as a successful pick does, so false does not prove that a date was written.
bool TReminderFieldBoxes::PickDate() {
    TXBQuery* q = Reminder();
    if (!XBIsEditing(q)) return false;
    // The call below needs its leading `::`; without it the name would find this member, which
    // hides the global dialog function.
    QString picked;
    ::PickDate(q->FieldByName(QStringLiteral("AWAKE_DATE"))->AsString(), Today, picked);
    if (picked.isEmpty()) return true;
    write(q, "AWAKE_DATE", picked);
    return false;
}

bool TReminderFieldBoxes::PickListValue(bool content) {
    TXBQuery* q = Reminder();
    if (!XBIsEditing(q)) return false;
    const char* field = content ? "AWAKE_NAME" : "AWAKE_RESULT";
    QString value;
    if (TSelectEditForm::Pick(QLatin1String(field),
                              content ? QStringLiteral("提醒内容") : QStringLiteral("处理结果"),
                              content ? QStringLiteral("XB_CLIENT_AWAKE_NAME_TABLE") : ResultTable, value)) {
        // Only a confirmed choice writes and moves the focus to the next box. A cancelled list
        // leaves both alone, yet the method still returns true.
        write(q, field, value);
        (content ? static_cast<QWidget*>(XBDBComboEdit11) : XBDBEdit18)->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void TReminderFieldBoxes::PickEmployee() {
    TXBQuery* q = Reminder();
    TSelectEmployeeForm* picker = EmployeePicker ? EmployeePicker() : nullptr;
    if (!XBIsEditing(q) || !picker) return;
    // The picker belongs to the caller and may have been used in another mode, so the mode is set
    // before each showing.
    picker->SelectDeptOnly = false;
    ForceFocus(picker);
    if (picker->showModal() != ui::mrOk) return;
    write(q, "AWAKE_EMPLOYEE_NAME",
          picker->Query_Select->FieldByName(QStringLiteral("EMPLOYEE_NAME"))->AsString());
    XBDBComboEdit1->setFocus(Qt::OtherFocusReason);
}

void MakeReminderFieldBoxes(TReminderFieldBoxes& b, QWidget* parent, TDataSource* ds, int top,
                            bool typedLists) {
    const int second = top + 24, third = top + 48;
    caption(parent, QStringLiteral("提醒日期"), 4, top);
    b.XBDBComboEdit14 = box<TXBDBComboEdit>(parent, ds, "XBDBComboEdit14", "AWAKE_DATE", 64, top, 200);
    b.XBDBComboEdit14->SetEditType(etDate);
    caption(parent, QStringLiteral("提醒内容"), 272, top);
    b.XBDBComboEdit15 = box<TXBDBComboEdit>(parent, ds, "XBDBComboEdit15", "AWAKE_NAME", 332, top, 330);
    caption(parent, QStringLiteral("提醒人员"), 4, second);
    b.XBDBComboEdit11 =
        box<TXBDBComboEdit>(parent, ds, "XBDBComboEdit11", "AWAKE_EMPLOYEE_NAME", 64, second, 200);
    caption(parent, QStringLiteral("处理结果"), 272, second);
    b.XBDBComboEdit1 = box<TXBDBComboEdit>(parent, ds, "XBDBComboEdit1", "AWAKE_RESULT", 332, second, 330);
    caption(parent, QStringLiteral("备注"), 4, third);
    b.XBDBEdit18 = box<TXBDBEdit>(parent, ds, "XBDBEdit18", "NOTE", 64, third, 598);
    if (typedLists) {
        b.XBDBComboEdit1->SetMaxLength(20);
    } else {
        // Their lists give contents and results.
        for (TXBDBComboEdit* list : {b.XBDBComboEdit15, b.XBDBComboEdit1})
            SetControlTag(list, ControlTags::DisplayOnly);
    }

    // The handlers keep this address, so the struct must stay in place and outlive the boxes;
    // handlers of a copied or moved struct would still use the old one. Its functions, ResultTable
    // and DateCaption may be set later, since they are read when a handler runs.
    TReminderFieldBoxes* self = &b;
    b.XBDBComboEdit14->OnButtonClick = [self](QObject*) {
        ui::guarded([self] {
            if (!XBIsEditing(self->Reminder())) return;
            // The result is not used here: after a button click the focus goes to the content box
            // even when the dialog was cancelled.
            self->PickDate();
            self->XBDBComboEdit15->setFocus(Qt::OtherFocusReason);
        });
    };
    b.XBDBComboEdit14->OnSelect = [self](bool& value) {
        ui::guarded([&] {
            if (!XBIsEditing(self->Reminder())) return;
            if (CheckDateText(self->XBDBComboEdit14->text(), self->DateCaption)) return;
            value = self->PickDate();
        });
    };
    const auto list = [self](TXBDBComboEdit* box, bool content) {
        box->OnButtonClick = [self, content](QObject*) {
            ui::guarded([&] { self->PickListValue(content); });
        };
        box->OnSelect = [self, box, content](bool& value) {
            ui::guarded([&] {
                // Enter on a filled box opens no list and leaves `value` as it came; a text of
                // blanks counts as empty.
                if (!box->text().trimmed().isEmpty()) return;
                value = self->PickListValue(content);
            });
        };
    };
    list(b.XBDBComboEdit15, true);
    list(b.XBDBComboEdit1, false);
    b.XBDBComboEdit11->OnButtonClick = [self](QObject*) { ui::guarded([self] { self->PickEmployee(); }); };
}
