#include "kit/least_squares.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "records/missing_value.h"

namespace orvan {
namespace {

using Index = std::size_t;
using Real = LeastSquaresReal;

Real squaredLength(const Real* values, Index count)
{
    Real sum = 0.0;
    for (Index i = 0; i < count; ++i)
        sum += values[i] * values[i];
    return sum;
}

// A Householder reflection of a column whose element on the diagonal is `head` and whose length
// from there down is `length` (not 0): the diagonal's new value, 2 / v'v, and the vector's head.
struct Reflection {
    Real alpha = 0.0L;
    Real beta = 0.0L;  // 2 / v'v
    Real vHead = 0.0L; // head - alpha: the vector's element on the diagonal
};

Reflection reflectionOf(Real head, Real length)
{
    Reflection h;
    h.alpha = head > 0.0L ? -length : length;
    h.beta = 1.0L / (length * (length + std::fabs(head)));
    h.vHead = head - h.alpha;
    return h;
}

// Runs step.template operator()<Width>(l) over the columns first .. end - 1 in groups of four
// and a last group of the one to three left, l the group's first column.
template <class Step>
void inGroupsOfFour(Index first, Index end, Step&& step)
{
    Index l = first;
    for (; l + 4 <= end; l += 4)
        step.template operator()<4>(l);
    switch (end - l) {
    case 3: step.template operator()<3>(l); break;
    case 2: step.template operator()<2>(l); break;
    case 1: step.template operator()<1>(l); break;
    default: break;
    }
}

// Reflects the Width columns from first (rows apart) by v = column[j..rows), beta = 2 / v'v.
// The loops over the columns are unrolled whole so that the sums and the columns' addresses stay
// in registers: left as loops, they are read from and written to memory for every row. With
// Squares set it returns the sum of squares of the first of the columns from row j + 1 on as it
// is written, in the order of squaredLength: the length the next step starts from.
template <int Width, bool Squares = false>
Real reflectLater(const Real* column, Real* first, Index rows, Index j, Real beta)
{
    std::array<Real*, Width> t;
    std::array<Real, Width> d;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        t[w] = first + static_cast<Index>(w) * rows;
        d[w] = 0.0L;
    }
    for (Index i = j; i < rows; ++i) {
        const Real v = column[i];
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w)
            d[w] += v * t[w][i];
    }
    std::array<Real, Width> tau;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w)
        tau[w] = beta * d[w];
    Index i = j;
    Real squares = 0.0L;
    if constexpr (Squares) {
        if (i < rows) {
            const Real v = column[i];
#pragma GCC unroll 4
            for (int w = 0; w < Width; ++w)
                t[w][i] -= tau[w] * v;
            ++i;
        }
    }
    for (; i < rows; ++i) {
        const Real v = column[i];
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w)
            t[w][i] -= tau[w] * v;
        if constexpr (Squares)
            squares += t[0][i] * t[0][i];
    }
    return squares;
}

// The sum of squares of the column a step of the reflections starts from, from its diagonal on,
// where it is known: the last step's returns that of the column after the steps.
struct StepSquares {
    Real value = 0.0L;
    bool known = false;
};

// Householder reflections of the first `steps` columns of a rows x columns matrix (column by
// column), each applied to every later column. Returns the first column whose remaining part
// is within the tolerance of nothing, relative to its length in `norms`, or -1; with tolerance
// 0 every step is taken. Each step's length is summed as the step before writes its column (the
// same sum in the same order as a pass of its own); `squares`, where given, holds the first
// step's and receives the one after the last.
int reflectColumns(Real* a, Index rows, Index columns, Index steps, const std::vector<Real>& norms, double tolerance,
                   StepSquares* squares = nullptr, Index firstStep = 0)
{
    StepSquares next = squares != nullptr ? *squares : StepSquares{};
    if (squares != nullptr)
        *squares = StepSquares{};
    for (Index j = firstStep; j < steps; ++j) {
        Real* column = a + j * rows;
        const Real length = std::sqrt(next.known ? next.value : squaredLength(column + j, rows - j));
        next.known = false;
        if (tolerance > 0.0 && length <= tolerance * norms[j])
            return static_cast<int>(j);
        if (length == 0.0)
            continue;
        const Reflection h = reflectionOf(column[j], length);
        column[j] = h.vHead; // the column below the diagonal now holds v
        // Up to four later columns at a time, in one pass over v: each column's sum and update
        // are the same operations in the same order as one column at a time, so the results do
        // not change by a bit, but the sums run side by side. The first group also sums the
        // next step's length.
        inGroupsOfFour(j + 1, columns, [&]<int Width>(Index l) {
            if (l == j + 1) {
                next.value = reflectLater<Width, true>(column, a + l * rows, rows, j, h.beta);
                next.known = true;
            } else {
                reflectLater<Width>(column, a + l * rows, rows, j, h.beta);
            }
        });
        // Below the diagonal the column keeps v: nothing reads a reflected column below its
        // diagonal again.
        column[j] = h.alpha;
    }
    if (squares != nullptr)
        *squares = next;
    return -1;
}

