// The multivariate t critical-value table: its lookup and its exact values.

#include "kit/critical_value_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "kit/distributions/distribution_core.h"
#include "platform/install_paths.h"

namespace orvan {
namespace {

bool near(double value, double target)
{
    return value > target - 0.0001 && value < target + 0.0001;
}

// Six characters of the table as a number; false for a blank or unreadable entry.
bool parseEntry(std::string text, double& value)
{
    std::replace(text.begin(), text.end(), ',', '.');
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    const auto last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

// Simpson weights over n (even) intervals.
double simpsonWeight(int i, int n)
{
    return i == 0 || i == n ? 1.0 : (i % 2 ? 4.0 : 2.0);
}

// P(max |Ti| <= c): with Ti = (Zi + Z0) / sqrt(2) / S, S = sqrt(chi-square(df) / df), the
// condition is -sqrt(2) c S - Z0 <= Zi <= sqrt(2) c S - Z0 for every i, so the probability is
// the mean over S and Z0 of the k-th power of one normal interval's probability.
double coverage(double c, int k, const std::vector<double>& s, const std::vector<double>& sWeight)
{
    constexpr int nz = 120;
    constexpr double zLow = -7.5, zHigh = 7.5;
    const double hz = (zHigh - zLow) / nz;
    double total = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (sWeight[i] == 0.0)
            continue;
        const double a = std::sqrt(2.0) * c * s[i];
        double inner = 0.0;
        for (int j = 0; j <= nz; ++j) {
            const double z = zLow + j * hz;
            const double interval = special::normalCdf(a - z) - special::normalCdf(-a - z);
            inner += simpsonWeight(j, nz) * std::exp(-0.5 * z * z) * std::pow(interval, k);
        }
        total += sWeight[i] * inner * hz / 3.0 / std::sqrt(2.0 * M_PI);
    }
    return total;
}

} // namespace

std::filesystem::path& criticalValueTablePath()
{
    static std::filesystem::path path = platform::executableDirectory() / "multt.tab";
    return path;
}

double LookupCriticalValue(int errorDf, int contrasts, double confidence)
{
    int block = -1;
    for (int b = 0; b < 3; ++b)
        if (near(confidence, kCriticalTableConfidence[b]))
            block = b;
    if (block < 0 || errorDf <= 2 || contrasts > 20 || contrasts < 1)
        return kNoCriticalValue;
    errorDf = std::min(errorDf, 60);

    int lowRow = 0, highRow = 0;
    double wr = 0.0;
    if (errorDf <= 12) {
        lowRow = highRow = errorDf - 3;
    } else {
        // Rows 9 to 15 hold 12, 15, 20, 25, 30, 40 and 60 degrees of freedom.
        for (int r = 9; r < 15; ++r)
            if (errorDf <= kCriticalTableDf[r + 1]) {
                lowRow = r;
                highRow = r + 1;
                wr = (errorDf - kCriticalTableDf[r]) / double(kCriticalTableDf[r + 1] - kCriticalTableDf[r]);
                break;
            }
    }
    int lowField = 0, highField = 0;
    double wc = 0.0;
    if (contrasts <= 6) {
        lowField = highField = contrasts - 1;
    } else {
        for (int f = 5; f < 10; ++f)
            if (contrasts <= kCriticalTableContrasts[f + 1]) {
                lowField = f;
                highField = f + 1;
                wc = (contrasts - kCriticalTableContrasts[f]) /
                     double(kCriticalTableContrasts[f + 1] - kCriticalTableContrasts[f]);
                break;
            }
    }
    lowRow += 16 * block;
    highRow += 16 * block;

    std::ifstream file(criticalValueTablePath(), std::ios::binary);
    if (!file)
        return kNoCriticalValue;
    double value[4] = {};
    const int lines[4] = {lowRow, lowRow, highRow, highRow};
    const int fields[4] = {lowField, highField, lowField, highField};
    for (int e = 0; e < 4; ++e) {
        std::string entry(kCriticalTableFieldBytes, ' ');
        file.clear();
        file.seekg(lines[e] * kCriticalTableLineBytes + fields[e] * kCriticalTableFieldBytes);
        file.read(entry.data(), kCriticalTableFieldBytes);
        // A short file has no value there.
        if (file.gcount() != kCriticalTableFieldBytes || !parseEntry(entry, value[e]))
            return kNoCriticalValue;
    }
    const double a = value[0] + (value[2] - value[0]) * wr;
    const double b = value[1] + (value[3] - value[1]) * wr;
    return a + (b - a) * wc;
}

double EquicorrelatedTCriticalValue(int df, int contrasts, double confidence)
{
    // The density of S = sqrt(chi-square(df) / df), on the range where it is not negligible.
    // Few degrees of freedom spread S widely and need the finer grid.
    const int ns = df < 8 ? 480 : 160;
    const double nu = df;
    const double spread = 1.0 / std::sqrt(2.0 * nu);
    const double sLow = std::max(0.0, 1.0 - 9.0 * spread);
    const double sHigh = 1.0 + 14.0 * spread;
    const double hs = (sHigh - sLow) / ns;
    std::vector<double> s(static_cast<std::size_t>(ns) + 1), weight(static_cast<std::size_t>(ns) + 1);
    const double logConstant = std::log(2.0) + (nu / 2.0) * std::log(nu / 2.0) - std::lgamma(nu / 2.0);
    for (int i = 0; i <= ns; ++i) {
        const double at = sLow + i * hs;
        s[static_cast<std::size_t>(i)] = at;
        const double density = at <= 0.0 ? 0.0 : std::exp(logConstant + (nu - 1.0) * std::log(at) - nu * at * at / 2.0);
        weight[static_cast<std::size_t>(i)] = simpsonWeight(i, ns) * density * hs / 3.0;
    }
    // The coverage grows with c: regula falsi (Illinois) inside a bracket wide enough for every
    // cell of the table.
    double low = 1.0, high = 40.0;
    double fLow = coverage(low, contrasts, s, weight) - confidence;
    double fHigh = coverage(high, contrasts, s, weight) - confidence;
    double c = low;
    int side = 0;
    for (int step = 0; step < 100 && high - low > 1e-9; ++step) {
        c = (low * fHigh - high * fLow) / (fHigh - fLow);
        const double fc = coverage(c, contrasts, s, weight) - confidence;
        if (std::fabs(fc) < 1e-12)
            break;
        if ((fc < 0) == (fLow < 0)) {
            low = c;
            fLow = fc;
            if (side == -1)
                fHigh /= 2.0;
            side = -1;
        } else {
            high = c;
            fHigh = fc;
            if (side == 1)
                fLow /= 2.0;
            side = 1;
        }
    }
    return c;
}

std::string CriticalValueTableText()
{
    std::string text;
    for (double confidence : kCriticalTableConfidence)
        for (int df : kCriticalTableDf) {
            for (int contrasts : kCriticalTableContrasts) {
                char entry[16];
                std::snprintf(entry, sizeof entry, "%6.3f", EquicorrelatedTCriticalValue(df, contrasts, confidence));
                text += std::string(entry).substr(0, kCriticalTableFieldBytes);
            }
            text += "\r\n";
        }
    return text;
}

} // namespace orvan
