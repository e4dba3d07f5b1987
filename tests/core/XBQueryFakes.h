/*
 * Lets tests watch what a query or data source does to its window without the real grid and input
 * controls. The two grids append a line of text for each instruction to a list, so a test can
 * compare both content and order, while the control keeps just the latest value of each setting.
 * All three are real Qt widgets as well, so enabling, focus and parent ownership work as usual and
 * are read from the widget itself.
 */
#pragma once
// Stand-ins for the grid and the input controls that TXBQuery and TXBDataSource drive: they
// record what they are told.
#include "core/XBQueryGridLink.h"
#include "core/XBStateControl.h"

#include <QColor>
#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <ostream>

// gtest prints texts readably.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class RecordingGrid : public QWidget, public TXBQueryGridLink {
public:
    using QWidget::QWidget;
    QStringList calls;
    // A test fills these lists to stand for a stored layout or reads them afterwards.
    QStringList SavedOrders, SavedWidths, SavedNames, LoadedOrders, LoadedWidths, LoadedNames;
    bool HasOrder = false;
    bool FooterSums = false;
    // Run by RecalculateFooters (a grid walks the rows there).
    std::function<void()> onRecalculate;

    QWidget* GridWidget() override { return this; }
    void LoadSavedColumnLayout() override { calls << "LoadSavedColumnLayout"; }
    // Hands out the addresses of this grid's own lists, so whatever is written through them can be
    // read here; the result must not outlive the grid. The call leaves no entry in calls.
    TXBColumnLayout SavedColumnLayout() override {
        return {&SavedOrders,  &SavedWidths, &SavedNames, &LoadedOrders,
                &LoadedWidths, &LoadedNames, HasOrder};
    }
    void DeleteFieldColumnLayout(const QString& fieldName) override {
        calls << "DeleteFieldColumnLayout " + fieldName;
    }
    // The logged word is SetColWidthChange, not the method's name, so expected lists must use
    // "SetColWidthChange true" or "SetColWidthChange false".
    void SetColumnWidthFollowing(bool on) override {
        calls << QStringLiteral("SetColWidthChange %1").arg(on ? "true" : "false");
    }
    void ClearColumnsBuilt() override { calls << "ClearColumnsBuilt"; }
    void BuildGridColumns() override { calls << "BuildGridColumns"; }
    bool FooterSumsActive() const override { return FooterSums; }
    // Logs before running the callback, so entries the callback causes follow this one. An empty
    // callback is skipped.
    void RecalculateFooters() override {
        calls << "RecalculateFooters";
        if (onRecalculate) onRecalculate();
    }
};

class RecordingPlainGrid : public QWidget, public TXBPlainGridLink {
public:
    using QWidget::QWidget;
    QStringList calls;
    QWidget* GridWidget() override { return this; }
    void ClearFieldsApplied() override { calls << "ClearFieldsApplied"; }
    void ApplyFieldsDataToColumns() override { calls << "ApplyFieldsDataToColumns"; }
};

class FakeControl : public QLineEdit, public TXBStateControl {
public:
    // The name becomes the Qt object name, by which a test can refer to the control, as with
    // ActiveControl. Without a source the control is bound to nothing.
    FakeControl(QWidget* parent, const QString& name, Kind k, TDataSource* source = nullptr,
                const QString& field = {})
        : QLineEdit(parent), kind(k), dataSource(source), fieldName(field) {
        setObjectName(name);
    }
    Kind kind;
    TDataSource* dataSource;
    QString fieldName;
    bool stateReadOnly = false;
    bool buttonEnabled = false;
    QColor color, focusColor, shown;

    Kind StateKind() const override { return kind; }
    // Keeps the flag and also locks the line edit, so a test may check either.
    void SetStateReadOnly(bool r) override {
        stateReadOnly = r;
        setReadOnly(r);
    }
    // Resets the shown colour to the normal one, so a focus colour must be applied afterwards:
    // white and yellow here, then SetShownColor with yellow, leaves color white and shown yellow.
    void SetStateColors(const QColor& c, const QColor& f) override {
        color = shown = c;
        focusColor = f;
    }
    void SetShownColor(const QColor& c) override { shown = c; }
    // Touches only the flag; the widget itself stays enabled or disabled as it was.
    void SetButtonEnabled(bool on) override { buttonEnabled = on; }
    TDataSource* BoundDataSource() const override { return dataSource; }
    QString BoundFieldName() const override { return fieldName; }
};
