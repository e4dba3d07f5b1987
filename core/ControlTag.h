#pragma once
// The tag of a control or grid: the integer the window description gives it, kept as the dynamic
// property "Tag" of the widget (or action). A widget without the property has tag 0.
class QObject;
class QWidget;

int ControlTag(const QObject* control);
void SetControlTag(QObject* control, int tag);

// A button the window does not offer (its window is not there yet, say): the window's own "not
// available" wins over the user's rights and the dataset's state, which never enable it again.
void SetButtonAvailable(QWidget* button, bool available);
bool ButtonAvailable(const QWidget* button);
// Enables the button by `on` (a right, a state), never an unavailable one.
void EnableButton(QWidget* button, bool on);

// The tags that the data source, the query, the child-window component and the menu functions
// read. One number can mean one thing on a control and another on a window or a menu item.
namespace ControlTags {
// Controls.
constexpr int None = 0;
// A grid that stays enabled while its query edits (the base windows' check and close buttons
// carry it too).
constexpr int StaysEnabled = 1;
// Never typed into; a picker button still follows the state.
constexpr int DisplayOnly = 2;
// Display only and skipped by Tab; LabelLike also takes the label colour.
constexpr int LabelLike = 3;
constexpr int SkippedByTab = 4;
// Enabled while browsing only; the query never gives it the focus.
constexpr int BrowseOnly = 5;
// A picker button enabled while browsing only; the second never typed into as well.
constexpr int ButtonBrowsing = 6;
constexpr int ButtonBrowsingDisplayOnly = 7;
// An edit whose font size the window's look leaves alone.
constexpr int KeepsFontSize = 10;
// A label drawn in its panel's font: the window's look leaves its font alone.
constexpr int PanelFont = 11;
// Enabled while browsing only, and no other rule.
constexpr int EnabledBrowsing = 30;
// An input used in every state: the data source and the input method leave it alone, and it
// takes the edit colour.
constexpr int LeftAlone = 100;
// A lookup list that stays usable while browsing.
constexpr int AlwaysEditable = 200;
// Controls whose window keeps their state itself: the data source leaves every tag from 500 on
// alone (the query still focuses 500 and 502).
constexpr int OwnState = 500;
constexpr int OwnStateDisplayOnly = 502;

// Windows: placed at (-4, -4).
constexpr int CornerWindow = 10;

// Menu items and tool buttons disabled while a list window is open, by EnableItemsByTag100 and
// EnableItemsByTag10 and their mode flag; AnyModeItem goes with every set.
constexpr int ListWindowItem = 100;     // EnableItemsByTag100, mode false
constexpr int ListWindowModeItem = 200; // EnableItemsByTag100, mode true
constexpr int OtherItem = 10;           // EnableItemsByTag10, mode false
constexpr int OtherModeItem = 20;       // EnableItemsByTag10, mode true
constexpr int AnyModeItem = 300;
} // namespace ControlTags
