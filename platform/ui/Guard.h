#pragma once
// Every slot that runs an operator's action goes through guarded(): EAbort ends the action
// silently, any other exception goes to the application's exception handler. Nothing crosses
// Qt's event loop.
#include <exception>
#include <functional>

namespace ui {

// The application's exception handler (installed by core at start-up).
using ExceptionHandler = std::function<void(const std::exception&)>;
void setExceptionHandler(ExceptionHandler handler);
void handleException(const std::exception& e);

// Sees every exception that reaches the guard (EAbort aside) with the handling to run; tests use
// it to fail on exceptions they did not expect. None is installed in the program.
using ExceptionWatch = std::function<void(const std::exception&, const std::function<void()>& handle)>;
void setExceptionWatch(ExceptionWatch watch);

// Runs `action`; returns false when it ended by an exception (EAbort included).
bool guarded(const std::function<void()>& action);

} // namespace ui
