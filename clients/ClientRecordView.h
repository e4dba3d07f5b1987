#pragma once
// What the client edit and show windows share: the strip above the slot panel with the client's
// region path, the slot controls with their layout, and the status strip at the panel's bottom.
// Built into the record window's panels at its creation; the window owns every widget.
#include "clients/ClientFieldLayout.h"

class QFrame;
class QLabel;
class TXB3DLabel;
class TXBBasePopEditShowForm;
class TXBPanel;

class TClientRecordView {
public:
    // Sizes the window to 807 x `clientHeight` with a slot panel `slotPanelHeight` high.
    TClientRecordView(TXBBasePopEditShowForm* window, TClientFieldLayout::TWindowKind kind, int clientHeight);

    QFrame* Panel4;
    TXBPanel* XBPanel1;
    TXB3DLabel* Label24;
    // The status strip.
    QLabel* Panel3;
    TClientFieldLayout Fields;

    // Label24 := the path of region names of `code` (nothing for an empty code and the root
    // "G001"), centred over XBPanel1's width less 10.
    void ShowRegionCaption(const QString& code);
    // Panel3 := the status; shown in red on $00FFF7FF for "未审核", hidden otherwise.
    void ShowStatusBadge(const QString& status);
};
