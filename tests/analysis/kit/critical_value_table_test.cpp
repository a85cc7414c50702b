// The multivariate t critical-value table: the lookup's rows, fields, interpolation and
// failures on a small table of known entries, and the shipped table against independently
// computed critical values and published Dunnett values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

#include "kit/critical_value_table.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

namespace fs = std::filesystem;

// Restores the table path the module uses.
class TablePath {
public:
    explicit TablePath(const fs::path& path) : saved_(criticalValueTablePath()) { criticalValueTablePath() = path; }
    ~TablePath() { criticalValueTablePath() = saved_; }
    TablePath(const TablePath&) = delete;
    TablePath& operator=(const TablePath&) = delete;

private:
    fs::path saved_;
};

// Entry (line, field) holds line + field / 100, so every read shows where it came from.
std::string knownTable()
{
    std::string text;
    for (int line = 0; line < kCriticalTableLines; ++line) {
        for (int field = 0; field < 11; ++field) {
            char entry[16];
            std::snprintf(entry, sizeof entry, "%6.2f", line + field / 100.0);
            text += entry;
        }
        text += "\r\n";
    }
    return text;
}

fs::path writeTable(const std::string& name, const std::string& text)
{
    const fs::path path = fs::temp_directory_path() / ("orvan-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(CriticalValueLookup, RowsFieldsAndInterpolationFollowTheTableLayout)
{
    const fs::path path = writeTable("known.tab", knownTable());
    const TablePath use(path);
    struct Case {
        int df, contrasts;
        double confidence, expected;
    };
    const Case cases[] = {
        {3, 1, 0.90, 0.00},
        {3, 1, 0.95, 16.00},
        {3, 1, 0.99, 32.00},
        {3, 1, 0.9000999, 0.00},
        {12, 6, 0.95, 25.05},
        {15, 1, 0.90, 10.00},                     // weight 1 on the 15-df row
        {13, 7, 0.99, 41.05 + 1.0 / 3.0 + 0.005}, // a third of a row, half a field
        {60, 20, 0.95, 31.10},
        {61, 20, 0.95, 31.10},
        {1000, 20, 0.95, 31.10},
        {50, 9, 0.90, 14.06 + 0.5 + 0.005}, // halfway between 40 and 60 df
        {22, 16, 0.90, 11.09 + 0.4 + 0.002},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LookupCriticalValue(c.df, c.contrasts, c.confidence), c.expected, 1e-9)
            << c.df << " df, " << c.contrasts << " contrasts at " << c.confidence;
    for (const Case& c : {Case{10, 2, 0.975, 0}, Case{10, 2, 0.5, 0}, Case{2, 2, 0.95, 0}, Case{10, 21, 0.95, 0}})
        EXPECT_EQ(LookupCriticalValue(c.df, c.contrasts, c.confidence), kNoCriticalValue);
    fs::remove(path);
}

TEST(CriticalValueLookup, BlankShortMissingAndCommaEntries)
{
    // A blank entry fails the lookup even where its weight is 0: 15 df reads the 12-df row
    // with weight 0 beside the 15-df row.
    std::string text = knownTable();
    text.replace(static_cast<std::size_t>(9 * kCriticalTableLineBytes + 5 * 6), 6, "      ");
    text.replace(static_cast<std::size_t>(3 * kCriticalTableLineBytes + 0 * 6), 6, "  6,50");
    const fs::path path = writeTable("blank.tab", text);
    {
        const TablePath use(path);
        EXPECT_EQ(LookupCriticalValue(15, 6, 0.90), kNoCriticalValue);
        EXPECT_EQ(LookupCriticalValue(12, 6, 0.90), kNoCriticalValue);
        EXPECT_NEAR(LookupCriticalValue(12, 5, 0.90), 9.04, 1e-12);
        EXPECT_NEAR(LookupCriticalValue(6, 1, 0.90), 6.5, 1e-12); // the locale's decimal comma
    }
    const fs::path shortFile = writeTable("short.tab", knownTable().substr(0, 100));
    {
        const TablePath use(shortFile);
        EXPECT_NEAR(LookupCriticalValue(3, 1, 0.90), 0.0, 1e-12);
        EXPECT_EQ(LookupCriticalValue(3, 3, 0.95), kNoCriticalValue);
    }
    {
        const TablePath use(path.parent_path() / "no-such-multt.tab");
        EXPECT_EQ(LookupCriticalValue(10, 2, 0.95), kNoCriticalValue);
    }
    fs::remove(path);
    fs::remove(shortFile);
}

struct Exact {
    double confidence;
    int df, contrasts;
    double value, randomised;
};

std::vector<Exact> exactValues()
{
    std::ifstream in(orvan::test::testDataDir() / "glm" / "multt_exact.txt");
    EXPECT_TRUE(in);
    std::vector<Exact> values;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream stream(line);
        Exact e{};
        stream >> e.confidence >> e.df >> e.contrasts >> e.value >> e.randomised;
        values.push_back(e);
    }
    return values;
}

TEST(CriticalValueTable, ShippedTableHoldsTheExactValuesInItsLayout)
{
    const TablePath use(ORVAN_MULTT_TABLE);
    std::ifstream in(ORVAN_MULTT_TABLE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(text.size(), 3264u);
    for (int line = 0; line < kCriticalTableLines; ++line)
        EXPECT_EQ(text.substr(static_cast<std::size_t>(line * kCriticalTableLineBytes + 66), 2), "\r\n") << line;

    // Tabled cells to their three decimals; 54 df, between the 40 and 60 rows, within 0.1
    // percent of the exact value.
    for (const Exact& e : exactValues())
        EXPECT_NEAR(LookupCriticalValue(e.df, e.contrasts, e.confidence), e.value, e.df == 54 ? 0.001 * e.value : 5e-4)
            << e.confidence << " " << e.df << " " << e.contrasts;
    // Dunnett's published two-sided 95 percent values for 10 error df, 1 to 5 contrasts.
    const double published[] = {2.23, 2.57, 2.76, 2.89, 2.99};
    for (int c = 1; c <= 5; ++c)
        EXPECT_NEAR(LookupCriticalValue(10, c, 0.95), published[c - 1], 0.005) << c;
}

TEST(CriticalValueTable, ExactComputationAgreesWithAnIndependentIntegration)
{
    for (const Exact& e : exactValues()) {
        const double value = EquicorrelatedTCriticalValue(e.df, e.contrasts, e.confidence);
        EXPECT_NEAR(value, e.value, 2e-6 * e.value) << e.confidence << " " << e.df << " " << e.contrasts;
        EXPECT_NEAR(value, e.randomised, 1e-3 * e.value) << e.confidence << " " << e.df << " " << e.contrasts;
    }
}

} // namespace
} // namespace orvan
