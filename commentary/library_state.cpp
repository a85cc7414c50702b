/*
 * Reads the resource module and the Windows number settings into one LibraryState and hands out a
 * reference to it. The first libraryState call fills it through startUp; restartLibrary assigns a
 * new one into the same storage, so references already held see the new contents.
 */
#include "commentary/library_state.h"

#include <algorithm>
#include <optional>

#include "platform/exceptions.h"
#include "platform/resource_module.h"
#include "platform/settings.h"
#include "resources/HOLTRIM/holtrim_ids.h"

namespace notarin {
namespace {

LibraryState startUp()
{
    LibraryState state;
    // A missing resource module is not reported: every sentence then reads as empty text.
    try {
        state.resources = &platform::loadResourceModule("holtrim.dll");
    } catch (const platform::ResourceError&) {
        state.resources = nullptr;
    }
    if (state.resources)
        state.applicationName = state.resources->loadString(resource_ids::holtrim::kApplicationTitle);
    state.applicationName.resize(std::min(state.applicationName.size(), std::size_t(kApplicationNameLength)));

    const auto& intl = platform::winIni();
    state.leadingZero = intl.getInt(platform::intl_keys::kILzero);
    const std::string decimal = intl.getString(platform::intl_keys::kSDecimal);
    // Only the first character of a longer separator is kept; an empty one falls back to a full
    // stop.
    state.decimal = decimal.empty() ? '.' : decimal.front();
    return state;
}

std::optional<LibraryState>& instance()
{
    static std::optional<LibraryState> state;
    return state;
}

}  // namespace

LibraryState& libraryState()
{
    auto& state = instance();
    if (!state)
        state = startUp();
    return *state;
}

void restartLibrary()
{
    instance() = startUp();
}

}  // namespace notarin
