#pragma once

// The program's message boxes and strings (the application services), and the report of an
// exception caught by a launch or a dispatcher.

#include <exception>

#include "analysis/framework/program_messages.h"
#include "records/export.h"

namespace orvan {

// Reports a caught exception: 1073 out of memory, 1073 + cause for a file error of cause 1 to
// 14 (other causes show nothing), 1088 a resource that cannot be loaded, 1089 anything else.
ORVAN_EXPORT void ShowExceptionMessage(std::exception_ptr error);

// Reports an exception of a pane or a user's action that the program goes on after: its message
// as above, and, but for data the guarded arithmetic refused, counted among the panes not built
// (the failure of memory, a resource or the program that a headless run's status tells).
ORVAN_EXPORT void ReportActionError(std::exception_ptr error);

}  // namespace orvan
