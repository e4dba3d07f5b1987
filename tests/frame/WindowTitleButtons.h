#pragma once
// The title-bar buttons each window is given: by its class, else by the base it derives from.
// A window named nowhere has a close button; no window has a maximise button at a fixed size.
#include "platform/ui/TitleButtons.h"

#include <QStringList>
#include <optional>

class QWidget;

std::optional<ui::TitleButtons> ExpectedTitleButtons(const QWidget* window);

// What the window's title bar offers against what it is given; empty when they agree.
// `offered` is read from the X server or made from the window's flags.
QStringList TitleButtonProblems(const QWidget* window, ui::TitleButtons offered);
