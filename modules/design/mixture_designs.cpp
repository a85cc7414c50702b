#include "modules/design/mixture_designs.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "modules/design/design_frame.h"
#include "modules/design/design_generators.h"
#include "modules/design/run_order.h"

namespace dumarel {
namespace {

using Blend = std::vector<double>;

// Points of the {q, m} lattice: proportions i/m summing to 1.
void latticePoints(int q, int m, int component, int remaining, Blend& blend, std::vector<Blend>& points)
{
    if (component == q - 1) {
        blend[static_cast<std::size_t>(component)] = static_cast<double>(remaining) / m;
        points.push_back(blend);
        return;
    }
    for (int value = remaining; value >= 0; --value) {
        blend[static_cast<std::size_t>(component)] = static_cast<double>(value) / m;
        latticePoints(q, m, component + 1, remaining - value, blend, points);
    }
}

// Blends of exactly `needed` more components at 1/j each, a component in before out.
void centroidPoints(int q, int j, int component, int needed, Blend& blend, std::vector<Blend>& points)
{
    if (needed == 0) {
        std::fill(blend.begin() + component, blend.end(), 0.0);
        points.push_back(blend);
        return;
    }
    if (component == q)
        return;
    blend[static_cast<std::size_t>(component)] = 1.0 / j;
    centroidPoints(q, j, component + 1, needed - 1, blend, points);
    blend[static_cast<std::size_t>(component)] = 0.0;
    centroidPoints(q, j, component + 1, needed, blend, points);
}

// The axial blends: component i at (q + 1) / 2q, every other at 1 / 2q.
void addAxialBlends(int q, std::vector<Blend>& points)
{
    for (int i = 0; i < q; ++i) {
        Blend blend(static_cast<std::size_t>(q), 1.0 / (2 * q));
        blend[static_cast<std::size_t>(i)] = (q + 1.0) / (2 * q);
        points.push_back(blend);
    }
}

// Point i goes to the row that position i of the seed's permutation names; no seed keeps the
// enumeration order.
int mixtureDesign(int q, const std::vector<Blend>& points, const DesignOutput& out, int seed)
{
    if (out.matrix && !out.runCount)
        return DesignNullArray;
    const int runs = static_cast<int>(points.size());
    if (const int status = CheckRoom(runs, out, q))
        return status;
    // The stride is checked, but a mixture design's rows lie q proportions apart whatever it is.
    const DesignOutput packed{out.matrix, out.runCount, q};
    return WriteDesign(
        q, runs, packed, nullptr, 0,
        [&](std::vector<int>& marks) {
            return OrderRuns(runs, 0, marks, seed, seed != 0 ? kCentersRandom : kCentersLast, 0, 0);
        },
        [&](int n, std::span<double> row) {
            const Blend& blend = points[static_cast<std::size_t>(n - 1)];
            std::copy(blend.begin(), blend.end(), row.begin());
        });
}

// A simplex design of 2 to mostComponents components and degree 1 to 4 from its blends.
int simplexDesign(int q, int mostComponents, int degree, const DesignOutput& out, int seed,
                  const std::function<std::vector<Blend>()>& blends)
{
    if (q < 2 || q > mostComponents)
        return DesignUnsupported;
    if (degree < 1 || degree > 4)
        return DesignBadMixtureDegree;
    return GuardedDesign([&] { return mixtureDesign(q, blends(), out, seed); });
}

} // namespace

std::int32_t CreateSimLattice(std::int32_t q, std::int32_t degree, double* matrix, std::uint32_t* runCount,
                              std::int32_t stride, std::int32_t seed, std::int32_t augment)
{
    return simplexDesign(q, 14, degree, {matrix, runCount, stride}, seed, [&] {
        // Degree 4 gives the lattice of degree 3.
        const int m = std::min(degree, 3);
        std::vector<Blend> points;
        Blend blend(static_cast<std::size_t>(q), 0.0);
        latticePoints(q, m, 0, m, blend, points);
        if (augment) {
            points.emplace_back(static_cast<std::size_t>(q), 1.0 / q);
            addAxialBlends(q, points);
        }
        return points;
    });
}

std::int32_t CreateSimCentroid(std::int32_t q, std::int32_t degree, double* matrix, std::uint32_t* runCount,
                               std::int32_t stride, std::int32_t seed, std::int32_t augment)
{
    return simplexDesign(q, 8, degree, {matrix, runCount, stride}, seed, [&] {
        std::vector<Blend> points;
        Blend blend(static_cast<std::size_t>(q), 0.0);
        for (int j = 1; j <= q; ++j)
            centroidPoints(q, j, 0, j, blend, points);
        if (augment)
            addAxialBlends(q, points);
        return points;
    });
}

std::int32_t ToActual(const double* pseudo, double* actual, std::int32_t rows, std::int32_t q, const double* lower,
                      double total)
{
    if (!(total > 0))
        return DesignBadMixtureTotal;
    if (!pseudo || !actual)
        return DesignNullArray;
    if (rows <= 0 || q <= 0)
        return DesignOk;
    if (!lower)
        return DesignNullArray;
    double lowerSum = 0;
    for (int j = 0; j < q; ++j)
        lowerSum += lower[j];
    const double free = total - lowerSum;
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(rows) * static_cast<std::size_t>(q); ++cell)
        actual[cell] = lower[cell % static_cast<std::size_t>(q)] + free * pseudo[cell];
    return DesignOk;
}

} // namespace dumarel
