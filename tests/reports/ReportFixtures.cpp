/*
 * Builds the templates, client rows and window scripts that the report tests share. makeTemplate
 * lays out a template in memory, streamOf turns it into the bytes that a test loads or writes to a
 * file, and textsOf goes the other way, from bytes to cell texts. clientPrintFields ties the
 * columns that ClientRows creates to the captions that templates put in brackets. The scripts must
 * be queued before the action that opens their window.
 */
#include "tests/reports/ReportFixtures.h"

#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "reports/TemplateStream.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

std::unique_ptr<TReportTemplate> makeTemplate(const std::vector<QStringList>& lines, int fontHeight) {
    auto t = std::make_unique<TReportTemplate>();
    for (const QStringList& texts : lines) {
        auto line = std::make_unique<TReportLine>();
        // The line keeps a bare pointer to its template, so the template lives on the heap, where
        // handing on the unique_ptr does not move it.
        line->Control = t.get();
        line->CreateCells(t->LeftMarginPx, int(texts.size()), 600);
        for (int i = 0; i < texts.size(); ++i) {
            TLogFont font;
            font.Height = fontHeight;
            line->Cells[size_t(i)]->SetFont(font);
            line->Cells[size_t(i)]->SetText(texts[i]);
        }
        t->Lines.push_back(std::move(line));
    }
    t->PaperSize = 9;
    t->Orientation = 1;
    t->PaperLength = 2970;
    t->PaperWidth = 2100;
    t->Relayout();
    return t;
}

QByteArray streamOf(const TReportTemplate& t) {
    return WriteTemplateStream(t, t.Lines);
}

ClientRows::ClientRows(int rows) : query(new TQuery(&form)) {
    data.exec("CREATE TABLE C (CLIENT_ID VARCHAR(10) PRIMARY KEY, CLIENT_NAME VARCHAR(40), "
              "SERVER_MONEY MONEY, SELL_DATE DATE) WITHOUT ROWID");
    // Keys are padded to two digits so that text order is row order up to 99: C02 comes before
    // C10. The day runs from 1 to 28 and then starts over, so row 29 gets day 01 and the date
    // stays valid.
    for (int i = 1; i <= rows; ++i)
        data.exec(QStringLiteral("INSERT INTO C VALUES ('C%1', '客户%2', %3, '2026-01-%4')")
                      .arg(i, 2, 10, QLatin1Char('0'))
                      .arg(i)
                      .arg(10.5 * i)
                      .arg((i - 1) % 28 + 1, 2, 10, QLatin1Char('0')));
    form.setObjectName(QStringLiteral("ClientForm"));
    query->setObjectName(QStringLiteral("Query"));
    query->SetSQL("SELECT * FROM C ORDER BY CLIENT_ID");
    query->Open();
}

TPrintFieldsArray clientPrintFields(const QString& dataSetName) {
    TPrintFieldsArray fields;
    for (const auto& [name, caption] :
         std::initializer_list<std::pair<const char*, const char*>>{{"CLIENT_ID", "客户编号"},
                                                                    {"CLIENT_NAME", "客户名称"},
                                                                    {"SERVER_MONEY", "金额"},
                                                                    {"SELL_DATE", "销售日期"}})
        fields.push_back({QString::fromUtf8(name), QString::fromUtf8(caption), dataSetName, true, true});
    return fields;
}

// A stream that cannot be read gives an empty list.
std::vector<QStringList> textsOf(const QByteArray& page) {
    std::vector<QStringList> lines;
    if (const auto t = ReadTemplateStream(page))
        for (const auto& line : t->Lines) {
            QStringList texts;
            for (const auto& cell : line->Cells)
                texts << cell->Text;
            lines.push_back(texts);
        }
    return lines;
}

ui::ModalScript chooseOption(int n, QStringList* seen) {
    // n counts the options from 1, and 0 cancels. A window of another type is cancelled too, so
    // that it does not stay open. After a choice the OK button does the closing, hence the -1.
    return [n, seen](ui::TForm* f) {
        auto* form = qobject_cast<TSelectItemForm*>(f);
        if (!form) return int(ui::mrCancel);
        if (seen) *seen = QStringList{f->windowTitle()} + form->RadioGroup()->Items();
        if (n == 0) return int(ui::mrCancel);
        form->RadioGroup()->SetItemIndex(n - 1);
        QTest::mouseClick(form->Button_ok(), Qt::LeftButton);
        return -1;
    };
}

ui::ModalScript closeWindow(QString* className) {
    return [className](ui::TForm* f) {
        // The meta-object gives the class the window really has, though it arrives as a plain
        // TForm.
        if (className) *className = QString::fromLatin1(f->metaObject()->className());
        return int(ui::mrCancel);
    };
}
