/*
 * Holds the engine's single state object and the small services that work on it: start-up, message
 * boxes, the drag pointer and the data-row hook. The state is created on the first call of
 * engine(), with both settings blocks at their built-in values. startEngine then loads the
 * resource module and the international settings and empties the graph store. Message boxes need
 * that module, so before start-up and after endEngine they do nothing.
 */
#include "graphics/engine.h"

#include "graphics/viewpoint.h"
#include "platform/cursor.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "platform/settings.h"

namespace lumira {
namespace {

constexpr int kApplicationTitleString = 57344;

void showEngineBox(int stringId, unsigned icon, std::string_view suffix = {})
{
    const auto& e = engine();
    if (!e.resources)
        return;
    platform::showMessageBox(e.resources->loadString(stringId) + std::string(suffix), e.applicationName,
                             platform::kMbOk | icon | platform::kMbTaskModal, stringId);
}

}  // namespace

// Members are built in the order they are declared, so secondBlock copies a firstBlock that is
// already filled. Swapping the two declarations would copy an unfinished block.
Engine::Engine() : firstBlock(builtInSettings()), secondBlock(firstBlock)
{
    depth = computeViewpoint(firstBlock.viewAngles[0], firstBlock.viewAngles[1]).depth;
}

Engine& engine()
{
    static Engine state;
    return state;
}

bool startEngine()
{
    auto& e = engine();
    bool started = true;
    try {
        e.resources = &platform::loadResourceModule("wexlar.dll");
        e.applicationName = e.resources->loadString(kApplicationTitleString);
    } catch (const platform::ResourceError&) {
        // A failed module load and a failed title string both end here. The international values
        // and the store are still set up below, so the engine runs without message boxes and the
        // caller learns of it from the false.
        e.resources = nullptr;
        started = false;
    }
    const auto& intl = platform::winIni();
    e.intl.leadingZero = intl.getInt(platform::intl_keys::kILzero) != 0;
    const std::string decimal = intl.getString(platform::intl_keys::kSDecimal);
    // Only the first character counts; an empty entry falls back to a point.
    e.intl.decimal = decimal.empty() ? '.' : decimal[0];
    e.intl.shortDate = intl.getString(platform::intl_keys::kSShortdate);
    e.store.reset();
    return started;
}

void endEngine()
{
    engine().resources = nullptr;
}

void showEngineWarning(int stringId)
{
    showEngineBox(stringId, platform::kMbIconExclamation);
}

void showEngineInformation(int stringId, std::string_view suffix)
{
    showEngineBox(stringId, platform::kMbIconInformation, suffix);
}

void setDragCursor(bool on, int handle)
{
    if (!on) {
        platform::restoreOverrideCursor();
        return;
    }
    using platform::CursorShape;
    CursorShape shape = CursorShape::Move;
    // Opposite handles share a shape, such as 22 and 23 on one diagonal. A handle outside 21 to 28
    // keeps the move pointer.
    switch (handle) {
    case 22:
    case 23:
        shape = CursorShape::ResizeTopLeftBottomRight;
        break;
    case 21:
    case 24:
        shape = CursorShape::ResizeTopRightBottomLeft;
        break;
    case 25:
    case 26:
        shape = CursorShape::ResizeHorizontal;
        break;
    case 27:
    case 28:
        shape = CursorShape::ResizeVertical;
        break;
    default:
        break;
    }
    platform::showOverrideCursor(shape);
}

void lightDataRow(int row)
{
    // The hook is null until setRowLightHook is called, and a call without it does nothing.
    if (engine().lightRow)
        engine().lightRow(row);
}

}  // namespace lumira
