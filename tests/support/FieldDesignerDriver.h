#pragma once
// Drives a field designer (TSetFieldForm) and its slot dialog offscreen: opens the designer over
// its dictionary query, runs a slot's dialog, types a caption.
#include "platform/db/Query.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <QTest>
#include <functional>
#include <memory>

template <class TDesigner, class TDialog> struct FieldDesignerDriver {
    explicit FieldDesignerDriver(const QString& selectSql) {
        dictionary.SetDatabaseName(db::ServerDatabaseName);
        dictionary.SetSQL(selectSql);
    }
    // A new designer over the dictionary as it is now.
    TDesigner& open() {
        dictionary.Close();
        dictionary.Open();
        designer = std::make_unique<TDesigner>();
        designer->FieldQuery = &dictionary;
        showActive(designer.get());
        return *designer;
    }
    // Clicks slot n's button; `drive` runs on its dialog, which must end by itself.
    void slot(int n, const std::function<void(TDialog&)>& drive) {
        onNextModal<TDialog>(drive);
        clickButton(designer->SpeedButton[n]);
    }
    static void setCaption(TDialog& d, const QString& text) {
        focusTo(d.CaptionEdit);
        d.CaptionEdit->selectAll();
        QTest::keyClick(d.CaptionEdit, Qt::Key_Delete);
        typeText(d.CaptionEdit, text);
    }

    TQuery dictionary;
    std::unique_ptr<TDesigner> designer;
};
