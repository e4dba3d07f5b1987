#pragma once
// The find-type codes shared by the find dialogs: the relations, how the inputs are set up for a
// field's code, and the condition each code builds from the inputs. No widgets here.
#include "controls/FindCondition.h"
#include "controls/Language.h"
#include "core/QueryDescriptors.h"
#include "platform/system/Exceptions.h"

#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;

// One relation: the SQL operator and the caption shown.
struct TFindConnectTypeName {
    QString Operator;
    QString Caption;
};
using TFindConnectNamearray = std::vector<TFindConnectTypeName>;

// The five relations in list order: 相似, 等于, 不等于, 小于等于, 大于等于.
TFindConnectNamearray DefaultFindRelations();
// Operator of the first relation whose caption is `caption`; empty when none.
QString FindRelationOperator(const TFindConnectNamearray& relations, const QString& caption);

// Raised when the operator presses the value box's button on a pick field. Value comes in with
// the box's text, ID empty. A handler that picks sets Value (shown) and ID (a key, or a ready
// condition whose values it appends to Params, written with "?" placeholders). ID left empty
// means nothing was picked.
using TPopupWindowEvent =
    std::function<void(QString& Value, QString& ID, QString& FieldName, QVariantList& Params)>;
// Raised when a field of code "S" is chosen: Value is its FieldName; the handler fills the list.
using TNoSElectSQLEvent = std::function<void(QString& Value, QComboBox* ComboBox)>;

// The trimmed find-type code in upper case.
QString FindTypeCode(const TFieldsData& field);
// Column expression: Alias.FieldName, or FieldName without alias; with `key`, FindParam instead.
QString FindColumn(const TFieldsData& field, bool key = false);

enum class TFindInputKind { Text, Value, List, YearMonth };
enum class TFindFontColor { WindowText, Blue, Red };

// How the inputs are set up when a field is chosen.
struct TFindInputSetup {
    bool known = false; // false: no set-up for this code
    TFindInputKind input = TFindInputKind::Text;
    bool floatText = false;      // the text box takes numbers only
    bool removeLike = false;     // "相似" leaves the relation list
    bool presetEquals = false;   // the relation becomes "等于"
    bool relationEnabled = true; // the relation list can be changed
    bool valueReadOnly = false;  // the value box takes no typing
    TFindFontColor valueFont = TFindFontColor::WindowText;
    QStringList listItems; // the value list's items ("B", "BLS")
    QString findType;      // what the value box's button and the add act by
};
TFindInputSetup FindInputSetup(const TFieldsData& field);

enum class TFindDialogKind { Multi, Simple };

// What the value box's button does for a code.
enum class TFindButtonAction { None, DateWindow, Popup };
TFindButtonAction FindButtonAction(const QString& findType, TFindDialogKind kind);
// The single-condition window sets up no inputs for these codes: they stay as the last field left them.
bool FindInputsKept(const QString& code, TFindDialogKind kind);
enum class TFindBox { Field, Relation, Text, Value, List, Year, Month, Conjunction };

// A refused input: the message to show and the input to focus. Nothing was built.
class EFindRefusal : public Exception {
public:
    EFindRefusal(QString message, TFindBox box) : Exception(std::move(message)), focus(box) {}
    TFindBox focus;
};

// The inputs' contents when a condition is added.
struct TFindInputs {
    QString text;  // text box
    QString value; // value box
    QString list;  // value list
    QString year;
    QString month;
    QString popupId; // what the last pop-up returned
    QString popupValue;
    QVariantList popupParams; // values of popupId's "?" placeholders
};

// One built condition: Text and Params, and the display value in DisplayText.
struct TFindLine {
    TFindCondition condition;
    bool relationForced = false; // "BF" with "@": the relation became "等于" and is fixed
};

// Checks the inputs for the field's code and builds its condition with relation operator `op`.
// Throws EFindRefusal for a refused input, EConvertError for a value that is no date or number.
TFindLine BuildFindLine(const TFieldsData& field, const QString& op, const TFindInputs& in,
                        TFindDialogKind kind);

// A display line: `conjunction` is empty for the first line, else "并且" or "或着".
QString FindDisplayLine(const QString& conjunction, const QString& fieldText, const QString& relationText,
                        bool relationEnabled, const QString& value);

// What the text box keeps of a typed text: what follows "；" or ";" and precedes "?" is kept, at
// most 200 GBK bytes after each separator, trimmed; the simple dialog first cuts before "？".
// A text holding none of them is kept as it is.
QString FilterFindText(const QString& text, TFindDialogKind kind);
