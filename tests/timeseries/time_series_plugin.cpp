#include "tests/timeseries/time_series_plugin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.h"

namespace sevorn::test {
namespace {

std::vector<std::string> splitLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    return fields;
}

std::map<std::string, std::vector<double>> readColumns(const std::filesystem::path& file)
{
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::string line;
    std::getline(in, line);
    std::vector<std::string> headings = splitLine(line);
    for (std::string& heading : headings)
        if (heading.size() >= 2 && heading.front() == '"')
            heading = heading.substr(1, heading.size() - 2);
    std::map<std::string, std::vector<double>> columns;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = splitLine(line);
        for (std::size_t k = 0; k < headings.size() && k < fields.size(); ++k)
            columns[headings[k]].push_back(fields[k] == "NA" ? kMissing : std::strtod(fields[k].c_str(), nullptr));
    }
    return columns;
}

Routines load()
{
    Routines routines;
    // Kept loaded for the whole test program.
    void* handle = dlopen(ORVAN_SEVORN_MODULE, RTLD_NOW | RTLD_LOCAL);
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
    return readColumns(orvan::test::sharedFile(file))[heading];
}

void expectSeries(std::span<const double> actual, std::span<const double> expected, double relative,
                  const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t t = 0; t < actual.size(); ++t) {
        if (expected[t] == kMissing) {
            EXPECT_EQ(actual[t], kMissing) << what << " at " << t;
        } else {
            EXPECT_NEAR(actual[t], expected[t], relative * std::max(std::fabs(expected[t]), 1.0))
                << what << " at " << t;
        }
    }
}

} // namespace sevorn::test
