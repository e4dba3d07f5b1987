#pragma once
// The application's exception handler: errors no window handles reach the operator as Chinese
// sentences (database errors by their engine code), hints (mistyped dates) or an error box
// naming the exception's class.
#include <exception>

class EDatabaseError;

// Set while a handler has already shown its own message for the current exception.
extern bool ErrorShown;

// Shows the message for `e`; EAbort shows nothing. Never throws.
void HandleApplicationException(const std::exception& e);
// Shows the sentence for a database error's code, or "数据库操作错误" for an unknown code
// (then ErrorShown is cleared so that the error box with the details follows).
void DatabaseErrorText(const EDatabaseError& e);
// Makes HandleApplicationException the handler of ui::guarded (platform/ui/Guard.h).
void InstallApplicationExceptionHandler();
