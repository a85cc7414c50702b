#pragma once

// The program's strings by id, and message and question boxes captioned with the application
// title, task-modal. The texts come from the program's resource module and are Windows-1252.

#include <initializer_list>
#include <string>

#include "platform/message_format.h"
#include "records/export.h"

namespace orvan {

// The string of the program's resource module; empty when it has none of that id.
ORVAN_EXPORT std::string LoadResString(int stringId);

// Exclamation icon, OK.
ORVAN_EXPORT void ShowWarningById(int stringId);
// The string with its holes ("%d", "%s", "%1") filled by the values in order.
ORVAN_EXPORT void ShowWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values);
ORVAN_EXPORT void ShowWarning(const std::string& text);
// Information icon, OK.
ORVAN_EXPORT void ShowInfoById(int stringId);

// Questions bring the main window to the front first. Yes 6, No 7, Cancel 2.
ORVAN_EXPORT int AskYesNoById(int stringId);
ORVAN_EXPORT int AskYesNo(const std::string& text);
ORVAN_EXPORT int AskYesNoCancelById(int stringId);

} // namespace orvan
