/*
 * Turns a field's find-type code and the operator's inputs into an SQL condition with bound
 * values, and derives from the same code how the inputs are set up. FindInputSetup and
 * FindButtonAction answer when a field is chosen; BuildFindLine later reads the code again from
 * the field, checks the inputs and builds the condition with its display text. Typed values travel
 * in Params behind :FIND placeholders, while column names, the relation and a handler's text
 * become part of the SQL itself. No call depends on an earlier one, so whatever a pop-up returned
 * must be handed in through TFindInputs.
 */
#include "controls/FindTypes.h"

#include "platform/db/Field.h"
#include "platform/db/Gbk.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const QString likeOperator = QStringLiteral("Like");

bool isLike(const QString& op) {
    return op.compare(likeOperator, Qt::CaseInsensitive) == 0;
}

bool oneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == QLatin1String(c)) return true;
    return false;
}

// The whole text must be a number; anything else leaves as EConvertError, so no half-read value is
// ever bound.
double toNumber(const QString& text) {
    double d = 0;
    if (!numberFromText(text, d)) throw EConvertError(text, EConvertError::Kind::Number);
    return d;
}

int toInteger(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(text, EConvertError::Kind::Integer);
    return n;
}

// A "YYYY-MM-DD" date as 10000 * year + 100 * month + day.
int dateNumber(const QString& text) {
    // The pattern fixes the digit layout and QDate checks the calendar: "2000-02-30" matches the
    // pattern, yet gives an invalid date and throws.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate d =
        form.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!d.isValid()) throw EConvertError(text, EConvertError::Kind::Date);
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The SQL counterpart of dateNumber, and both must keep the same formula. 2000-08-08 becomes
// 20000808 on either side; with the year weighted highest, <= and >= order the numbers as dates,
// and a time of day in the column plays no part.
QString dateNumberExpr(const QString& col) {
    return QStringLiteral(
               "(10000 * EXTRACT(YEAR FROM %1) + 100 * EXTRACT(MONTH FROM %1)) + EXTRACT(DAY FROM %1)")
        .arg(col);
}

// Conditions with a single value use the first number. Where other values come before it, as in
// the "BF" branch, ShiftPlaceholders has to renumber it.
const QString p1 = QStringLiteral(":FIND1");

// "x op :FIND1".
QString relate(const QString& x, const QString& op) {
    return x + QLatin1Char(' ') + op + QLatin1Char(' ') + p1;
}

// "x op :FIND1" with the value bound by the field's data type; Like finds the value anywhere.
TFindCondition compare(const QString& x, const QString& op, const QString& v, const QString& dataType) {
    // Like is tested before the data type, so its value is bound as text even for a numeric field
    // and never reaches toNumber.
    if (isLike(op)) return {relate(x, op) + QLatin1String(LikeEscapeClause), {LikeContains(v)}, {}};
    // Only type "C" binds the text itself. Every other type, an empty one included, goes through
    // toNumber and throws when the input is no number.
    const QVariant value = dataType == QLatin1String("C") ? QVariant(v) : QVariant(toNumber(v));
    return {relate(x, op), {value}, {}};
}

QString dataTypeOf(const TFieldsData& f) {
    return f.DataType.trimmed().toUpper();
}

// Blanks alone count as empty. The box travels with the message so that the dialog can focus the
// input at fault.
void require(const QString& s, const char* message, TFindBox box) {
    if (s.trimmed().isEmpty()) throw EFindRefusal(QString::fromUtf8(message), box);
}

// The pop-up handler's condition with its "?" placeholders numbered.
TFindCondition handlerCondition(const QString& id, const QVariantList& params) {
    return {NumberPlaceholders(id, 1), params, {}};
}

} // namespace

TFindConnectNamearray DefaultFindRelations() {
    return {{QStringLiteral("Like"), QStringLiteral("相似")},
            {QStringLiteral("="), QStringLiteral("等于")},
            {QStringLiteral("<>"), QStringLiteral("不等于")},
            {QStringLiteral("<="), QStringLiteral("小于等于")},
            {QStringLiteral(">="), QStringLiteral("大于等于")}};
}

