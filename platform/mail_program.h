#pragma once

// Sending a file by mail: the desktop's mail program ("xdg-email") opens a new message with the
// file attached, and the user sends it from there.

#include <functional>
#include <string>

#include "records/export.h"

namespace platform {

// Hands the file (a full path, Windows-1252) to the mail program, which runs on its own. False
// when no mail program is set up. `failed` is called later, on the user-interface thread, when
// the program cannot be started or says it could not open the message (no mail program
// configured behind it, the file gone).
ORVAN_EXPORT bool sendFileByMail(const std::string& path, std::function<void()> failed);

} // namespace platform
