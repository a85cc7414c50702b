// Writes the stored rows of the control-chart factors, each from its defining integral and
// rounded to three decimals, as C++ initializers for the quality module.

#include <algorithm>
#include <cstdio>
#include <string>

#include "modules/quality/chart_constants.h"

namespace {

// Builds one initializer line. The two leading zeros stand for sizes 0 and 1, so that a size is
// its own index: with the 24 values for 2 to 25 they fill the 26 entries.
std::string row(const char* name, double (*value)(const quental::RangeMoments&))
{
    std::string text = "constexpr std::array<double, 26> " + std::string(name) + "{0.0, 0.0";
    for (int n = 2; n <= quental::kLargestTabledSize; ++n) {
        char cell[32];
        std::snprintf(cell, sizeof cell, ", %.3f", value(quental::ComputeRangeMoments(n)));
        text += cell;
    }
    return text + "};\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvan-chart-constants OUTPUT\n");
        return 1;
    }
    std::string text = "// Made by orvan-chart-constants: d2, d3 and the gage factors D1 = d2 - 3 d3 (at least 0)\n"
                       "// and D2 = d2 + 3 d3, from the integrals, rounded to three decimals.\n";
    text += row("kD2Row", [](const quental::RangeMoments& m) { return m.d2; });
    text += row("kD3Row", [](const quental::RangeMoments& m) { return m.d3; });
    // D1 is held at 0 because a range cannot be negative; a d2 of 1 with a d3 of 0.8 would
    // otherwise give -1.4.
    text += row("kGageD1Row", [](const quental::RangeMoments& m) { return std::max(m.d2 - 3.0 * m.d3, 0.0); });
    text += row("kGageD2Row", [](const quental::RangeMoments& m) { return m.d2 + 3.0 * m.d3; });
    // The text goes to a neighbouring file first, and the rename comes only after a complete
    // write, so a failed write leaves the earlier output untouched.
    const std::string temporary = std::string(argv[1]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "orvan-chart-constants: cannot write %s\n", argv[1]);
        return 1;
    }
    return std::rename(temporary.c_str(), argv[1]) == 0 ? 0 : 1;
}
