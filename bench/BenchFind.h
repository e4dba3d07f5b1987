#pragma once
// The find dialog answered as the operator would: one condition "<caption>" "相似" "<text>", the
// dialog's earlier condition cleared first. For ui::pushModalScript.
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

inline auto FindLikeScript(const QString& caption, const QString& text) {
    return [caption, text](ui::TForm* f) {
        if (auto* lines = f->findChild<QListWidget*>("ListBox1"); lines && lines->count() > 0) {
            lines->setCurrentRow(0);
            f->findChild<QPushButton*>("ClearButton")->click();
        }
        const auto choose = [f](const char* name, const QString& item) {
            auto* box = f->findChild<QComboBox*>(QLatin1String(name));
            const int i = box->findText(item);
            box->setCurrentIndex(i);
            emit box->activated(i);
        };
        choose("ComboBox1", caption);
        choose("ComboBox2", QStringLiteral("相似"));
        f->findChild<QLineEdit*>("TextEdit")->setText(text);
        f->findChild<QPushButton*>("DownButton")->click();
        f->findChild<QPushButton*>("SureButton")->click();
        return -1;
    };
}
