#include "records/PickBoxes.h"

#include "controls/XBCustomComboEdit.h"
#include "platform/ui/Guard.h"

namespace {
bool runPick(const TBoxPick& pick) {
    bool cancelled = true;
    ui::guarded([&] { cancelled = pick(); });
    return cancelled;
}

void bind(TXBCustomComboEdit* box, TBoxPick pick, bool onlyWhenEmpty) {
    box->OnButtonClick = [pick](QObject*) { runPick(pick); };
    box->OnSelect = [box, pick, onlyWhenEmpty](bool& handled) {
        if (onlyWhenEmpty && !box->text().trimmed().isEmpty()) return;
        handled = runPick(pick);
    };
}
} // namespace

void BindListPick(TXBCustomComboEdit* box, TBoxPick pick) {
    bind(box, std::move(pick), false);
}

void BindDatePick(TXBCustomComboEdit* box, TBoxPick pick) {
    bind(box, std::move(pick), true);
}
