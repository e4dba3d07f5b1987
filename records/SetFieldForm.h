#pragma once
// The administrator's layout of an entity's record fields, as its TFieldDesign describes it: one
// button per slot of the record windows (the grid slots and the fixed rows) opens the slot dialog,
// which writes, replaces or clears the slot's dictionary row when confirmed; a preview shows the
// layout. The caller sets FieldQuery (its open dictionary query, read once when shown), shows it
// modally, reads FieldsChanged and frees it.
//
// A slot is looked up in the dictionary when the designer is shown with rows; shown over an empty
// dictionary the slots offer their proposals, and a slot confirmed during the run starts from
// what it wrote.
#include "platform/ui/Form.h"
#include "records/FieldDesign.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <functional>

class QPushButton;
class QToolButton;
class TDataSet;
class TSelectFieldForm;

class TSetFieldForm : public ui::TForm {
    Q_OBJECT
public:
    TSetFieldForm(const TFieldDesign& design, QWidget* owner = nullptr);
    ~TSetFieldForm() override;

    const TFieldDesign& Design() const { return design; }
    TDataSet* FieldQuery = nullptr;
    // Set once any slot dialog was confirmed.
    bool FieldsChanged = false;

    // SpeedButton[n] is slot button n; index 0 is unused.
    QList<QToolButton*> SpeedButton;
    QPushButton* Button_Close;
    // "修改标题": only where the design names a module.
    QPushButton* BitBtn1 = nullptr;
    // The preview box of a column for an input kind ("D", "DT", "T"); null when there is none.
    QWidget* PreviewBox(const QString& column, const QString& kind) const;
    // The full-width box of the note row.
    QWidget* NoteBox = nullptr;

    // Slot button n.
    void SpeedButtonClick(int n);
    // Opens the module's title window; the window's own caption keeps the old title.
    void BitBtn1Click();

protected:
    // The slot dialog of this designer, freed by the caller.
    virtual TSelectFieldForm* CreateSlotDialog();
    void showEvent(QShowEvent* e) override;

private:
    void LoadFieldPreview();
    void PlacePreviewField(const QString& column, const QString& kind, double slot, const QString& caption);
    void ChainPreviewTabs();
    void startSlot(TSelectFieldForm& dialog, const TFieldDesignSlot& slot);

    struct SlotValues {
        QString FieldName, DisplayName, FieldType, FindType, FieldWidth, DisplayWidth;
        bool SortKey = false;
    };
    const TFieldDesign& design;
    QMap<QString, QWidget*> boxes; // by "COLUMN/KIND"
    QSet<QWidget*> fixedBoxes;
    QMap<QString, std::pair<QWidget*, QRect>> rowPlaces; // boxes placed by their column's row
    QWidget* previewPanel = nullptr;
    QMap<QWidget*, int> firstSlots;
    QMap<int, SlotValues> savedInRun;
    bool hasFieldRows = false;
    bool loaded = false;
};

// The title window of a module, opened by "修改标题" and shown modally; a higher layer installs it.
using FieldDesignTitleEditor = std::function<void(TFieldDesignTitle module)>;
// Returns the editor it replaced.
FieldDesignTitleEditor setFieldDesignTitleEditor(FieldDesignTitleEditor editor);

// The openers' protocol: only a system user lays fields out (others are told "只有系统管理员才能设置");
// the designer is shown modally over the opener's open dictionary query and freed. True when a
// slot was confirmed, so the opener rebuilds what the dictionary lays out.
bool FieldDesignAllowed();
bool RunFieldDesigner(TSetFieldForm& designer, TDataSet* dictionary);
template <class TDesigner> bool ShowFieldDesigner(TDataSet* dictionary) {
    if (!FieldDesignAllowed()) return false;
    TDesigner designer;
    return RunFieldDesigner(designer, dictionary);
}
