#include "tests/frame/WindowTitleButtons.h"

#include "tests/support/TitleBarHints.h"

#include <QHash>
#include <QWidget>

namespace {
using ui::CloseAndMinimise;
using ui::CloseOnly;
using ui::NoTitleButtons;

const QHash<QString, ui::TitleButtons>& byClass() {
    static const QHash<QString, ui::TitleButtons> table = {
        // A dialog border without border icons, or none at all.
        {"TThreadForm", NoTitleButtons},
        {"TShowForm", NoTitleButtons},
        {"TXBFindForm", NoTitleButtons},
        {"TXBFindSimpleForm", NoTitleButtons},
        {"TSelectItemForm", NoTitleButtons},
        {"TSelectItemQueryForm", NoTitleButtons},
        {"TSetClientForm", NoTitleButtons},
        {"TSetClientServerForm", NoTitleButtons},
        {"TREPmessform", NoTitleButtons},
        {"TYearForm", NoTitleButtons},
        {"TDataRebuildForm", NoTitleButtons},
        {"TSetAutoIDForm", NoTitleButtons},
        {"TSetAwakeAutoIDForm", NoTitleButtons},
        // A dialog border, or the system menu only.
        {"TLogonForm", CloseOnly},
        {"TEnrolForm", CloseOnly},
        {"TDateForm", CloseOnly},
        {"TDirOpenForm", CloseOnly},
        {"TShowPictureForm", CloseOnly},
        {"TPrevForm", CloseOnly},
        // The system menu and a minimise box.
        {"TSetTitleNameForm", CloseAndMinimise},
        {"TSelectImesForm", CloseAndMinimise},
        {"TSelectClientPhoneForm", CloseAndMinimise},
        {"TSetClientFieldForm", CloseAndMinimise},
        {"TSetClientDemandFieldForm", CloseAndMinimise},
        {"TSetClientPhoneFieldForm", CloseAndMinimise},
        {"TSelectEmployeeForm", CloseAndMinimise},
        {"TSelectDeptForm", CloseAndMinimise},
        {"TSetBillIDForm", CloseAndMinimise},
        {"TSetStatusForm", CloseAndMinimise},
    };
    return table;
}

// The bases' buttons, the nearer base first: record windows have the system menu only, the other
// windows of the program's base a minimise box besides.
const QList<std::pair<const char*, ui::TitleButtons>>& byBase() {
    static const QList<std::pair<const char*, ui::TitleButtons>> bases = {
        {"TXBBasePopEditShowForm", CloseOnly},
        {"TXBBaseForm", CloseAndMinimise},
    };
    return bases;
}
} // namespace

std::optional<ui::TitleButtons> ExpectedTitleButtons(const QWidget* window) {
    // A window class without meta-object of its own is known by its object name.
    QString name = QString::fromLatin1(window->metaObject()->className());
    if (name == QLatin1String("QWidget")) name = QLatin1Char('T') + window->objectName();
    const auto own = byClass().constFind(name);
    if (own != byClass().cend()) return *own;
    for (const auto& [base, buttons] : byBase())
        if (window->inherits(base)) return buttons;
    return std::nullopt;
}

QStringList TitleButtonProblems(const QWidget* window, ui::TitleButtons offered) {
    QStringList out;
    const auto expected = ExpectedTitleButtons(window);
    if (expected && offered != *expected)
        out << QStringLiteral("title bar offers %1, not %2 (window flags 0x%3)")
                   .arg(ButtonNames(offered), ButtonNames(*expected))
                   .arg(window->windowFlags().toInt(), 0, 16);
    // A window given no buttons is named; any other can be closed from its title bar.
    if (!expected && !(offered & ui::TitleButton::Close))
        out << QStringLiteral("title bar offers %1, no close button").arg(ButtonNames(offered));
    if ((offered & ui::TitleButton::Maximise) && window->minimumSize() == window->maximumSize())
        out << QStringLiteral("title bar offers maximise at a fixed size");
    return out;
}
