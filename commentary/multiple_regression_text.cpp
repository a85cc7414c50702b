/*
 * Composes the text for one pane of a multiple regression. BuildMultipleRegressionText makes a
 * Builder for the call; its constructor copies the fit's results out of the record, and build runs
 * one routine that appends to the shared string text_. The small appenders return the Builder, so
 * a routine reads as a chain in the order of the output, and end closes the text. Options, counts
 * and test values are read from the record through short accessors, and the wording follows from
 * comparing them with fixed limits.
 */
#include "commentary/multiple_regression_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "commentary/library_state.h"
#include "commentary/paragraph.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/multiple_regression_layout.h"
#include "resources/HOLTRIM/holtrim_ids.h"

namespace notarin {
namespace {

namespace layout = records::multipleregression;
namespace ids = resource_ids::holtrim;
using records::isMissing;

constexpr const char* kBreak = "\r\n";
constexpr const char* kGap = "  ";

// The P-value as the paragraph writes it: four decimals, no blanks around it.
std::string fixedFour(double value)
{
    // The width of 16 only pads, and the padding is trimmed again: 0.03217 becomes "0.0322". The
    // full stop is then replaced by the decimal character from the settings, as snprintf does not
    // know of it.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%16.4f", value);
    std::string text = TrimBlanks(buffer);
    for (char& c : text)
        if (c == '.')
            c = libraryState().decimal;
    return text;
}

class Builder {
public:
    explicit Builder(const records::CProcDoc& record)
        : record_(record), y_(record.variableTable[layout::kEntryDependent].expression)
    {
        // Copied out of the raw byte area, which must hold at least sizeof results_ bytes.
        std::memcpy(&results_, record.resultsArea.data(), sizeof results_);
    }

    // The text starts with three blanks as the indent of the first line. An item without a routine
    // returns an empty string, not those blanks.
    std::string build(int item)
    {
        text_ = "   ";
        switch (item) {
        case 1:
            summary();
            break;
        case 2:
            sentence(7481).gap().sentence(7482).end();
            break;
        case 3:
            intervals();
            break;
        case 4:
            correlations();
            break;
        case 5:
            reports();
            break;
        case 6:
            unusualResiduals();
            break;
        case 7:
            influentialPoints();
            break;
        case 8:
            componentEffects();
            break;
        case 9:
            sentence(7432, {y_}).gap().sentence(7433).end();
            break;
        case 10:
            residualsAgainstX();
            break;
        case 11:
            residualsAgainstPredicted();
            break;
        case 12:
            residualsByRow();
            break;
        case 13:
            fittedModelPlot();
            break;
        default:
            return {};
        }
        return text_;
    }

private:
    int word(int w) const { return record_.optionBlock1[static_cast<std::size_t>(w)]; }
    int count(int c) const { return record_.paneResults[static_cast<std::size_t>(c)]; }
    double value(int v) const { return record_.paneResultDoubles[static_cast<std::size_t>(v)]; }
    double level() const { return record_.optionValue(layout::kValueConfidence); }
    bool constant() const { return word(layout::kWordConstant) != 0; }
    // Set by each fit; a file's word kept within the coefficients the results hold.
    int columns() const { return std::clamp(word(layout::kWordColumnCount), 0, layout::kMaxColumns); }
    // Returns a reference, so the empty name for a number outside the table has to be a static
    // object; a temporary would be gone before the caller read it.
    const std::string& column(int j) const
    {
        static const std::string kNone;
        return j >= 0 && static_cast<std::size_t>(j) < record_.columnTable.size()
                   ? record_.columnTable[static_cast<std::size_t>(j)].expression
                   : kNone;
    }
    // The column a plot's word names, as the plot draws it.
    int plotted(int w) const { return layout::plottedColumn(word(w), record_.columnCount); }
    // The degrees of freedom are stored as a double; adding one half before the cast rounds them,
    // so 11.9999 counts as 12.
    int residualDf() const { return static_cast<int>(results_.residualDf + 0.5); }