// The first step's reflectLater over columns of doubles, each at its own address (`sources`),
// written into the Width columns from `first` (rows apart): v is the first column with its head
// moved to vHead. Each value is the double's own, so the sums and updates are those of the same
// columns stored in extended precision first. Returns the first column's sum of squares from row
// 1 on, as reflectLater<Width, true> does.
template <int Width>
Real reflectFirstLater(Real vHead, const double* v, const double* const* sources, Real* first, Index rows, Real beta)
{
    std::array<const double*, Width> s;
    std::array<Real*, Width> t;
    std::array<Real, Width> d;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        s[w] = sources[w];
        t[w] = first + static_cast<Index>(w) * rows;
        d[w] = 0.0L;
        d[w] += vHead * static_cast<Real>(s[w][0]);
    }
    for (Index i = 1; i < rows; ++i) {
        const Real x = v[i];
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w)
            d[w] += x * static_cast<Real>(s[w][i]);
    }
    std::array<Real, Width> tau;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        tau[w] = beta * d[w];
        t[w][0] = static_cast<Real>(s[w][0]) - tau[w] * vHead;
    }
    Real squares = 0.0L;
    for (Index i = 1; i < rows; ++i) {
        const Real x = v[i];
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w)
            t[w][i] = static_cast<Real>(s[w][i]) - tau[w] * x;
        squares += t[0][i] * t[0][i];
    }
    return squares;
}

// The reduction of a block of rows into the triangle works on the stack of the two, step for
// step, with the triangle's zeros below its diagonal left out: a reflection's vector is the
// triangle's diagonal element over the block's column, and a later column its element in the
// reflection's row of the triangle over its block column.
//
// Each reading and writing of an extended-precision value costs more than the arithmetic on it,
// so the passes over the block do what they can together: a later column is updated by one
// reflection and summed with the next one's vector in one pass, and the column lengths are added
// in the pass that sums with the first vector. Every sum and update is the same operations in the
// same order as one pass each, so the triangle does not change by a bit.

// One reflection: from the diagonal element `head` of its column and the column's squares (the
// head's square first, then the block's in row order). `none` when the column is nothing there
// and the step is left out.
struct BlockReflection : Reflection {
    bool none = true;
};

BlockReflection blockReflection(Real head, Real squares)
{
    BlockReflection h;
    const Real length = std::sqrt(squares);
    if (length == 0.0)
        return h;
    static_cast<Reflection&>(h) = reflectionOf(head, length);
    h.none = false;
    return h;
}

Real blockSquares(Real head, const Real* v, Index count)
{
    Real squares = 0.0L;
    squares += head * head;
    for (Index i = 0; i < count; ++i)
        squares += v[i] * v[i];
    return squares;
}

// The loops over the Width columns below are unrolled whole so that the sums, factors and
// columns' addresses stay in registers: left as loops, they are read from and written to memory
// for every row. `top` is the later columns' elements in the reflection's row (columns `order`
// apart), `below` their block columns (`count` apart).

// The sums of Width later columns with a reflection's vector.
template <int Width>
void blockDots(Real vHead, const Real* v, Index count, const Real* top, Index order, const Real* below, Real* dots)
{
    std::array<const Real*, Width> t;
    std::array<Real, Width> d;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        t[w] = below + static_cast<Index>(w) * count;
        d[w] = 0.0L;
        d[w] += vHead * top[static_cast<Index>(w) * order];
    }
    for (Index i = 0; i < count; ++i) {
        const Real x = v[i];
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w)
            d[w] += x * t[w][i];
    }
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w)
        dots[w] = d[w];
}

// The same sums together with the columns' squares added to their lengths so far.
template <int Width>
void blockDotsAndLengths(Real vHead, const Real* v, Index count, const Real* top, Index order, const Real* below,
                         Real* dots, Real* lengths)
{
    std::array<const Real*, Width> t;
    std::array<Real, Width> d;
    std::array<Real, Width> s;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        t[w] = below + static_cast<Index>(w) * count;
        d[w] = 0.0L;
        d[w] += vHead * top[static_cast<Index>(w) * order];
        s[w] = lengths[w];
    }
    for (Index i = 0; i < count; ++i) {
        const Real x = v[i];
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w) {
            const Real value = t[w][i];
            s[w] += value * value;
            d[w] += x * value;
        }
    }
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        dots[w] = d[w];
        lengths[w] = s[w];
    }
}

// The squares of Width block columns added to their lengths so far.
template <int Width> void blockLengths(Index count, const Real* below, Real* lengths)
{
    std::array<const Real*, Width> t;
    std::array<Real, Width> s;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        t[w] = below + static_cast<Index>(w) * count;
        s[w] = lengths[w];
    }
    for (Index i = 0; i < count; ++i) {
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w)
            s[w] += t[w][i] * t[w][i];
    }
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w)
        lengths[w] = s[w];
}

// Width later columns' block parts less tau times the reflection's vector v.
template <int Width> void blockUpdates(const Real* v, Index count, const Real* tau, Real* below)
{
    std::array<Real*, Width> t;
    std::array<Real, Width> f;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        t[w] = below + static_cast<Index>(w) * count;
        f[w] = tau[w];
    }
    for (Index i = 0; i < count; ++i) {
        const Real x = v[i];
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w)
            t[w][i] -= f[w] * x;
    }
}

// blockUpdates and, in the same pass, the updated columns' sums with the next reflection's
// vector (nextHead over the block column whose row i `nextAt(i)` gives, `top` the columns'
// elements in its row); `vAt(i)` gives row i of the reflection's vector.
template <int Width, class V, class Next>
void blockUpdatesAndDots(const V& vAt, Index count, const Real* tau, Real nextHead, const Next& nextAt, const Real* top,
                         Index order, Real* below, Real* dots)
{
    std::array<Real*, Width> t;
    std::array<Real, Width> f;
    std::array<Real, Width> d;
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w) {
        t[w] = below + static_cast<Index>(w) * count;
        f[w] = tau[w];
        d[w] = 0.0L;
        d[w] += nextHead * top[static_cast<Index>(w) * order];
    }
    for (Index i = 0; i < count; ++i) {
        const Real x = vAt(i);
        const Real y = nextAt(i);
#pragma GCC unroll 4
        for (int w = 0; w < Width; ++w) {
            const Real value = t[w][i] - f[w] * x;
            t[w][i] = value;
            d[w] += y * value;
        }
    }
