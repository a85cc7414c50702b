/*
 * Builds the text for one pane by joining numbered resource sentences and working in column names,
 * a confidence level and lists found in the results. The switch on the case number picks the
 * sentences. Two correlation cases add the pairs of columns with small P-values, and the summary
 * case adds the columns with large shape statistics. The lists are read from the record, so the
 * panes must have stored their results there before the text is built.
 */
#include "commentary/multivariable_text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/multivariable_layout.h"

namespace notarin {
namespace {

namespace layout = records::multivariable;

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kIndent = "   ";

// Three blanks, the sentences joined by two blanks.
std::string sentences(std::initializer_list<int> ids)
{
    std::string text = kIndent;
    bool first = true;
    for (const int id : ids) {
        if (!first)
            text += "  ";
        text += LoadResString(id);
        first = false;
    }
    return text;
}

std::string nameOf(const records::CProcDoc& record, int column)
{
    // The index is not checked here; callers keep it below columnCount().
    return record.columnTable[static_cast<std::size_t>(column)].expression;
}

int columnCount(const records::CProcDoc& record)
{
    const int n = record.paneResults[layout::kResultColumnCount];
    // The clamp to 0 up to kMaxColumns bounds each loop over columns and each index computed from
    // a column number.
    return n < 0 ? 0 : std::min(n, layout::kMaxColumns);
}

// One line per pair of columns whose P-value is below 0.05, or the line that says none.
std::string significantPairs(const records::CProcDoc& record, int table)
{
    const int n = columnCount(record);
    const std::vector<double>* p = record.variableTable[static_cast<std::size_t>(table)].numbers();
    std::string lines;
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            // The P-values form an n by n matrix stored row by row, and only the part above the
            // diagonal is read, so a pair is listed once. With n = 3 the cells read are 1, 2 and
            // 5.
            const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + j;
            // A table without numbers, or one shorter than n times n, drops the pairs it cannot
            // supply instead of reading past its end.
            if (!p || at >= p->size())
                continue;
            const double value = (*p)[at];
            if (!records::isMissing(value) && value < 0.05)
                lines += kIndent + nameOf(record, i) + LoadResString(7648) + nameOf(record, j) + kLineEnd;
        }
    // The line for no pairs also appears when there are fewer than two columns or no usable
    // P-values.
    if (lines.empty())
        lines = kIndent + LoadResString(7647) + kLineEnd;
    return lines;
}

// The columns whose shape statistic (0 skewness, 1 kurtosis) lies beyond 2 in magnitude.
std::string shapeList(const records::CProcDoc& record, int which, bool& listed)
{
    std::string lines;
    for (int k = 0; k < columnCount(record); ++k) {
        // Each column has two neighbouring results, skewness then kurtosis: column 2 uses entries
        // 4 and 5.
        const double value = record.paneResultDoubles[static_cast<std::size_t>(2 * k + which)];
        if (!records::isMissing(value) && std::fabs(value) > 2.0) {
            lines += kIndent + nameOf(record, k) + kLineEnd;
            // The flag is set but not cleared here, so one flag can collect the outcome of both
            // calls.
            listed = true;
        }
    }
    if (lines.empty())
        lines = kIndent + LoadResString(7628) + kLineEnd;
    return lines;
}

std::string summaryStatistics(const records::CProcDoc& record)
{
    std::string text = sentences({7621, 7622, 7623, 7624}) + "  ";
    // The first column's two statistics decide which lists appear; a missing one leaves out its
    // whole list.
    const double skew = record.paneResultDoubles[0];
    const double kurt = record.paneResultDoubles[1];
    if (records::isMissing(skew) && records::isMissing(kurt))
        text += LoadResString(7625) + "  ";
    bool listed = false;
    if (!records::isMissing(skew))
        text += LoadResString(7626) + kLineEnd + shapeList(record, 0, listed);
    if (!records::isMissing(kurt))
        text += LoadResString(7627) + kLineEnd + shapeList(record, 1, listed);
    if (listed)
        text += LoadResString(7629);
    return text + kLineEnd + kLineEnd;
}

std::string withName(int id, const std::string& name)
{
    std::string text = LoadResString(id);
    // Only the first placeholder is replaced, and a sentence without one comes back unchanged.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace

std::string BuildMultipleVariableText(const records::CProcDoc& record, int caseNumber)
{
    const std::string end = std::string(kLineEnd) + kLineEnd;
    // With no columns the name stays empty, so column 0 is not read.
    const std::string v0 = columnCount(record) > 0 ? nameOf(record, 0) : std::string();
    switch (caseNumber) {
    case 1: {
        std::string text = sentences({7601, 7602, 7603, 7604}) + end + sentences({7605, 7606, 7607}) + end;
        // Goals come as heading and text under consecutive ids: 7608 with 7609, up to 7618 with
        // 7619.
        for (int goal = 7608; goal <= 7618; goal += 2)
            text += LoadResString(goal) + kLineEnd + LoadResString(goal + 1) + end;
        return text;
    }
    case 2:
        return summaryStatistics(record);
    case 3: {
        const double level = record.optionValue(layout::kValueConfidence);
        return kIndent + LoadResString(7631) + FormatNumber(level, 16) + LoadResString(7632) + "  " +
               LoadResString(7633) + "  " + LoadResString(7634) + end;
    }
    case 4:
        return sentences({7641, 7642, 7643, 7644, 7645, 7646}) + kLineEnd +
               significantPairs(record, layout::kTablePearsonP) + end;
    case 5:
        return sentences({7636, 7637, 7638, 7639, 7643, 7644, 7645, 7646}) + kLineEnd +
               significantPairs(record, layout::kTableSpearmanP) + end;
    case 6:
        return sentences({7651, 7652, 7643}) + end;
    case 7:
        return sentences({7653, 7654, 7655, 7643}) + end;
    case 8:
        // Sentences that need the name cannot pass through sentences(), so they are joined by hand
        // with the same two blanks.
        return sentences({7656, 7657}) + "  " + withName(7658, v0) + "  " + withName(7659, v0) + "  " +
               LoadResString(7660) + end;
    case 9:
        return sentences({7661, 7662, 7663}) + "  " + withName(7664, v0) + "  " + LoadResString(7665) + "  " +
               LoadResString(7666) + end;
    case 10:
        return sentences({7671, 7672, 7673}) + "  " + withName(7674, v0) + "  " + LoadResString(7675) + "  " +
               LoadResString(7676) + "  " + LoadResString(7677) + end;
    case 11:
        return sentences({7678, 7679}) + end;
    default:
        return std::string();
    }
}

} // namespace notarin
