/*
 * Keeps one grid maker for the whole process, null until installed, and runs it per frame; a later
 * install replaces the earlier maker.
 */
#include "platform/dialog_grid.h"

namespace platform {
namespace {

DialogGridMaker& installedMaker()
{
    static DialogGridMaker maker = nullptr;
    return maker;
}

} // namespace

DialogGrid::~DialogGrid() = default;

void installDialogGrid(DialogGridMaker maker)
{
    installedMaker() = maker;
}

std::unique_ptr<DialogGrid> placeDialogGrid(DialogItem& frame)
{
    const DialogGridMaker maker = installedMaker();
    return maker ? maker(frame) : nullptr;
}

} // namespace platform