#pragma GCC unroll 4
    for (int w = 0; w < Width; ++w)
        dots[w] = d[w];
}

// A value as two doubles whose sum, each read back in extended precision and added, is the
// value: whether it is, to the bit (a zero keeps its sign as the sum of two zeros of it).
inline bool splitExactly(Real value, double& high, double& low)
{
    high = static_cast<double>(value);
    low = high == 0.0 ? high : static_cast<double>(value - static_cast<Real>(high));
    return static_cast<Real>(high) + static_cast<Real>(low) == value;
}

inline Real joined(const double* high, const double* low, Index i)
{
    return static_cast<Real>(high[i]) + static_cast<Real>(low[i]);
}

// step<Width>(l) over columns first .. last - 1, Width at a time and the rest fewer: past two
// columns the sums and factors of a pass that updates and sums no longer fit in the registers.
template <int Width, class Step> void byGroups(Index first, Index last, const Step& step)
{
    Index l = first;
    for (; l + Width <= last; l += Width)
        step.template operator()<Width>(l);
    if constexpr (Width > 1)
        if (l < last)
            byGroups<Width - 1>(l, last, step);
}

// Reduces a block of `count` rows (column by column, response last) into the upper triangle
// (order x order, column by column), one reflection for each term, and adds the block's squares
// to the column lengths' squares so far. The block is left holding the reflections' vectors, and
// the triangle's last element the length of the residuals so far.
//
// The pass that updates later columns and sums them with the next vector reads both vectors,
// the reflection's and the next one's, for every two columns: where their values split into
// pairs of doubles exactly (splitExactly), it reads the pairs, which costs less. Each vector is
// split as it is made; a column has two columns after it or more to be worth it.
void reduceBlock(std::vector<Real>& triangle, Index order, Real* block, Index count, std::vector<Real>& lengths)
{
    const Index steps = order - 1;
    const auto top = [&](Index column) { return triangle.data() + column * order; };
    const auto rows = [&](Index column) { return block + column * count; };
    thread_local std::vector<Real> dots;
    thread_local std::vector<Real> tau;
    thread_local std::vector<double> split;
    dots.resize(order);
    tau.resize(order);
    split.resize(4 * count);
    // The split of column c is in slot c % 2 when splitColumn[c % 2] is c.
    constexpr Index kNoColumn = static_cast<Index>(-1);
    std::array<Index, 2> splitColumn{kNoColumn, kNoColumn};
    const auto high = [&](Index column) { return split.data() + (column % 2) * 2 * count; };
    const auto low = [&](Index column) { return high(column) + count; };
    const auto worthSplitting = [&](Index column) { return column + 3 <= order; };

    // The first column's squares, to its length and as its step takes them; then the other
    // columns' squares to their lengths, in the pass that sums them with the first vector.
    Real squares = 0.0L;
    {
        const Real* v = rows(0);
        Real length = lengths[0];
        squares += top(0)[0] * top(0)[0];
        for (Index i = 0; i < count; ++i) {
            length += v[i] * v[i];
            squares += v[i] * v[i];
        }
        lengths[0] = length;
        if (worthSplitting(0)) {
            bool exact = true;
            for (Index i = 0; i < count; ++i)
                exact = splitExactly(v[i], high(0)[i], low(0)[i]) && exact;
            splitColumn[0] = exact ? 0 : kNoColumn;
        }
    }
    bool squaresKnown = true;
    bool dotsKnown = false;
    if (const BlockReflection h = steps > 0 ? blockReflection(top(0)[0], squares) : BlockReflection{}; h.none) {
        byGroups<4>(1, order, [&]<int Width>(Index l) { blockLengths<Width>(count, rows(l), lengths.data() + l); });
    } else {
        byGroups<2>(1, order, [&]<int Width>(Index l) {
            blockDotsAndLengths<Width>(h.vHead, rows(0), count, top(l), order, rows(l), dots.data() + l,
                                       lengths.data() + l);
        });
        dotsKnown = true;
    }

    for (Index j = 0; j < steps; ++j) {
        const Real* v = rows(j);
        if (!squaresKnown)
            squares = blockSquares(top(j)[j], v, count);
        const BlockReflection h = blockReflection(top(j)[j], squares);
        if (h.none) {
            squaresKnown = dotsKnown = false;
            continue;
        }
        if (!dotsKnown)
            byGroups<4>(j + 1, order, [&]<int Width>(Index l) {
                blockDots<Width>(h.vHead, v, count, top(l) + j, order, rows(l), dots.data() + l);
            });
        for (Index l = j + 1; l < order; ++l) {
            tau[l] = h.beta * dots[l];
            top(l)[j] -= tau[l] * h.vHead;
        }
        // The next column first, its squares added as it is updated (the reflection changes
        // only row j of the triangle): they give the next reflection, whose sums with the
        // columns after it are added as those are updated.
        const Index next = j + 1;
        Real* nextRows = rows(next);
        const Real factor = tau[next];
        squares = 0.0L;
        squares += top(next)[next] * top(next)[next];
        if (worthSplitting(next)) {
            double* nextHigh = high(next);
            double* nextLow = low(next);
            bool exact = true;
            for (Index i = 0; i < count; ++i) {
                const Real value = nextRows[i] - factor * v[i];
                nextRows[i] = value;
                squares += value * value;
                exact = splitExactly(value, nextHigh[i], nextLow[i]) && exact;
            }
            splitColumn[next % 2] = exact ? next : kNoColumn;
        } else {
            for (Index i = 0; i < count; ++i) {
                const Real value = nextRows[i] - factor * v[i];
                nextRows[i] = value;
                squares += value * value;
            }
        }
        squaresKnown = true;
        const BlockReflection g = next < steps ? blockReflection(top(next)[next], squares) : BlockReflection{};
        dotsKnown = !g.none;
        if (g.none) {
            byGroups<4>(next + 1, order,
                        [&]<int Width>(Index l) { blockUpdates<Width>(v, count, tau.data() + l, rows(l)); });
        } else if (splitColumn[j % 2] == j && splitColumn[next % 2] == next) {
            const double* vHigh = high(j);
            const double* vLow = low(j);
            const double* nextHigh = high(next);
            const double* nextLow = low(next);
            byGroups<2>(next + 1, order, [&]<int Width>(Index l) {
                blockUpdatesAndDots<Width>([&](Index i) { return joined(vHigh, vLow, i); }, count, tau.data() + l,
                                           g.vHead, [&](Index i) { return joined(nextHigh, nextLow, i); },
                                           top(l) + next, order, rows(l), dots.data() + l);
            });
        } else {
            byGroups<2>(next + 1, order, [&]<int Width>(Index l) {
                blockUpdatesAndDots<Width>([&](Index i) { return v[i]; }, count, tau.data() + l, g.vHead,
                                           [&](Index i) { return nextRows[i]; }, top(l) + next, order, rows(l),
                                           dots.data() + l);
            });
        }
        top(j)[j] = h.alpha;
    }
    // The response's squares are known when the last step ran, or when there was none.
    if (!squaresKnown)
        squares = blockSquares(top(steps)[steps], rows(steps), count);
    top(steps)[steps] = std::sqrt(squares);
}