QString FindRelationOperator(const TFindConnectNamearray& relations, const QString& caption) {
    for (const auto& r : relations)
        if (r.Caption == caption) return r.Operator;
    return {};
}

QString FindTypeCode(const TFieldsData& field) {
    return field.FindType.trimmed().toUpper();
}

QString FindColumn(const TFieldsData& field, bool key) {
    const QString& name = key ? field.FindParam : field.FieldName;
    return field.Alias.isEmpty() ? name : field.Alias + QLatin1Char('.') + name;
}

TFindInputSetup FindInputSetup(const TFieldsData& field) {
    const QString code = FindTypeCode(field);
    const bool number = dataTypeOf(field) == QLatin1String("N");
    TFindInputSetup s;
    s.known = true;
    s.findType = code;
    if (oneOf(code, {"T", "LS", "LT"})) {
        s.input = TFindInputKind::Text;
        s.floatText = s.removeLike = number;
        // "LT" is folded into "T" for the caller, while "LS" keeps its own code. BuildFindLine is
        // not affected, since it takes the code from the field and not from this set-up.
        s.findType = code == QLatin1String("LS") ? code : QStringLiteral("T");
    } else if (oneOf(code, {"DT", "LDT"})) {
        s.input = TFindInputKind::Value;
        s.removeLike = number;
    } else if (code == QLatin1String("Y")) {
        s.input = TFindInputKind::YearMonth;
    } else if (oneOf(code, {"D", "DS", "DSF", "BS", "LBS", "ES", "ESB", "ELS", "DLS", "BT", "BF"})) {
        s.input = TFindInputKind::Value;
    } else if (oneOf(code, {"B", "BLS", "S"})) {
        s.input = TFindInputKind::List;
        // Empty pieces are dropped, so a FindParam of "a;b;;c" gives three items. "S" gets none
        // here because its list is filled by the event handler.
        if (code != QLatin1String("S"))
            for (const QString& piece : field.FindParam.split(QLatin1Char(';')))
                if (!piece.isEmpty()) s.listItems << piece;
    } else {
        // An unlisted code returns a fresh set-up, whose known is false, and not the partly filled
        // s.
        return {};
    }
    if (oneOf(code, {"Y", "D", "B", "BLS", "ES", "ESB", "ELS", "DLS"})) s.removeLike = true;
    if (oneOf(code, {"BS", "LBS", "BF", "BT"})) s.presetEquals = true;
    // These three codes build their condition without the chosen relation, so the list is locked.
    // "BF" only presets "等于", because its handler's text may contain a "*" where the chosen
    // relation is still applied.
    if (oneOf(code, {"BS", "LBS", "BT"})) s.relationEnabled = false;
    if (oneOf(code, {"BS", "LBS", "BF", "ESB"})) {
        s.valueReadOnly = true;
        s.valueFont = TFindFontColor::Blue;
    }
    if (oneOf(code, {"ES", "ELS"})) s.valueFont = TFindFontColor::Red;
    return s;
}

TFindButtonAction FindButtonAction(const QString& findType, TFindDialogKind kind) {
    if (oneOf(findType, {"D", "DLS"})) return TFindButtonAction::DateWindow;
    // The two dialogs differ in their pop-up codes: "ELS", for example, opens a pop-up in the
    // multi dialog and does nothing in the simple one.
    const bool popup =
        kind == TFindDialogKind::Simple
            ? oneOf(findType, {"BF", "DS", "DSF", "BS", "ES", "DT"})
            : oneOf(findType, {"ESB", "DS", "DSF", "BS", "ES", "ELS", "DT", "LDT", "LBS", "BT", "BF"});
    return popup ? TFindButtonAction::Popup : TFindButtonAction::None;
}