    Builder& sentence(int id)
    {
        text_ += LoadResString(id);
        return *this;
    }
    // The arguments are put into the loaded sentence before it is appended, so text already in
    // text_ is not scanned for placeholders.
    Builder& sentence(int id, const std::vector<platform::MessageArg>& args)
    {
        text_ += platform::formatMessage(LoadResString(id), args);
        return *this;
    }
    Builder& number(double v)
    {
        text_ += FormatNumber(v, kNumberLimit);
        return *this;
    }
    Builder& literal(const std::string& piece)
    {
        text_ += piece;
        return *this;
    }
    Builder& gap() { return literal(kGap); }
    Builder& lineBreak() { return literal(kBreak); }
    // Two breaks end the last line and leave a blank one after it.
    void end() { literal(kBreak).literal(kBreak); }

    // Y = b0 + b1*X1 ...: the constant when there is one, then every column with a coefficient.
    std::string equation() const
    {
        std::string eq = y_ + " = ";
        bool written = false;
        if (constant()) {
            eq += FormatNumber(results_.coefficients[0], kNumberLimit);
            written = true;
        }
        // The constant, when there is one, takes coefficient 0 and moves the others up by one:
        // column 0 then uses coefficient 1.
        const int c = constant() ? 1 : 0;
        for (int j = 0; j < columns(); ++j) {
            // A column left out of the model still has its place among the coefficients, so the
            // index below follows j and not the number of terms written.
            if (count(layout::kResultFirstInModel + j) == 0)
                continue;
            const double b = results_.coefficients[static_cast<std::size_t>(j + c)];
            // After the first term the sign becomes the operator and the size is written without
            // it, so -0.3 reads " - 0.3" and not " + -0.3". A first term keeps its own sign.
            if (written)
                eq += (b < 0.0 ? " - " : " + ") + FormatNumber(std::fabs(b), kNumberLimit);
            else
                eq += FormatNumber(b, kNumberLimit);
            eq += "*" + column(j);
            written = true;
        }
        return eq;
    }

    void summary()
    {
        sentence(7451, {y_, columns()}).gap().sentence(7452).lineBreak().lineBreak();
        literal(equation()).lineBreak().lineBreak();
        const double modelP = value(layout::kTestModelP);
        // A missing P-value leaves out the whole verdict with its line breaks. It has to be tested
        // first, since the comparisons would otherwise place it in one of the bands.
        if (!isMissing(modelP)) {
            // The bands include their lower limit: 0.05 gives 7454, while 0.03 gives 7455.
            sentence(modelP >= 0.10 ? 7453 : modelP >= 0.05 ? 7454 : modelP >= 0.01 ? 7455 : 7456);
            lineBreak().lineBreak();
        }
        literal(kGap).literal("   ").sentence(7457).number(value(layout::kTestRSquared)).sentence(7458, {y_});
        gap().sentence(7459).number(value(layout::kTestAdjustedRSquared)).literal("%.  ");
        // A model without a constant gets two extra notes right after the R-squared figures.
        if (!constant())
            sentence(ids::kNoConstantNote1).gap().sentence(ids::kNoConstantNote2).gap();
        const double se = value(layout::kTestStandardError);
        if (!isMissing(se))
            sentence(7460).number(se).literal(".").gap().sentence(7461).gap();
        sentence(7462).number(results_.meanAbsoluteError).sentence(7463).gap().sentence(7464).gap();
        // Below 1.4 the statistic gets the two sentences 7465 and 7466. A missing value takes the
        // other branch, together with values of 1.4 and more.
        const double dw = results_.durbinWatson;
        if (!isMissing(dw) && dw < 1.4)
            sentence(7465).gap().sentence(7466);
        else
            sentence(7467);
        gap().lineBreak().lineBreak();

        const double largestP = value(layout::kTestLargestP);
        // Without columns or without a largest P-value there is no term to discuss, so the text
        // ends here with one more line break.
        if (columns() == 0 || isMissing(largestP)) {
            lineBreak();
            return;
        }
        // The stored column number goes through column(), so one outside the table gives an empty
        // name.
        const std::string& name = column(count(layout::kResultLargestPColumn));
        literal("   ").sentence(7468).literal(fixedFour(largestP)).sentence(7469, {name}).gap();
        // The same limits as for the model's P-value, here applied to the weakest term. The two
        // upper bands name that term; the two lower ones share 7475, which does not.
        if (largestP >= 0.10)
            sentence(7470).gap().sentence(7471, {name}).gap();
        else if (largestP >= 0.05)
            sentence(7472).gap().sentence(7473, {name}).gap();
        else if (largestP >= 0.01)
            sentence(7474).gap().sentence(7475).gap();
        else
            sentence(7476).gap().sentence(7475).gap();
        end();
    }