// The factor of a reflected matrix whose first `terms` columns are triangular.
// `residual`, where known, is the response's sum of squares below the triangle.
LeastSquaresFactor triangleOf(const Real* a, Index rows, int terms, std::vector<Real> norms,
                              StepSquares residual = {})
{
    LeastSquaresFactor factor;
    factor.terms = terms;
    factor.norms = std::move(norms);
    const Index order = static_cast<Index>(terms) + 1;
    factor.r.assign(order * order, 0.0L);
    for (Index j = 0; j < order; ++j)
        for (Index i = 0; i <= j && i < static_cast<Index>(terms) && i < rows; ++i)
            factor.r[i * order + j] = a[j * rows + i];
    const Index t = static_cast<Index>(terms);
    if (t >= rows)
        factor.r[t * order + t] = 0.0L;
    else
        factor.r[t * order + t] =
            std::sqrt(residual.known ? residual.value : squaredLength(a + t * rows + t, rows - t));
    return factor;
}

// Each column's sum of squares in the order of squaredLength, two columns side by side.
std::vector<Real> columnSquares(const Real* a, Index rows, Index columns)
{
    std::vector<Real> squares(columns);
    Index j = 0;
    for (; j + 2 <= columns; j += 2) {
        const Real* c0 = a + j * rows;
        const Real* c1 = c0 + rows;
        Real s0 = 0.0L, s1 = 0.0L;
        for (Index i = 0; i < rows; ++i) {
            s0 += c0[i] * c0[i];
            s1 += c1[i] * c1[i];
        }
        squares[j] = s0;
        squares[j + 1] = s1;
    }
    for (; j < columns; ++j)
        squares[j] = squaredLength(a + j * rows, rows);
    return squares;
}

// The columns of the factor's triangle, in the order given, followed by the response.
std::vector<Real> triangleColumns(const LeastSquaresFactor& factor, std::span<const int> order)
{
    const Index rows = static_cast<Index>(factor.terms) + 1;
    std::vector<Real> a;
    a.reserve(rows * (order.size() + 1));
    const auto copy = [&](int column) {
        for (Index i = 0; i < rows; ++i)
            a.push_back(i <= static_cast<Index>(column) ? factor.at(static_cast<int>(i), column) : 0.0L);
    };
    for (int term : order)
        copy(term);
    copy(factor.terms);
    return a;
}

std::vector<Real> chosenNorms(const LeastSquaresFactor& factor, std::span<const int> order)
{
    std::vector<Real> norms;
    norms.reserve(order.size() + 1);
    for (int term : order)
        norms.push_back(factor.norms[static_cast<Index>(term)]);
    norms.push_back(factor.norms[static_cast<Index>(factor.terms)]);
    return norms;
}

// R^-1 of the leading `terms` x `terms` triangle, row-major.
std::vector<Real> invertTriangle(const LeastSquaresFactor& factor, int terms)
{
    const Index t = static_cast<Index>(terms);
    std::vector<Real> inverse(t * t, 0.0L);
    for (Index j = t; j-- > 0;) {
        const Real d = factor.at(static_cast<int>(j), static_cast<int>(j));
        inverse[j * t + j] = 1.0L / d;
        for (Index i = j; i-- > 0;) {
            Real sum = 0.0L;
            for (Index l = i + 1; l <= j; ++l)
                sum += factor.at(static_cast<int>(i), static_cast<int>(l)) * inverse[l * t + j];
            inverse[i * t + j] = -sum / factor.at(static_cast<int>(i), static_cast<int>(i));
        }
    }
    return inverse;
}

} // namespace

