/*
 * Keeps one generator that drawing and seeding share, so that seeding decides what the following
 * draws return.
 */
#include "modules/framework/runtime_random.h"

#include "platform/clock.h"

namespace modframework {
namespace {

RuntimeRandom& moduleRuntimeRandom()
{
    static RuntimeRandom random;
    return random;
}

} // namespace

int RuntimeRand() { return moduleRuntimeRandom().next(); }

void SeedRuntimeRandom()
{
    moduleRuntimeRandom().seed(static_cast<std::uint32_t>(platform::clockSeconds() % 32767));
}

} // namespace modframework
