// The generators as an outside program reaches them: the plug-in loaded with dlopen and each
// export found by its plain name, typed by the module's C header.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/design/design_generators.h"

namespace {

// Loads the module's shared library at run time and uses its functions by name. The macro lists
// the generator names once and applies the macro passed as X to each, so a generator is checked
// only if it is listed here. plugin() supplies the library handle and exported() turns a name into
// a typed function pointer. One test looks up the listed names, the other calls a generator found
// this way and compares the matrix it fills.
#define DUMAREL_EXPORTS(X)                                                                                             \
    X(CreateFull)                                                                                                      \
    X(CreateFractional)                                                                                                \
    X(CreateBlocked)                                                                                                   \
    X(CreateBlockedFrac)                                                                                               \
    X(CreateFoldedFrac)                                                                                                \
    X(CreatePB)                                                                                                        \
    X(CreateFoldedPB)                                                                                                  \
    X(CreateStarPoints)                                                                                                \
    X(CreateRSFull)                                                                                                    \
    X(CreateRSBlocked)                                                                                                 \
    X(CreateRSBox)                                                                                                     \
    X(CreateRSBlockedBox)                                                                                              \
    X(CreateRSCC)                                                                                                      \
    X(CreateRSCCFrac)                                                                                                  \
    X(CreateRSBlockedCC)                                                                                               \
    X(CreateRSBlockedCCFrac)                                                                                           \
    X(CreateRSDraper)                                                                                                  \
    X(CreateRSBlockedDraper)                                                                                           \
    X(CreateSimLattice)                                                                                                \
    X(CreateSimCentroid)                                                                                               \
    X(ToActual)

// The static is initialised on the first call only, so a failed load leaves a null handle that
// later calls return without trying again. RTLD_NOW makes an unresolved symbol fail here and not
// in a later call.
void* plugin()
{
    // Kept loaded for the whole test program.
    static void* handle = dlopen(ORVAN_DUMAREL_MODULE, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <class Fn> Fn* exported(const char* name)
{
    // dlsym knows nothing of types, so the signature rests entirely on Fn; callers take it from
    // the header with decltype.
    return reinterpret_cast<Fn*>(dlsym(plugin(), name));
}

TEST(DesignPlugin, ExportsEveryGeneratorUnderItsPlainName)
{
    // This must stop the test: with glibc a null handle means the default search scope, so the
    // lookups below would no longer be about the module.
    ASSERT_NE(plugin(), nullptr) << dlerror();
// The name is used twice, as a type through decltype, which does not evaluate it, and as a string
// for the lookup. A C++-mangled export would not be found.
#define DUMAREL_FIND(name) EXPECT_NE(exported<decltype(::name)>(#name), nullptr) << #name;
    DUMAREL_EXPORTS(DUMAREL_FIND)
#undef DUMAREL_FIND
    // The module is announced as every module is.
    EXPECT_NE(dlsym(plugin(), "IsDoeLoaded"), nullptr);
    EXPECT_NE(dlsym(plugin(), "CallDoeInterpret"), nullptr);
}

TEST(DesignPlugin, SeedOneRandomizesTheTwoCubedInTheFixedOrder)
{
    auto* createFull = exported<decltype(::CreateFull)>("CreateFull");
    ASSERT_NE(createFull, nullptr);
    const double low[] = {-1, -1, -1};
    const double high[] = {1, 1, 1};
    std::vector<double> matrix(24, 0.0);
    // On entry the count is the number of rows the matrix can take, on return the number of runs
    // written.
    uint32_t runs = 8;
    ASSERT_EQ(createFull(3, matrix.data(), &runs, 3, 1, low, high, 0, 2, 0), DesignOk);
    EXPECT_EQ(runs, 8u);
    // Rows hold the standard-order runs 1, 5, 2, 7, 6, 4, 3, 8, the first factor changing fastest
    // in standard order. Row 2 is (-1, -1, 1), which is standard run 5.
    EXPECT_EQ(matrix, (std::vector<double>{-1, -1, -1, -1, -1, 1,  1,  -1, -1, -1, 1, 1,
                                           1,  -1, 1,  1,  1,  -1, -1, 1,  -1, 1,  1, 1}));
    // Refused: nothing written, the count kept.
    runs = 7;
    // Seven rows are one short of the eight runs.
    EXPECT_EQ(createFull(3, matrix.data(), &runs, 3, 1, low, high, 0, 2, 0), DesignTooManyRuns);
    EXPECT_EQ(runs, 7u);
}

} // namespace