LeastSquaresFactor FactorLeastSquares(std::vector<Real> a, std::size_t rows, int terms, double tolerance,
                                      bool aboutFirst)
{
    const Index width = static_cast<Index>(terms) + 1;
    a.resize(rows * width);
    if (!aboutFirst || terms < 2 || rows < 2 || !(tolerance > 0.0))
        return FactorLeastSquaresInPlace(a, rows, terms, tolerance);
    std::vector<Real> norms = columnSquares(a.data(), rows, width);
    StepSquares next{norms[0], true};
    for (Real& norm : norms)
        norm = std::sqrt(norm);
    const Index steps = std::min(static_cast<Index>(terms), rows);
    int collinear = reflectColumns(a.data(), rows, width, 1, norms, tolerance, &next);
    if (collinear < 0) {
        // Below the constant's row each later column is its part about the constant.
        const Real floor = static_cast<Real>(kRawCollinearityTolerance / tolerance);
        for (Index l = 1; l < static_cast<Index>(terms); ++l)
            norms[l] = std::max(std::sqrt(squaredLength(a.data() + l * rows + 1, rows - 1)), floor * norms[l]);
        collinear = reflectColumns(a.data(), rows, width, steps, norms, tolerance, &next, 1);
    }
    // After every step the next column is the response.
    LeastSquaresFactor factor =
        triangleOf(a.data(), rows, terms, std::move(norms), steps == static_cast<Index>(terms) ? next : StepSquares{});
    factor.collinearTerm = collinear;
    return factor;
}

LeastSquaresFactor FactorLeastSquaresInPlace(std::span<Real> a, std::size_t rows, int terms, double tolerance,
                                             std::span<const Real> squares)
{
    const Index width = static_cast<Index>(terms) + 1;
    std::vector<Real> norms = squares.size() == width ? std::vector<Real>(squares.begin(), squares.end())
                                                       : columnSquares(a.data(), rows, width);
    // The first column's length from the top is the first step's.
    StepSquares first{width > 0 ? norms[0] : 0.0L, width > 0};
    for (Real& norm : norms)
        norm = std::sqrt(norm);
    const Index steps = std::min(static_cast<Index>(terms), rows);
    const int collinear = reflectColumns(a.data(), rows, width, steps, norms, tolerance, &first);
    // After every step the next column is the response.
    LeastSquaresFactor factor =
        triangleOf(a.data(), rows, terms, std::move(norms), steps == static_cast<Index>(terms) ? first : StepSquares{});
    factor.collinearTerm = collinear;
    return factor;
}

LeastSquaresFactor FactorLeastSquaresOfDoubles(std::span<const double* const> columns, std::size_t rows,
                                              std::span<Real> storage, double tolerance)
{
    const Index width = columns.size();
    const int terms = static_cast<int>(width) - 1;
    Real* a = storage.data();
    // Each column's sum of squares in the order of squaredLength, two columns side by side.
    std::vector<Real> squares(width, 0.0L);
    Index k = 0;
    for (; k + 2 <= width; k += 2) {
        const double* c0 = columns[k];
        const double* c1 = columns[k + 1];
        Real s0 = 0.0L, s1 = 0.0L;
        for (Index i = 0; i < rows; ++i) {
            const Real x0 = c0[i], x1 = c1[i];
            s0 += x0 * x0;
            s1 += x1 * x1;
        }
        squares[k] = s0;
        squares[k + 1] = s1;
    }
    for (; k < width; ++k) {
        Real s = 0.0L;
        for (Index i = 0; i < rows; ++i) {
            const Real x = columns[k][i];
            s += x * x;
        }
        squares[k] = s;
    }
    std::vector<Real> norms(width);
    for (Index j = 0; j < width; ++j)
        norms[j] = std::sqrt(squares[j]);
    const Index steps = std::min(static_cast<Index>(std::max(terms, 0)), rows);
    const Real length = width > 0 ? norms[0] : 0.0L;
    // Without a first reflection to take (no step, a first column of zeros or one that is
    // collinear by itself) the columns are stored as they are and factored in place.
    if (steps == 0 || length == 0.0L || (tolerance > 0.0 && length <= tolerance * norms[0])) {
        for (Index j = 0; j < width; ++j)
            std::copy_n(columns[j], rows, a + j * rows);
        return FactorLeastSquaresInPlace(storage, rows, terms, tolerance, squares);
    }
    // The first step as reflectColumns takes it, reading the doubles; the first column itself is
    // not stored, only its diagonal element.
    const Reflection h = reflectionOf(columns[0][0], length);
    StepSquares next;
    inGroupsOfFour(1, width, [&]<int Width>(Index l) {
        const Real sum = reflectFirstLater<Width>(h.vHead, columns[0], columns.data() + l, a + l * rows, rows, h.beta);
        if (l == 1)
            next = StepSquares{sum, true};
    });
    a[0] = h.alpha;
    const int collinear = reflectColumns(a, rows, width, steps, norms, tolerance, &next, 1);
    // After every step the next column is the response.
    LeastSquaresFactor factor =
        triangleOf(a, rows, terms, std::move(norms), steps == static_cast<Index>(terms) ? next : StepSquares{});
    factor.collinearTerm = collinear;
    return factor;
}

LeastSquaresFactor FactorLeastSquaresByRows(
    std::size_t rows, int terms,
    const std::function<void(std::size_t first, std::size_t count, std::span<Real> block)>& fill)
{
    const Index order = static_cast<Index>(terms) + 1;
    // Fewer rows than columns: nothing to gain, and the factoring stops at the last row.
    if (rows < order) {
        std::vector<Real> a(rows * order);
        if (rows > 0)
            fill(0, rows, a);
        return FactorLeastSquares(std::move(a), rows, terms, 0.0);
    }
    constexpr Index kBlockRows = kLeastSquaresBlockRows;
    // The triangle so far, column by column; each block of rows is reduced into it. Its last
    // row carries the length of the residuals so far in its last column.
    std::vector<Real> triangle(order * order, 0.0L);
    std::vector<Real> block(kBlockRows * order);
    // The column lengths add the squares row after row, as over the whole column.
    std::vector<Real> squares(order, 0.0L);
    for (Index first = 0; first < rows; first += kBlockRows) {
        const Index count = std::min(kBlockRows, rows - first);
        fill(first, count, std::span<Real>(block.data(), count * order));
        reduceBlock(triangle, order, block.data(), count, squares);
    }
    std::vector<Real> norms(order);
    for (Index j = 0; j < order; ++j)
        norms[j] = std::sqrt(squares[j]);
    LeastSquaresFactor factor;
    factor.terms = terms;
    factor.norms = std::move(norms);
    factor.r.assign(order * order, 0.0L);
    for (Index i = 0; i < order; ++i)
        for (Index j = i; j < order; ++j)
            factor.r[i * order + j] = triangle[j * order + i];
    return factor;
}

