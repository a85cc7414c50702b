/*
 * Lays out the rows of the analyses' shared tables. Each constructor turns a shape into the
 * columns of a TextTable, and each row method passes its values as cells in the order of those
 * columns. Position alone ties a value to its width and format, so a column moved in a constructor
 * must be moved in the row methods too. Rows without the later values pass fewer cells. The row
 * methods are const and return the text, so one row does not affect the next.
 */
#include "kit/pane_tables.h"

#include <array>

namespace orvan::tables {
namespace {

std::string text(std::string_view piece)
{
    return std::string(piece);
}

} // namespace

AnovaTable::AnovaTable(const AnovaShape& shape, const NumericProfile* profile)
    : table_(
          std::array<TableColumn, 6>{
              TableColumn{shape.source, CellFormat::Text}, TableColumn{shape.sumOfSquares, CellFormat::Number},
              TableColumn{shape.df, CellFormat::Integer}, TableColumn{shape.meanSquare, CellFormat::Number},
              TableColumn{shape.fRatio, CellFormat::Fixed, 2}, TableColumn{shape.pValue, CellFormat::Fixed, 4}},
          profile)
{
}

std::string AnovaTable::tested(std::string_view source, double sumOfSquares, int df, double meanSquare, double f,
                               double p, std::string_view marker) const
{
    // The marker and the P-value share the sixth cell, so a marker adds no column; by default it
    // is empty.
    return table_.row({text(source), sumOfSquares, df, meanSquare, f, TableCell::labelled(text(marker), p, 1)});
}

std::string AnovaTable::untested(std::string_view source, double sumOfSquares, int df, double meanSquare) const
{
    // Four cells for six columns: the F-ratio and P-value are left out rather than passed as
    // missing.
    return table_.row({text(source), sumOfSquares, df, meanSquare});
}

std::string AnovaTable::total(std::string_view source, double sumOfSquares, int df) const
{
    return table_.row({text(source), sumOfSquares, df});
}

CoefficientShape CoefficientTestsShape(int label, int width)
{
    return {label,
            {{width, CellFormat::Number},
             {width, CellFormat::Number},
             {width, CellFormat::Number},
             {width, CellFormat::Fixed, 4}}};
}

CoefficientShape CoefficientLimitsShape(int label, int width, int vifWidth)
{
    // Parentheses, for four equal columns: estimate, standard error, lower and upper limit.
    CoefficientShape shape{label, std::vector<TableColumn>(4, TableColumn{width, CellFormat::Number})};
    // The default width of 0 leaves four value columns; a width of 10 adds a fifth, which the
    // caller fills with a fifth value in each row.
    if (vifWidth > 0)
        shape.values.push_back({vifWidth, CellFormat::Number});
    return shape;
}

namespace {

std::vector<TableColumn> labelled(int label, const std::vector<TableColumn>& values)
{
    // The name's column goes first, so values[0] of the shape becomes column 1, matching the cells
    // that CoefficientTable::row builds.
    std::vector<TableColumn> columns{{label, CellFormat::Text}};
    columns.insert(columns.end(), values.begin(), values.end());
    return columns;
}

} // namespace

CoefficientTable::CoefficientTable(const CoefficientShape& shape, const NumericProfile* profile)
    : table_(labelled(shape.label, shape.values), profile)
{
}

std::string CoefficientTable::row(std::string_view name, std::initializer_list<double> values) const
{
    std::vector<TableCell> cells{text(name)};
    for (double value : values)
        cells.emplace_back(value);
    return table_.row(cells);
}

LimitsTable::LimitsTable(const LimitsShape& shape, const NumericProfile* profile)
    : table_(std::array<TableColumn, 6>{TableColumn{shape.label, CellFormat::Text}, shape.count, shape.mean,
                                        shape.standardError, shape.lower, shape.upper},
             profile)
{
}

std::string LimitsTable::row(std::string_view level, int count, double mean, double standardError, double lower,
                             double upper) const
{
    return table_.row({text(level), count, mean, standardError, lower, upper});
}

std::string LimitsTable::row(std::string_view level, int count, double mean, double standardError) const
{
    return table_.row({text(level), count, mean, standardError});
}

// The gap and the limit form one column, 3 + 18 = 21 wide by default. The gap is also kept by
// itself, because contrast() writes it as blanks in front of the limit.
ComparisonTable::ComparisonTable(const ComparisonShape& shape, const NumericProfile* profile)
    : groups_(std::array<TableColumn, 4>{TableColumn{shape.level, CellFormat::Text},
                                         TableColumn{shape.count, CellFormat::IntegerLeft},
                                         TableColumn{shape.mean, CellFormat::NumberLeft},
                                         TableColumn{0, CellFormat::Text}}, // the marks, as wide as they are
              profile),
      contrasts_(std::array<TableColumn, 4>{TableColumn{shape.pair, CellFormat::Text},
                                            TableColumn{shape.star, CellFormat::Text},
                                            TableColumn{shape.difference, CellFormat::NumberLeft},
                                            TableColumn{shape.limitGap + shape.limit, CellFormat::NumberLeft}},
                 profile),
      limitGap_(shape.limitGap)
{
}

std::string ComparisonTable::group(std::string_view level, int count, double mean, const RangeTest& test,
                                   std::size_t place) const
{
    std::string marks;
    // One character per homogeneous group, a blank where the mean is not in it, so that the marks
    // of successive rows line up: flags 1, 0, 1 give "X X". The index is unchecked, so place must
    // lie within every column of the test.
    for (const std::vector<char>& column : test.columns)
        marks += column[place] ? 'X' : ' ';
    return groups_.row({text(level), count, mean, marks});
}

std::string ComparisonTable::contrast(std::string_view pair, bool differs, double difference) const
{
    // Both texts are two characters long, so the star's column is filled alike whether or not the
    // pair differs.
    return contrasts_.row({text(pair), differs ? " *" : "  ", difference});
}

std::string ComparisonTable::contrast(std::string_view pair, bool differs, double difference, double limit) const
{
    // The blanks are the label of the limit's cell and keep the left-aligned number off the
    // difference. The gap must not be negative, since it is cast to an unsigned length.
    return contrasts_.row({text(pair), differs ? " *" : "  ", difference,
                           TableCell::labelled(std::string(static_cast<std::size_t>(limitGap_), ' '), limit, 1)});
}

} // namespace orvan::tables
