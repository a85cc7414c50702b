#pragma once

// The two strings by which an analysis tells the user that memory ran short: message 1001
// ("Insufficient memory to continue.") and a pane's "Out of memory." (1004). Every analysis
// resource module holds them under these ids, and a pane that caught its own shortage shows one
// of them instead of failing; loading one for the user notes the shortfall
// (platform/memory_shortfall.h).

namespace orvan {

// Called by the string loaders of the program and of the modules with each id they load.
void noteIfMemoryText(int stringId);

} // namespace orvan
