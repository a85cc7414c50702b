#include "modules/framework/runtime_random.h"

#include <cstdlib>

#include "platform/clock.h"

namespace modframework {

void SeedRuntimeRandom()
{
    std::srand(static_cast<unsigned>(platform::clockSeconds() % 32767));
}

} // namespace modframework