bool FindInputsKept(const QString& code, TFindDialogKind kind) {
    return kind == TFindDialogKind::Simple && oneOf(code, {"LT", "LDT", "LBS", "ESB", "BT"});
}

TFindLine BuildFindLine(const TFieldsData& field, const QString& relation, const TFindInputs& in,
                        TFindDialogKind kind) {
    const QString code = FindTypeCode(field);
    const QString type = dataTypeOf(field);
    const QString c = FindColumn(field);
    // A working copy, because "BF" may replace the relation; the caller learns of that through
    // relationForced.
    QString op = relation;
    TFindLine line;
    TFindCondition& cond = line.condition;

    if (oneOf(code, {"T", "LS", "LT"})) {
        require(in.text, "必须有一个查找的值", TFindBox::Text);
        cond = compare(c, op, in.text, type);
        // The bracket closes one that the field's own column text has to open. With FieldName "K
        // IN (SELECT K FROM T WHERE N" and relation "=", the simple dialog gets "K IN (SELECT K
        // FROM T WHERE N = :FIND1)". "BLS", "ELS", "LDT", "DLS" and "LBS" rely on the same
        // arrangement.
        if (code == QLatin1String("LS"))
            cond.Text += kind == TFindDialogKind::Simple ? QStringLiteral(")") : QStringLiteral(") ");
        cond.DisplayText = in.text;
    } else if (code == QLatin1String("Y")) {
        const QString year = in.year.trimmed(), month = in.month.trimmed();
        require(year, "必须有一个查找的年份", TFindBox::Year);
        if (year.size() != 4)
            throw EFindRefusal(QStringLiteral("错误的年份,正确的年份如2000年是:“2000”"), TFindBox::Year);
        require(month, "必须有一个查找的月份", TFindBox::Month);
        if (month.size() != 2)
            throw EFindRefusal(QStringLiteral("错误的月份,正确的月份如8月是:“08”"), TFindBox::Month);
        const QString shown = year + QStringLiteral("年") + month + QStringLiteral("月");
        // A "C" column is compared with the shown text, such as 2000年08月. For other types year and
        // month are joined into one number, 100 * 2000 + 8 = 200008, and toInteger throws if
        // either holds something other than digits.
        if (type == QLatin1String("C"))
            cond = {relate(field.FieldName, op), {shown}, {}};
        else
            cond = {relate(QStringLiteral("100 * EXTRACT(YEAR FROM %1) + EXTRACT(MONTH FROM %1)").arg(c), op),
                    {100 * toInteger(year) + toInteger(month)},
                    {}};
        cond.DisplayText = shown;
    } else if (oneOf(code, {"D", "DLS"})) {
        require(in.value, "必须有一个查找的日期", TFindBox::Value);
        // A wrong length is refused with the format hint. Ten characters that form no date pass
        // this test and throw EConvertError from dateNumber instead.
        if (in.value.size() != 10)
            throw EFindRefusal(QStringLiteral("错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"),
                               TFindBox::Value);
        const int number = dateNumber(in.value);
        if (code == QLatin1String("DLS")) {
            // Here the column text comes first and the date compared is the one in FindParam, so
            // FieldName must lead up to that expression and open the bracket closed at the end.
            cond = {c + QLatin1Char(' ') + relate(dateNumberExpr(field.FindParam), op) + QLatin1Char(')'),
                    {number},
                    {}};
        } else if (type == QLatin1String("C") && kind == TFindDialogKind::Multi) {
            // Text in year-month-day order sorts as the dates do, so the typed text can be bound
            // directly. dateNumber has already rejected an impossible date by now.
            cond = {relate(c, op), {in.value}, {}};
        } else {
            cond = {relate(dateNumberExpr(c), op), {number}, {}};
        }
        cond.DisplayText = in.value;
    } else if (oneOf(code, {"B", "S", "BLS"})) {
        require(in.list, "必须有一个查找的值", TFindBox::List);
        cond = compare(c, op, in.list, type);
        if (code == QLatin1String("BLS")) cond.Text += QStringLiteral(") ");
        cond.DisplayText = in.list;
    } else if (code == QLatin1String("DS")) {
        require(in.value, "必须有一个查找的值", TFindBox::Value);
        QVariant v;
        QString tail;
        if (isLike(op)) {
            v = LikeContains(in.value);
            tail = QLatin1String(LikeEscapeClause);
        } else {
            v = type == QLatin1String("C") || type == QLatin1String("D") ? QVariant(in.value)
                                                                         : QVariant(toNumber(in.value));
        }
        // The relation applies to the lookup table's name column, and the outer column is matched
        // by key: "A.K IN (SELECT ID FROM T WHERE NAME = :FIND1)". A name that fits several rows
        // therefore finds all their keys.
        cond = {FindColumn(field, true) + QStringLiteral(" IN (SELECT ") + field.LookupKeyField +
                    QStringLiteral(" FROM ") + field.LookupTable + QStringLiteral(" WHERE ") +
                    relate(field.LookupNameField, op) + tail + QLatin1Char(')'),
                {v},
                {}};
        cond.DisplayText = in.value;
    } else if (code == QLatin1String("BF")) {
        require(in.value, "必须有一个查找的值", TFindBox::Value);
        QString id = in.popupId;
        // An "@" outside quoted literals ends the handler's condition: it and what follows are cut
        // off, and the relation becomes "=" whatever was chosen.
        const qsizetype at = IndexOutsideLiterals(id, QLatin1Char('@'));
        if (at >= 0) {
            id.truncate(at);
            op = QStringLiteral("=");
            line.relationForced = true;
        }
        const qsizetype star = IndexOutsideLiterals(id, QLatin1Char('*'));
        // Without a "*" the handler's condition stands alone; the typed value is then only
        // displayed, and the relation is not used.
        if (star < 0) {
            cond = handlerCondition(id, in.popupParams);
        } else {
            // The "*" is replaced by the field's own comparison, and numbers and Params must stay
            // in step. For "X = ? AND * AND Y = ?" the head takes :FIND1 and before is 1, the own
            // comparison shifts to :FIND2, and the tail starts at before + 2 = 3. The own value is
            // inserted into Params at the same position.
            int before = 0;
            const QString head = NumberPlaceholders(id.left(star), 1, &before);
            const TFindCondition own = compare(c, op, in.value, type);
            const QString tail = NumberPlaceholders(id.mid(star + 1), before + 2);
            cond.Text = head + ShiftPlaceholders(own.Text, before) + tail;
            cond.Params = in.popupParams.mid(0, before) + own.Params + in.popupParams.mid(before);
        }
        // The handler's condition may hold an OR: bracketed, so that a joined line keeps its meaning.
        cond.Text = QLatin1Char('(') + cond.Text.trimmed() + QLatin1Char(')');
        cond.DisplayText = in.value;
    } else if (oneOf(code, {"ES", "ESB", "ELS"})) {
        require(in.value, "必须有一个查找的值", TFindBox::Value);
        require(in.popupId, "必须从弹出的窗口里选择一个值", TFindBox::Value);
        // The search uses the key in popupId, not the shown text. A changed text would display one
        // value and search for another.
        if (in.value != in.popupValue)
            throw EFindRefusal(QStringLiteral("选择出来的值不能改变"), TFindBox::Value);
        // A date key is compared as its text, as the lookup codes do.
        const QVariant key = type == QLatin1String("C") || type == QLatin1String("D")
                                 ? QVariant(in.popupId)
                                 : QVariant(toNumber(in.popupId));
        cond = {relate(FindColumn(field, true), op), {key}, {}};
        if (code == QLatin1String("ELS")) cond.Text += QLatin1Char(')');
        cond.DisplayText = in.value;
    } else if (oneOf(code, {"DSF", "DT", "LDT"})) {
        require(in.value, "必须有一个查找的值", TFindBox::Value);
        cond = compare(c, op, in.value, type);
        if (code == QLatin1String("LDT")) cond.Text += QLatin1Char(')');
        cond.DisplayText = in.value;
    } else if (code == QLatin1String("BS") || code == QLatin1String("LBS")) {
        require(in.value, "必须有一个查找的值", TFindBox::Value);
        cond = handlerCondition(in.popupId, in.popupParams);
        // Bracketed: a handler's condition such as "A LIKE ? OR B LIKE ?" keeps its meaning when joined.
        cond.Text = QLatin1Char('(') + cond.Text.trimmed() + QLatin1Char(')');
        // FieldName supplies the text before the handler's bracketed condition, including the
        // opening bracket that the last one closes.
        if (code == QLatin1String("LBS")) cond.Text = field.FieldName + cond.Text + QLatin1Char(')');
        cond.DisplayText = in.value;
    } else if (code == QLatin1String("BT")) {
        require(in.value, "必须有一个查找的值", TFindBox::Value);
        // The relation passed in is ignored: this code always searches with LIKE, on the trimmed
        // value.
        cond = {c + QStringLiteral(" LIKE ") + p1 + QLatin1String(LikeEscapeClause),
                {LikeContains(in.value.trimmed())},
                {}};
        cond.DisplayText = in.value;
    } else {
        // Any code not handled above, an empty one included, ends here, with the focus sent to the
        // field list.
        throw EFindRefusal(QStringLiteral("必须有一个查找字段"), TFindBox::Field);
    }
    return line;
}

