#pragma once
// What the client edit and show windows share: the strip above the slot panel with the client's
// region path, the slot controls laid out from the client field dictionary, the status strip at
// the panel's bottom, and the record buttons that step through the caller's dataset.
#include "clients/ClientFieldLayout.h"
#include "base/XBBasePopEditShowForm.h"
#include "records/RecordWindowStrips.h"

#include <memory>

class QLabel;
class TDataSet;
class TXB3DLabel;
class TXBPanel;

class TClientRecordForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    ~TClientRecordForm() override;

    // Rows of SYS_CLIENT_FIELD_TABLE in FIELD_ORDER order, open; without rows (or without a
    // dictionary) the default rows are laid out.
    TDataSet* FieldDictionary = nullptr;

    QFrame* Panel4;
    TXBPanel* XBPanel1;
    // The region path of the client.
    TXB3DLabel* Label24;
    // The status strip.
    QLabel* Panel3;
    TClientFieldLayout& Fields() const { return *fields; }

    // Label24 := the path of region names of `code` (nothing for an empty code and the root
    // "G001"), centred over XBPanel1's width less 10.
    void ShowRegionCaption(const QString& code);
    // Panel3 := the status; shown in red on $00FFF7FF for "未审核", hidden otherwise.
    void ShowStatusBadge(const QString& status);

protected:
    // A window 807 wide and `clientHeight` high.
    TClientRecordForm(QWidget* owner, TClientFieldLayout::TWindowKind kind, int clientHeight);
    void RecordMoved() override = 0;

private:
    std::unique_ptr<TClientFieldLayout> fields;
    TRecordHeaderStrip header;
};
