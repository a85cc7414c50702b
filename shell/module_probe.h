#pragma once

// The optional analysis modules: the start-up's probe of which are installed, the enabling of
// their menu commands in every window that carries the analysis menus, and the Commentator
// switch that tells the loaded modules the new append flag.

#include "records/export.h"

namespace platform {
class CommandUi;
}
namespace records {
class HostApplication;
}

namespace orvan {

// Loads each optional module, asks its announce entry whether it is installed and frees it
// again; the customer module also fills the customer procedure table. Absent modules and
// modules without their announce entry leave their bit clear, without a message. Returns the
// installed-modules mask.
ORVAN_EXPORT int ProbeModules(records::HostApplication* application);

// The enabling of the optional modules' analysis commands: greyed while their module is not
// installed; the design analysis and augmentation commands also need an experiment file (and
// the augmentation a design in it). False for any other command.
ORVAN_EXPORT bool updateModuleCommand(platform::CommandUi& ui);

// Switches the appending of the Commentator's text to text panes and stores the new flag.
ORVAN_EXPORT void toggleCommentatorFlag();
// Tells the modules of the analysis menus the current flag (each loaded for the call).
ORVAN_EXPORT void announceCommentatorFlag();
// The switch's menu item: enabled, checked while the flag is set.
ORVAN_EXPORT void updateCommentatorToggle(platform::CommandUi& ui);

}  // namespace orvan