LeastSquaresFactor RefactorTerms(const LeastSquaresFactor& factor, std::span<const int> chosen, double tolerance)
{
    const Index rows = static_cast<Index>(factor.terms) + 1;
    std::vector<Real> a = triangleColumns(factor, chosen);
    std::vector<Real> norms = chosenNorms(factor, chosen);
    const int collinear = reflectColumns(a.data(), rows, chosen.size() + 1, chosen.size(), norms, tolerance);
    LeastSquaresFactor subset = triangleOf(a.data(), rows, static_cast<int>(chosen.size()), std::move(norms));
    subset.collinearTerm = collinear < 0 ? -1 : chosen[static_cast<Index>(collinear)];
    return subset;
}

LeastSquaresSolution SolveLeastSquares(const LeastSquaresFactor& factor)
{
    const int terms = factor.terms;
    const Index t = static_cast<Index>(terms);
    LeastSquaresSolution solution;
    solution.inverse.assign(t * t, 0.0);
    const std::vector<Real> rInverse = invertTriangle(factor, terms);
    solution.coefficients.assign(t, 0.0);
    solution.sequential.assign(t, 0.0);
    for (Index i = 0; i < t; ++i) {
        const Real effect = factor.at(static_cast<int>(i), terms);
        solution.sequential[i] = static_cast<double>(effect * effect);
        Real b = 0.0L;
        for (Index l = i; l < t; ++l)
            b += rInverse[i * t + l] * factor.at(static_cast<int>(l), terms);
        solution.coefficients[i] = static_cast<double>(b);
    }
    for (Index i = 0; i < t; ++i)
        for (Index j = i; j < t; ++j) {
            Real sum = 0.0L;
            for (Index l = j; l < t; ++l)
                sum += rInverse[i * t + l] * rInverse[j * t + l];
            solution.inverse[i * t + j] = static_cast<double>(sum);
            solution.inverse[j * t + i] = static_cast<double>(sum);
        }
    solution.residualSumOfSquares = factor.residualSumOfSquares();
    return solution;
}

UncentredSolution SolveUncentred(const LeastSquaresFactor& factor, std::span<const Real> termMeans, bool constant)
{
    const Index t = static_cast<Index>(factor.terms);
    const std::vector<Real> rInverse = invertTriangle(factor, factor.terms);
    std::vector<Real> exact(t, 0.0L);
    for (Index i = 0; i < t; ++i)
        for (Index l = i; l < t; ++l)
            exact[i] += rInverse[i * t + l] * factor.at(static_cast<int>(l), static_cast<int>(t));
    if (constant)
        for (Index i = 1; i < t; ++i)
            exact[0] -= exact[i] * termMeans[i];
    UncentredSolution solution;
    solution.coefficients.resize(t);
    for (Index i = 0; i < t; ++i)
        solution.coefficients[i] = static_cast<double>(exact[i]);
    if (!constant) {
        solution.inverse = SolveLeastSquares(factor).inverse;
        return solution;
    }

    // G = R^-T M^-T: its columns give the inverse as G'G, without the cancellation of adding
    // the quadratic form of the means to the inverse term by term.
    std::vector<std::vector<Real>> g(t, std::vector<Real>(t, 0.0L));
    for (Index j = 0; j < t; ++j) {
        std::vector<Real> u(t, 0.0L);
        if (j == 0) {
            u[0] = 1.0L;
            for (Index i = 1; i < t; ++i)
                u[i] = -termMeans[i];
        } else {
            u[j] = 1.0L;
        }
        for (Index i = 0; i < t; ++i) {
            Real value = u[i];
            for (Index l = 0; l < i; ++l)
                value -= factor.at(static_cast<int>(l), static_cast<int>(i)) * g[j][l];
            g[j][i] = value / factor.at(static_cast<int>(i), static_cast<int>(i));
        }
    }
    solution.inverse.assign(t * t, 0.0);
    for (Index i = 0; i < t; ++i)
        for (Index j = i; j < t; ++j) {
            Real sum = 0.0L;
            for (Index l = 0; l < t; ++l)
                sum += g[i][l] * g[j][l];
            solution.inverse[i * t + j] = static_cast<double>(sum);
            solution.inverse[j * t + i] = static_cast<double>(sum);
        }
    return solution;
}

double QuadraticFormOfInverse(const LeastSquaresFactor& factor, std::span<const Real> row)
{
    // Solves R'z = u; the form is z'z. Callers ask once a row, so z keeps its space.
    const Index t = static_cast<Index>(factor.terms);
    thread_local std::vector<Real> z;
    z.assign(t, 0.0L);
    Real sum = 0.0L;
    for (Index i = 0; i < t; ++i) {
        Real value = row[i];
        for (Index l = 0; l < i; ++l)
            value -= factor.at(static_cast<int>(l), static_cast<int>(i)) * z[l];
        z[i] = value / factor.at(static_cast<int>(i), static_cast<int>(i));
        sum += z[i] * z[i];
    }
    return static_cast<double>(sum);
}

