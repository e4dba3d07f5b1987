/*
 * Ties the lists that hang on an order to that order and gives them a common look. The order's
 * columns are calculated fields: declaring them stores a function that fetches the caller's order
 * dataset, and orderText reads its current row whenever a field is calculated. For printing,
 * LinkedPrintFields picks and captions the caller's columns, and OrderLinkedPrintChoice offers a
 * finished field array to the report templates. The remaining helpers place buttons and set
 * colours.
 */
#include "visits/OrderLinkedColumns.h"

#include "core/Colors.h"
#include "core/Globals.h"
#include "core/XBQuery.h"

#include "platform/grid/DBGridEh.h"

#include <QWidget>

namespace {
QString orderText(const std::function<const TDataSet*()>& orders, const QString& column) {
    // The function is asked anew at each reading, so a caller that swaps its order dataset is
    // followed. A missing, closed or empty dataset, or one without the column, gives an empty text
    // instead of an error.
    const TDataSet* ds = orders();
    const TField* f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}
} // namespace

void DeclareOrderLinkedFields(TXBQuery& query, std::function<const TDataSet*()> orders) {
    // SERVER_DATE_TIME stands for the whole set: a query that already has it is left untouched, so
    // a repeated set-up adds no duplicate fields.
    if (query.FindField(QStringLiteral("SERVER_DATE_TIME"))) return;
    const std::pair<const char*, int> copied[] = {{"SERVER_ID", 20},
                                                  {"SERVER_DATE", 10},
                                                  {"SERVER_TIME", 10},
                                                  {"ACCOMPLISH_DATE", 10},
                                                  {"ACCOMPLISH_TIME", 10}};
    for (const auto& [column, width] : copied) {
        const QString name = QLatin1String(column);
        TField* f = query.AddField(name, TFieldType::ftString, width, TFieldKind::fkCalculated);
        // Both captures are copies, because `name` ends with this pass of the loop while the field
        // goes on calculating. The row arguments are ignored: the rows of the list share the
        // current order's text.
        f->Calculate = [orders, name](const TDataSet&, int) -> QVariant { return orderText(orders, name); };
    }
    for (const char* kind : {"SERVER", "ACCOMPLISH"}) {
        const QString date = QLatin1String(kind) + QStringLiteral("_DATE");
        const QString time = QLatin1String(kind) + QStringLiteral("_TIME");
        TField* f = query.AddField(date + QStringLiteral("_TIME"), TFieldType::ftString, 17,
                                   TFieldKind::fkCalculated);
        f->Calculate = [orders, date, time](const TDataSet&, int) -> QVariant {
            // Without a current order both parts are empty and the result is a single blank, not
            // an empty text.
            return orderText(orders, date) + QLatin1Char(' ') + orderText(orders, time);
        };
    }
}

TPrintFieldsArray LinkedPrintFields(const TPrintFieldsArray& caller, const QStringList& columns, int walked,
                                    int most) {
    TPrintFieldsArray out;
    // Keeps the walk inside the array: with 3 entries, `walked` 5 gives 3, 2 gives 2 and -1 gives
    // 3. `most` limits the entries taken, not those looked at.
    const int n = walked < 0 ? int(caller.size()) : std::min(walked, int(caller.size()));
    for (int i = 0; i < n && (most < 0 || int(out.size()) < most); ++i) {
        const TPrintFields& f = caller[i];
        if (!columns.contains(f.FieldName)) continue;
        QString caption;
        if (f.FieldName == QLatin1String("SELL_DATE"))
            caption = QStringLiteral("销售日期");
        else if (f.FieldName.startsWith(QLatin1String("SERVER_")) ||
                 f.FieldName.startsWith(QLatin1String("ACCOMPLISH_")))
            caption = ServerFieldCaption.value(f.FieldName);
        else
            caption = ClientFieldCaption.value(f.FieldName);
        if (caption.isEmpty()) caption = f.Caption;
        out.push_back({f.FieldName, caption, QStringLiteral("D"), true, true});
    }
    return out;
}

const QStringList& OrderLinkedPrintColumns() {
    static const QStringList l{QStringLiteral("SERVER_ID"),
                               QStringLiteral("SERVER_DATE"),
                               QStringLiteral("SERVER_DATE_TIME"),
                               QStringLiteral("ACCOMPLISH_DATE"),
                               QStringLiteral("ACCOMPLISH_DATE_TIME"),
                               QStringLiteral("CLIENT_ID"),
                               QStringLiteral("CLIENT_NAME"),
                               QStringLiteral("CLIENT_PHONE"),
                               QStringLiteral("CLIENT_ADD"),
                               QStringLiteral("CLIENT_RELATION_NAME")};
    return l;
}

TPrintChoice OrderLinkedPrintChoice(TDataSet* list, const TPrintFieldsArray& printed, const QString& title) {
    TPrintChoice choice =
        ListPrintChoice(list, printed, QStringLiteral("设置") + title + QStringLiteral("报表(主从报表模版)"),
                        QString(), title + QStringLiteral("报表"));
    choice.ReportKind = 2;
    choice.DetailFields = printed;
    return choice;
}

void PlaceLinkedButtonRow(const QList<QWidget*>& buttons, int left, int top) {
    for (QWidget* button : buttons) {
        button->setGeometry(left, top, 76, 27);
        // The step equals the button width, so the row has no gaps: the third button starts at
        // `left` + 152.
        left += 76;
    }
}

void SetLinkedListColours(TDBGridEh& grid, QWidget* headerPanel, QWidget* busyPanel, quint32 evenRows) {
    grid.SetColor(colorFromTColor(LinkedListRowColour));
    grid.SetEvenRowColor(colorFromTColor(evenRows));
    grid.SetFixedColor(colorFromTColor(0x00FFC246));
    grid.SetFooterColor(colorFromTColor(0x0093FFFF));
    SetBackgroundColor(headerPanel, colorFromTColor(0x00D2CD0B));
    if (busyPanel) SetBackgroundColor(busyPanel, colorFromTColor(0x00F1E16D));
}