QString FindDisplayLine(const QString& conjunction, const QString& fieldText, const QString& relationText,
                        bool relationEnabled, const QString& value) {
    const QString head =
        conjunction.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + conjunction + QLatin1Char(' ');
    // With a locked relation the line always reads "等于", whatever relationText holds. A joined
    // line also gets a second blank before the field text.
    if (!relationEnabled)
        return head + (conjunction.isEmpty() ? QString() : QStringLiteral(" ")) + fieldText +
               QStringLiteral(" 等于 ") + value;
    return head + fieldText + QLatin1Char(' ') + relationText + QLatin1Char(' ') + value;
}

namespace {
// One step of the text box's filter: the trimmed text after the first `sep`, at most 200 bytes.
bool cutAfter(QString& t, const QString& sep) {
    const qsizetype i = t.indexOf(sep);
    if (i < 0) return false;
    t = db::cutToGbkWidth(t.mid(i + sep.size()), 200).trimmed();
    return true;
}
} // namespace

QString FilterFindText(const QString& text, TFindDialogKind kind) {
    // A text without separators stays as typed (blanks included); the condition trims it.
    const bool separated = text.contains(QLatin1Char(';')) || text.contains(QStringLiteral("；")) ||
                           text.contains(QLatin1Char('?')) ||
                           (kind == TFindDialogKind::Simple && text.contains(QStringLiteral("？")));
    if (!separated) return text;
    // Writing the text back raises the change again, so the steps repeat until nothing changes.
    QString t = text;
    // A round removes at most two "；" and three ";", so longer inputs need several: "1;2;3;4;5"
    // becomes "4;5", then "5", and a third round finds no change and stops. The limit only bounds
    // the loop.
    for (int round = 0; round < 1000; ++round) {
        QString u = t;
        if (kind == TFindDialogKind::Simple) {
            const qsizetype q = u.indexOf(QStringLiteral("？"));
            if (q >= 0) u.truncate(q);
        }
        u = u.trimmed();
        for (int i = 0; i < 2; ++i)
            cutAfter(u, QStringLiteral("；"));
        const qsizetype q = u.indexOf(QLatin1Char('?'));
        if (q >= 0) u.truncate(q);
        for (int i = 0; i < 3; ++i)
            cutAfter(u, QStringLiteral(";"));
        if (u == t) break;
        t = u;
    }
    return t;
}
