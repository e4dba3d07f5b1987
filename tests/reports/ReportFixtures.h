#pragma once
// Small report templates and datasets for the report engine's tests.
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "reports/PrintFields.h"
#include "reports/ReportTemplate.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <QWidget>
#include <memory>

// A template whose lines hold the given cell texts, each line 600 pixels wide from the left
// margin, cells in a font of `fontHeight`; laid out, with an A4 portrait paper.
std::unique_ptr<TReportTemplate> makeTemplate(const std::vector<QStringList>& lines, int fontHeight = -12);
// The template as a stream (its own paper).
QByteArray streamOf(const TReportTemplate& t);

// A client table "C" with `rows` rows in a fresh database, and a query over it in key order:
// CLIENT_ID "C01" … , CLIENT_NAME "客户1" …, SERVER_MONEY 10.5 × n, SELL_DATE 2026-01-n. The
// query is the component "Query" of a window "ClientForm", as the print commands name them.
class ClientRows {
public:
    explicit ClientRows(int rows);
    TestDatabase data;
    QWidget form;
    TQuery* query;
};

// The captions of the client table: 客户编号, 客户名称, 金额, 销售日期, in both lists, dataset "M".
TPrintFieldsArray clientPrintFields(const QString& dataSetName = QStringLiteral("M"));

// The cell texts of a page stream, line by line; empty when it is no stream.
std::vector<QStringList> textsOf(const QByteArray& page);

// A modal script for a choice window (ChooseOf2, ChooseOf2WithClose …): option n (from 1)
// chosen and OK pressed, or the window closed for 0. The caption and options go to `seen`.
ui::ModalScript chooseOption(int n, QStringList* seen = nullptr);
// A modal script that records the window's class and closes it.
ui::ModalScript closeWindow(QString* className = nullptr);