    void intervals()
    {
        // With no residual degrees of freedom a different sentence stands in for the one that
        // quotes the confidence level.
        if (residualDf() == 0)
            sentence(7483);
        else
            sentence(7484).number(level()).sentence(7485).gap().sentence(7486);
        end();
    }

    void correlations()
    {
        sentence(7487).gap().sentence(7488).gap();
        const int pairs = count(layout::kResultCorrelatedPairs);
        if (pairs == 0)
            sentence(7489);
        else if (pairs == 1)
            sentence(7490);
        else
            sentence(7491, {pairs});
        // The sentence chosen above is still open: 7492 may extend it when the model has a
        // constant, and the full stop comes after either form.
        if (constant())
            sentence(7492);
        literal(".");
        end();
    }

    void reports()
    {
        sentence(7501, {y_}).gap().sentence(7502).lineBreak();
        // Counts only the columns that are switched on, so the list has no gaps: with columns 0, 2
        // and 5 chosen, the lines are numbered (1), (2) and (3).
        int shown = 0;
        for (int k = 0; k < layout::kReportColumns; ++k) {
            if (word(layout::kWordFirstReportColumn + k) == 0)
                continue;
            literal(platform::formatMessage("   (%d) ", {++shown}));
            switch (k) {
            case 0:
                sentence(7503, {y_});
                break;
            case 1:
                sentence(7504, {y_});
                break;
            case 2:
                sentence(7505);
                break;
            case 3:
                sentence(7506);
                break;
            case 4:
                sentence(7507);
                break;
            case 5:
                // The confidence level opens these last entries, ahead of their sentence.
                number(level()).sentence(7508);
                break;
            default:
                number(level()).sentence(7509);
                break;
            }
            lineBreak();
        }
        sentence(7510).gap().sentence(7511).gap().sentence(7512).gap().sentence(7513);
        end();
    }

    void unusualResiduals()
    {
        // The wording depends on both counts together. With c2 = 5, a c3 of 0 gives 7406, 1 gives
        // 7407, 2 gives 7408 with both numbers, and 5 gives 7409, which needs only one number
        // because the counts agree.
        const int c2 = count(layout::kResultStudentized2);
        const int c3 = count(layout::kResultStudentized3);
        sentence(7401).gap().sentence(7402, {y_}).gap();
        if (c2 == 0)
            sentence(7403);
        else if (c2 == 1)
            c3 == 0 ? sentence(7404) : c3 == 1 ? sentence(7405) : sentence(7409, {c2});
        else if (c3 == 0)
            sentence(7406, {c2});
        else if (c3 == 1)
            sentence(7407, {c2});
        else if (c3 == c2)
            sentence(7409, {c2});
        else
            sentence(7408, {c2, c3});
        gap();
        // The follow-up sentence appears only when the second count is not zero.
        if (c3 != 0)
            sentence(7410);
        end();
    }

    void influentialPoints()
    {
        // Chosen in the same way as in unusualResiduals: 6 and 2 give 7419 with both numbers, 2
        // and 2 give 7420 with one. The test for 1 comes before the test for equality, so the
        // equality branch sees counts of 2 or more.
        const int l3 = count(layout::kResultLeverage3);
        const int l5 = count(layout::kResultLeverage5);
        sentence(7446).gap().sentence(7412).gap().sentence(7447).gap();
        sentence(7413).number(value(layout::kTestAverageLeverage)).literal(".").gap();
        if (l3 == 0)
            sentence(7414);
        else if (l3 == 1)
            l5 == 0 ? sentence(7415) : l5 == 1 ? sentence(7416) : sentence(7420, {l3});
        else if (l5 == 0)
            sentence(7417, {l3});
        else if (l5 == 1)
            sentence(7418, {l3});
        else if (l5 == l3)
            sentence(7420, {l3});
        else
            sentence(7419, {l3, l5});
        gap();
        if (l5 != 0)
            sentence(7421).gap();
        // This count is independent of the leverage counts, so its sentence is written whatever
        // they were.
        const int dfits = count(layout::kResultDfits);
        if (dfits == 0)
            sentence(7448);
        else if (dfits == 1)
            sentence(7449);
        else
            sentence(7450, {dfits});
        end();
    }

