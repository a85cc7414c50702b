#pragma once

// The program's message boxes and strings: strings of the program's resource module by id, and
// boxes captioned with the application title, task-modal, with OK.

#include <exception>
#include <initializer_list>
#include <string>

#include "platform/message_format.h"
#include "records/export.h"

namespace orvan {

// The string of the program's resource module; empty when it has none of that id.
ORVAN_EXPORT std::string LoadResString(int stringId);

// Exclamation icon.
ORVAN_EXPORT void ShowWarningById(int stringId);
// The string with its holes ("%d", "%s") filled by the values in order.
ORVAN_EXPORT void ShowWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values);
ORVAN_EXPORT void ShowWarning(const std::string& text);
// Information icon.
ORVAN_EXPORT void ShowInfoById(int stringId);

// Reports a caught exception: 1073 out of memory, 1073 + cause for a file error of cause 1 to
// 14 (other causes show nothing), 1088 a resource that cannot be loaded, 1089 anything else.
ORVAN_EXPORT void ShowExceptionMessage(std::exception_ptr error);

}  // namespace orvan
