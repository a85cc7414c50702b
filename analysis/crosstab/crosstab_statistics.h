#pragma once

// The tests of independence and the association measures of a two-way table of counts, each a
// plain function of the table: the cells row-major, the row and column level counts and N.
// A value that cannot be formed (a zero denominator, too few rows) is -32768.0.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace orvan {

struct CountTable {
    int total = 0;
    int rows = 0;
    int columns = 0;
    std::span<const int> cells; // row-major
    std::span<const int> rowCounts;
    std::span<const int> columnCounts;

    double cell(int i, int j) const { return cells[static_cast<std::size_t>(i * columns + j)]; }
};

struct ChiSquareTest {
    double statistic = 0.0;
    int df = 0;
    double pValue = 0.0;
    bool smallExpected = false; // some expected count below 5
};
ORVAN_EXPORT ChiSquareTest PearsonChiSquare(const CountTable& table);

struct CorrectedChiSquare {
    double statistic = 0.0;
    double pValue = 1.0;
};
// Yates' continuity correction of a 2 by 2 table; 0 when |ad - bc| <= N/2.
ORVAN_EXPORT CorrectedChiSquare YatesChiSquare(const CountTable& table);

// One tail of the hypergeometric distribution of a 2 by 2 table (counts row-major, rearranged
// in place so that the observed table lies in its lower tail). Mode 0 sums the tail from the
// observed table outward and writes the observed table's probability; mode 1 sums the tables
// of the other side whose probability does not exceed the observed one (to a relative 1e-7,
// so that a mirror table equal up to rounding counts).
ORVAN_EXPORT double FisherExactTail(std::array<double, 4>& counts, double n, double& observedProbability, int mode);

struct FisherTest {
    double oneTailed = 0.0;
    double twoTailed = 0.0;
};
ORVAN_EXPORT FisherTest FisherExactTest(const CountTable& table);

// Symmetric, rows dependent, columns dependent.
struct ThreeWay {
    double symmetric = 0.0;
    double rowsDependent = 0.0;
    double columnsDependent = 0.0;
};
ORVAN_EXPORT ThreeWay GoodmanKruskalLambda(const CountTable& table);
ORVAN_EXPORT ThreeWay UncertaintyCoefficients(const CountTable& table);

// Pairs of observations ordered alike (concordant) and oppositely (discordant) by row and
// column level.
ORVAN_EXPORT double CountConcordantPairs(const CountTable& table);
ORVAN_EXPORT double CountDiscordantPairs(const CountTable& table);

struct SomersResult {
    ThreeWay d;
    double concordant = 0.0;
    double discordant = 0.0;
};
ORVAN_EXPORT SomersResult SomersD(const CountTable& table);

// The score of each level: the value its label shows for a numeric variable, its position
// 1, 2, ... otherwise. Labels are packed, `width` characters each.
ORVAN_EXPORT std::vector<double> LevelScores(std::string_view labels, int width, int levels, bool numeric);

ORVAN_EXPORT double RowScoreSumOfSquares(const CountTable& table, std::span<const double> rowScores);
ORVAN_EXPORT double ColumnScoreSumOfSquares(const CountTable& table, std::span<const double> columnScores);

struct EtaResult {
    double rowsDependent = 0.0;
    double columnsDependent = 0.0;
};
ORVAN_EXPORT EtaResult EtaCoefficients(const CountTable& table, std::span<const double> rowScores,
                                       std::span<const double> columnScores);

struct PearsonResult {
    double r = 0.0;
    double pValue = 0.0; // two-sided; missing with fewer than 3 rows or |R| = 1
    double df = 0.0;     // missing likewise
};
ORVAN_EXPORT PearsonResult PearsonRFromTable(const CountTable& table, std::span<const double> rowScores,
                                             std::span<const double> columnScores);

struct TauBResult {
    double tau = 0.0;
    double pValue = 0.0; // two-sided normal approximation; missing for N <= 10
};
ORVAN_EXPORT TauBResult KendallTauB(const CountTable& table, double concordant, double discordant);

// Every measure of the association statistics pane.
struct AssociationStatistics {
    ThreeWay lambda;
    ThreeWay uncertainty;
    ThreeWay somers;
    EtaResult eta;
    double contingency = 0.0;
    double cramersV = 0.0;
    double gamma = 0.0;
    PearsonResult pearson;
    TauBResult tauB;
    double tauC = 0.0;
};
ORVAN_EXPORT AssociationStatistics ComputeAssociationStatistics(const CountTable& table,
                                                                std::span<const double> rowScores,
                                                                std::span<const double> columnScores);

} // namespace orvan