void QuadraticFormsOfInverse(const LeastSquaresFactor& factor, std::span<const Real> rows, std::span<double> forms)
{
    // Each row's solution of R'z = u takes the steps of QuadraticFormOfInverse in its order; four
    // rows take each step together, so that their sums run side by side in registers.
    const Index t = static_cast<Index>(factor.terms);
    std::vector<Real> z(4 * t);
    Index first = 0;
    for (; first + 4 <= forms.size(); first += 4) {
        const Real* u = rows.data() + first * t;
        Real* z0 = z.data();
        Real* z1 = z0 + t;
        Real* z2 = z1 + t;
        Real* z3 = z2 + t;
        Real s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
        for (Index i = 0; i < t; ++i) {
            Real v0 = u[i], v1 = u[t + i], v2 = u[2 * t + i], v3 = u[3 * t + i];
            for (Index l = 0; l < i; ++l) {
                const Real r = factor.at(static_cast<int>(l), static_cast<int>(i));
                v0 -= r * z0[l];
                v1 -= r * z1[l];
                v2 -= r * z2[l];
                v3 -= r * z3[l];
            }
            const Real d = factor.at(static_cast<int>(i), static_cast<int>(i));
            z0[i] = v0 / d;
            z1[i] = v1 / d;
            z2[i] = v2 / d;
            z3[i] = v3 / d;
            s0 += z0[i] * z0[i];
            s1 += z1[i] * z1[i];
            s2 += z2[i] * z2[i];
            s3 += z3[i] * z3[i];
        }
        forms[first] = static_cast<double>(s0);
        forms[first + 1] = static_cast<double>(s1);
        forms[first + 2] = static_cast<double>(s2);
        forms[first + 3] = static_cast<double>(s3);
    }
    for (; first < forms.size(); ++first)
        forms[first] = QuadraticFormOfInverse(factor, rows.subspan(first * t, t));
}

namespace {

// The triangle's elements above its diagonal, each as the sum of two doubles, and whether that
// sum gives every element back to the bit (the sign of a zero included): an extended-precision
// value read from memory costs more than the two doubles read and added.
struct SplitTriangle {
    std::vector<double> high;
    std::vector<double> low;
    bool exact = true;
};

SplitTriangle splitAboveDiagonal(const LeastSquaresFactor& factor)
{
    const Index order = static_cast<Index>(factor.terms) + 1;
    SplitTriangle split;
    split.high.assign(order * order, 0.0);
    split.low.assign(order * order, 0.0);
    for (Index i = 0; i < order; ++i)
        for (Index j = i + 1; j < order; ++j) {
            const Index at = i * order + j;
            const Real value = factor.r[at];
            const double high = static_cast<double>(value);
            const double low = static_cast<double>(value - static_cast<Real>(high));
            const Real back = static_cast<Real>(high) + static_cast<Real>(low);
            split.exact = split.exact && back == value && std::signbit(back) == std::signbit(value);
            split.high[at] = high;
            split.low[at] = low;
        }
    return split;
}

// The quadratic forms of the rows listed, two rows and two terms side by side; `above(at)` is the
// triangle's element r[at] above its diagonal.
template <class Above>
void pairedQuadraticForms(const LeastSquaresFactor& factor, std::span<const double* const> columns,
                          std::span<const Real> centres, std::span<const std::size_t> rows, const Above& above,
                          std::vector<double>& forms)
{
    const Index t = static_cast<Index>(factor.terms);
    const Index order = t + 1;
    const Real* triangle = factor.r.data();
    const auto value = [&](Index a, Index row) {
        return columns[a] ? static_cast<Real>(columns[a][row]) - centres[a] : 1.0L;
    };
    std::vector<Real> z(2 * t);
    Real* z0 = z.data();
    Real* z1 = z0 + t;
    // A first term that is 1 in every row (the constant) has the same solution in every row, and
    // so has its share of every later term's sum, r[0][i] z[0]: both are worked out once, and each
    // row's sums go on from the second term.
    const Index first = t > 0 && columns[0] == nullptr ? 1 : 0;
    std::vector<Real> shares(t, 0.0L);
    Real firstSquares = 0.0L;
    if (first == 1) {
        const Real w = 1.0L / triangle[0];
        z0[0] = w;
        z1[0] = w;
        firstSquares += w * w;
        for (Index i = 1; i < t; ++i)
            shares[i] = above(i) * w;
    }
    for (Index k = 0; k + 2 <= rows.size(); k += 2) {
        const Index r0 = rows[k];
        const Index r1 = rows[k + 1];
        Real s0 = firstSquares, s1 = firstSquares;
        Index i = first;
        for (; i + 2 <= t; i += 2) {
            // Terms i and i + 1: both take z[0 .. i) in order, then i + 1 takes z[i] too.
            Real a0 = value(i, r0), a1 = value(i, r1);
            Real b0 = value(i + 1, r0), b1 = value(i + 1, r1);
            if (first == 1) {
                a0 -= shares[i];
                a1 -= shares[i];
                b0 -= shares[i + 1];
                b1 -= shares[i + 1];
            }
            Index at = first * order + i;
            for (Index l = first; l < i; ++l, at += order) {
                const Real ra = above(at);
                const Real rb = above(at + 1);
                const Real y0 = z0[l];
                const Real y1 = z1[l];
                a0 -= ra * y0;
                b0 -= rb * y0;
                a1 -= ra * y1;
                b1 -= rb * y1;
            }
            const Real d = triangle[i * order + i];
            const Real w0 = a0 / d, w1 = a1 / d;
            z0[i] = w0;
            z1[i] = w1;
            s0 += w0 * w0;
            s1 += w1 * w1;
            const Real ri = triangle[i * order + i + 1];
            b0 -= ri * w0;
            b1 -= ri * w1;
            const Real e = triangle[(i + 1) * order + i + 1];
            const Real x0 = b0 / e, x1 = b1 / e;
            z0[i + 1] = x0;
            z1[i + 1] = x1;
            s0 += x0 * x0;
            s1 += x1 * x1;
        }
        for (; i < t; ++i) {
            Real a0 = value(i, r0), a1 = value(i, r1);
            if (first == 1) {
                a0 -= shares[i];
                a1 -= shares[i];
            }
            Index at = first * order + i;
            for (Index l = first; l < i; ++l, at += order) {
                const Real ra = above(at);
                a0 -= ra * z0[l];
                a1 -= ra * z1[l];
            }
            const Real d = triangle[i * order + i];
            const Real w0 = a0 / d, w1 = a1 / d;
            z0[i] = w0;
            z1[i] = w1;
            s0 += w0 * w0;
            s1 += w1 * w1;
        }
        forms[k] = static_cast<double>(s0);
        forms[k + 1] = static_cast<double>(s1);
    }
    if (rows.size() % 2 != 0) {
        std::vector<Real> u(t);
        for (Index a = 0; a < t; ++a)
            u[a] = value(a, rows.back());
        forms.back() = QuadraticFormOfInverse(factor, u);
    }
}

} // namespace