    void componentEffects()
    {
        const int v = plotted(layout::kWordComponentColumn);
        const std::string& x = column(v);
        // Shifted by one when the model has a constant, as in equation(). An index beyond the
        // array gives the missing value instead of a read outside it.
        const auto at = static_cast<std::size_t>(v + (constant() ? 1 : 0));
        const double b = at < results_.coefficients.size() ? results_.coefficients[at] : records::kMissing;
        const double m = value(layout::kTestCentring);
        sentence(7514, {y_, x}).gap().sentence(7515).lineBreak().lineBreak();
        // Subtracting a negative centre is written as an addition: a centre of -2.5 gives
        // "(X+2.5)", one of 4 gives "(X-4)". The size is therefore appended without its sign.
        literal("   " + y_ + " = ").number(b).literal("*(" + x + (m < 0.0 ? "+" : "-"));
        number(std::fabs(m)).literal(")").lineBreak().lineBreak();
        sentence(7516, {y_, x}).gap().sentence(7517).gap().sentence(7518);
        end();
    }

    // Studentized residuals need the option, more than one residual degree of freedom and a
    // residual sum of squares.
    bool studentized(int w) const { return word(w) == 1 && residualDf() > 1 && results_.residualSumOfSquares > 0.0; }

    void residualsAgainstX()
    {
        const std::string& x = column(plotted(layout::kWordResidualColumn));
        // One flag governs both the opening sentence and the extra 7438, so the text cannot mix
        // the two kinds of residual.
        const bool stud = studentized(layout::kWordResidualType10);
        sentence(stud ? 7435 : 7436, {x}).gap().sentence(7437).gap();
        if (stud)
            sentence(7438);
        end();
    }

    void residualsAgainstPredicted()
    {
        sentence(studentized(layout::kWordResidualType11) ? 7439 : 7440, {y_}).gap().sentence(7441).gap();
        sentence(7442);
        end();
    }

    void residualsByRow()
    {
        sentence(studentized(layout::kWordResidualType12) ? 7443 : 7444).gap().sentence(7445);
        end();
    }

    void fittedModelPlot()
    {
        // Each axis code has its own opening sentence, and only code 0 needs the name of a column.
        // Another code writes no opening.
        const int axis = word(layout::kWordFittedPlotAxis);
        if (axis == 0)
            sentence(7519, {y_, column(plotted(layout::kWordFittedPlotColumn))});
        else if (axis == 1)
            sentence(7520, {y_, y_});
        else if (axis == 2)
            sentence(7521, {y_});
        gap();
        // Codes 3 and 4 repeat the wording of 1 and 2 and add 7525: code 3 writes the level with
        // 7523 and then 7525, while code 2 writes the level with 7524 alone. Zero or less writes
        // only 7526.
        const int limits = word(layout::kWordFittedPlotLimits);
        if (limits <= 0) {
            sentence(7526);
        } else {
            sentence(7522);
            if (limits == 1 || limits == 3)
                number(level()).sentence(7523);
            else if (limits == 2 || limits == 4)
                number(level()).sentence(7524);
            if (limits > 2)
                gap().sentence(7525, {y_});
        }
        end();
    }

    const records::CProcDoc& record_;
    layout::Results results_;
    // Refers to the name inside the record, so a Builder must not be kept after the record is
    // gone.
    const std::string& y_;
    std::string text_;
};

} // namespace

// The range is tested before the Builder is made, so an unknown item costs no copy of the results.
// It must be widened together with the switch in build when an item is added.
std::string BuildMultipleRegressionText(const records::CProcDoc& record, int item)
{
    if (item < 1 || item > 13)
        return {};
    return Builder(record).build(item);
}

} // namespace notarin
