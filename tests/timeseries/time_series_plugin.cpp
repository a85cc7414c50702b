/*
 * Opens the plug-in at run time, resolves its routines by name into one table, and gives the
 * time-series tests their CSV columns and their value-by-value comparison. The table is filled on
 * the first call of sevorn() and shared from then on. Names that cannot be resolved are collected
 * in the table with a null pointer, so a test must look at them before it calls through one.
 */
#include "tests/timeseries/time_series_plugin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace sevorn::test {
namespace {

std::map<std::string, std::vector<double>> readColumns(const std::filesystem::path& file)
{
    return orvan::test::readCsv(file).numberColumns(kMissing);
}

Routines load()
{
    Routines routines;
    // Kept loaded for the whole test program.
    void* handle = dlopen(ORVAN_SEVORN_MODULE, RTLD_NOW | RTLD_LOCAL);
    // A non-fatal check, because the fatal ones need a function returning void; the early return
    // below then hands back null pointers with `missing` still empty.
    EXPECT_NE(handle, nullptr) << dlerror();
    if (!handle)
        return routines;
#define SEVORN_FIND(name)                                                                                              \
    routines.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                         \
    if (!routines.name)                                                                                                \
        routines.missing.push_back(#name);
    SEVORN_ROUTINES(SEVORN_FIND)
#undef SEVORN_FIND
    return routines;
}

} // namespace

const Routines& sevorn()
{
    static const Routines routines = load();
    return routines;
}

std::map<std::string, std::vector<double>> referenceColumns(const std::string& file)
{
    return readColumns(orvan::test::testDataDir() / "timeseries" / file);
}

std::vector<double> sharedColumn(const std::string& file, const std::string& heading)
{
    // An unknown heading yields an empty vector, since the map's operator[] inserts one.
    return readColumns(orvan::test::sharedFile(file))[heading];
}

void expectSeries(std::span<const double> actual, std::span<const double> expected, double relative,
                  const std::string& what)
{
    // A fatal failure leaves this helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t t = 0; t < actual.size(); ++t) {
        if (expected[t] == kMissing) {
            EXPECT_EQ(actual[t], kMissing) << what << " at " << t;
        } else {
            // With `relative` 1e-13, an expected 200 may be off by 2e-11 and an expected 0.5 by
            // 1e-13.
            EXPECT_NEAR(actual[t], expected[t], relative * std::max(std::fabs(expected[t]), 1.0))
                << what << " at " << t;
        }
    }
}

} // namespace sevorn::test