std::vector<double> QuadraticFormsOfColumns(const LeastSquaresFactor& factor, std::span<const double* const> columns,
                                            std::span<const Real> centres, std::span<const std::size_t> rows)
{
    // Each row's solution of R'z = u takes the steps of QuadraticFormOfInverse in its order.
    // Reading and writing an extended-precision value costs more than the arithmetic on it, so
    // the values u are made as they are needed rather than stored, two rows and two terms are
    // solved side by side (each element of z and of the triangle read serves two sums), and the
    // triangle is read as pairs of doubles where they give it to the bit.
    std::vector<double> forms(rows.size());
    const SplitTriangle split = splitAboveDiagonal(factor);
    if (split.exact) {
        const double* high = split.high.data();
        const double* low = split.low.data();
        pairedQuadraticForms(
            factor, columns, centres, rows,
            [&](Index at) { return static_cast<Real>(high[at]) + static_cast<Real>(low[at]); }, forms);
    } else {
        const Real* triangle = factor.r.data();
        pairedQuadraticForms(
            factor, columns, centres, rows, [&](Index at) { return triangle[at]; }, forms);
    }
    return forms;
}

std::vector<Real> InverseTriangle(const LeastSquaresFactor& factor)
{
    return invertTriangle(factor, factor.terms);
}

TermChanges TermChangesOfSubset(const LeastSquaresFactor& factor, std::span<const int> inSubset, int alwaysIn,
                                double tolerance)
{
    std::vector<int> order;
    for (int term = 0; term < factor.terms; ++term)
        if (term < alwaysIn || inSubset[static_cast<Index>(term)] != 0)
            order.push_back(term);
    const Index chosen = order.size();
    for (int term = alwaysIn; term < factor.terms; ++term)
        if (inSubset[static_cast<Index>(term)] == 0)
            order.push_back(term);

    const Index rows = static_cast<Index>(factor.terms) + 1;
    std::vector<Real> a = triangleColumns(factor, order);
    const std::vector<Real> norms = chosenNorms(factor, order);
    TermChanges result;
    result.change.assign(static_cast<Index>(factor.terms), 0.0);
    const int collinear = reflectColumns(a.data(), rows, order.size() + 1, chosen, norms, tolerance);
    if (collinear >= 0) {
        result.collinearTerm = order[static_cast<Index>(collinear)];
        return result;
    }
    const Real* response = a.data() + order.size() * rows;
    const Real rss = squaredLength(response + chosen, rows - chosen);
    result.residualSumOfSquares = static_cast<double>(rss);

    // Terms outside: the part of the term the subset leaves, projected on the residuals.
    for (Index k = chosen; k < order.size(); ++k) {
        const Real* column = a.data() + k * rows;
        const Real length = squaredLength(column + chosen, rows - chosen);
        if (std::sqrt(length) <= tolerance * norms[k] || length == 0.0L)
            continue;
        Real dot = 0.0L;
        for (Index i = chosen; i < rows; ++i)
            dot += column[i] * response[i];
        result.change[static_cast<Index>(order[k])] = static_cast<double>(dot * dot / length);
    }

    // Terms inside: b_j^2 over the diagonal element of the inverse.
    LeastSquaresFactor subset = triangleOf(a.data(), rows, static_cast<int>(chosen), {});
    // triangleOf reads the response from column `chosen`: move it there.
    const Index order1 = chosen + 1;
    for (Index i = 0; i < chosen; ++i)
        subset.r[i * order1 + chosen] = response[i];
    subset.r[chosen * order1 + chosen] = std::sqrt(rss);
    const LeastSquaresSolution solution = SolveLeastSquares(subset);
    for (Index k = static_cast<Index>(alwaysIn); k < chosen; ++k) {
        const double b = solution.coefficients[k];
        const double d = solution.inverse[k * chosen + k];
        result.change[static_cast<Index>(order[k])] = d > 0.0 ? b * b / d : 0.0;
    }
    return result;
}

PredictionErrors PredictionStandardErrors(double leverage, double weight, double meanSquareError)
{
    if (records::isMissing(leverage) || !(weight > 0.0))
        return {records::kMissing, records::kMissing};
    // A term that rounding left just below 0 is 0.
    return {std::sqrt(std::max((1.0 + leverage) / weight * meanSquareError, 0.0)),
            std::sqrt(std::max(leverage / weight * meanSquareError, 0.0))};
}

} // namespace orvan
