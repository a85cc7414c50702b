#pragma once

// The commands of the main menu that one standing window carries out while another is active:
// the data-sheet, Commentator and Pinboard windows send Casebook commands to the Casebook
// window, data-file commands to the data-sheet view, Pinboard commands to the Pinboard window
// and the analysis launchers to the Casebook view.

#include <optional>

#include "records/export.h"
#include "records/while_dragging.h"

namespace platform {
class CommandUi;
class View;
}  // namespace platform

namespace orvan {

// The windows that carry out commands of other windows; the Commentator view is never a home.
enum class CommandHome { CasebookFrame, DataSheetView, PinboardFrame, CasebookView, CommentatorView };

struct ForwardedCommand {
    CommandHome home;
    int sendAs;            // the command the home receives
    records::WhileDragging whileDragging; // sent on or dropped while a graph holds the mouse
};

// Where the command is carried out, or nullopt for a command a window carries out itself.
ORVAN_EXPORT std::optional<ForwardedCommand> forwardedCommand(int id);
// Whether the command, sent on by the window self (none: an analysis window), is dropped while a
// drag on a graph holds the mouse.
ORVAN_EXPORT bool droppedWhileDragging(const ForwardedCommand& forwarded, std::optional<CommandHome> self);

// Sends the command to its home, or (ui) asks the home for its state; false when that window
// does not exist or does not know the command.
ORVAN_EXPORT bool sendToHome(CommandHome home, int id, platform::CommandUi* ui = nullptr);
// The state of a command that a window sends on: as its home sets it; greyed when the home
// does not know it. Always true.
ORVAN_EXPORT bool updateAtHome(CommandHome home, platform::CommandUi& ui);

// A view's own handling of a command sent to its window: the view, then its document.
ORVAN_EXPORT bool sendToView(platform::View* view, int id, platform::CommandUi* ui = nullptr);

// The routing step of a window (self; none for an analysis window) for the commands of other
// windows: with ui, their enabling (the module commands by the installed modules, the others as
// their home sets them); otherwise the command is sent on. False for a command that is not
// forwarded, and for those whose home is self.
ORVAN_EXPORT bool forwardCommand(int id, platform::CommandUi* ui, std::optional<CommandHome> self);

}  // namespace orvan
