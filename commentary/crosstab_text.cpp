/*
 * Composes the paragraph for one pane of a two-way table analysis, picked by case number. Each
 * call makes a Builder, whose constructor takes the total, the table's size and the two variable
 * names from the record; build then runs one branch, which appends numbered sentences to the
 * shared Paragraph p_, and finish gives the text. Routines that serve more than one kind of
 * analysis take a flag that chooses between sentences carrying the variable names and a set
 * without them. The record is only read.
 */
#include "commentary/crosstab_text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/crosstab_layout.h"

namespace notarin {
namespace {

namespace layout = records::crosstab;

constexpr std::size_t kValueShown = 16; // characters of the first row and column values

// Rounds a count stored as a double, so 2.9999 gives 3 where plain truncation would give 2. Adding
// one half is right only for values that are not negative.
int whole(double value)
{
    return static_cast<int>(value + 0.5);
}

class Builder {
public:
    // The results are copied out of the raw byte area rather than read through a cast pointer. The
    // record must hold at least sizeof results bytes there and two entries in columnTable, the row
    // variable first.
    explicit Builder(const records::CProcDoc& record) : record_(record)
    {
        layout::Results results{};
        std::memcpy(&results, record.resultsArea.data(), sizeof results);
        total_ = whole(results.total);
        rows_ = whole(results.rows);
        columns_ = whole(results.columns);
        rowName_ = record.columnTable[0].expression;
        columnName_ = record.columnTable[1].expression;
    }

    std::string build(int caseNumber)
    {
        // Related panes of the different analyses lie 14 apart, such as 3 and 17, or 8, 22 and 36.
        // They share a routine where only the wording differs. An unknown case returns before
        // finish, so the caller gets an empty string.
        switch (caseNumber) {
        case 1:
            p_.sentence(8201, {rowName_, columnName_});
            next(8202, {rows_, columns_});
            next(8203);
            break;
        case 2:
            table(false);
            break;
        case 3:
        case 17:
            chiSquare(caseNumber == 17);
            break;
        case 4:
        case 18:
            association(caseNumber == 18);
            break;
        case 8:
        case 22:
        case 36:
            barchart(caseNumber == 8);
            break;
        case 9:
            p_.sentence(8233);
            next(8234, {rowName_});
            break;
        case 23:
            p_.sentence(8233);
            next(8255);
            break;
        case 10:
        case 24:
            p_.sentence(word(layout::kWordColumnChartScale) != 0 ? 8236 : 8235);
            break;
        case 15:
            p_.sentence(8237);
            next(8238);
            break;
        case 16:
            table(true);
            break;
        case 29:
            p_.sentence(8276);
            next(8277);
            break;
        default:
            return {};
        }
        return p_.finish();
    }

private:
    int word(int w) const { return record_.optionBlock1[static_cast<std::size_t>(w)]; }

    Paragraph& next(int id) { return p_.separator().sentence(id); }
    Paragraph& next(int id, const std::vector<platform::MessageArg>& args) { return p_.separator().sentence(id, args); }

    // The first entry of an int vector of table A; 0 when there is none.
    int firstCount(int entry) const
    {
        const auto* values = record_.variableTable[static_cast<std::size_t>(entry)].flags();
        return values && !values->empty() ? values->front() : 0;
    }

    // Takes at most the first 16 characters of the entry's text and trims the blanks; empty when
    // the entry holds no characters.
    std::string firstLabel(int entry) const
    {
        const std::string* labels = record_.variableTable[static_cast<std::size_t>(entry)].characters();
        if (!labels)
            return {};
        return TrimBlanks(std::string_view(*labels).substr(0, kValueShown));
    }

    // Describes the first cell as an example of the whole table. The percentage option decides
    // what its count is divided by: 0 the grand total, 1 the first row's count, anything else the
    // first column's count. With a count of 12 and a total of 48, option 0 writes 25.
    void table(bool tabulated)
    {
        const int percentages = word(layout::kWordTablePercentages);
        const int count = firstCount(layout::kEntryCells);
        const std::string rowValue = firstLabel(layout::kEntryRowLabels);
        const std::string columnValue = firstLabel(layout::kEntryColumnLabels);
        if (tabulated) {
            p_.sentence(8239, {rows_, columns_});
            next(8240);
            next(percentages == 0 ? 8241 : percentages == 1 ? 8246 : 8247);
            if (count == 1)
                next(8269);
            else
                next(8242, {count});
        } else {
            p_.sentence(8204, {rows_, rowName_, columns_, columnName_});
            next(8205);
            next(percentages == 0 ? 8206 : percentages == 1 ? 8211 : 8212);
            if (count == 1)
                next(8270, {rowName_, rowValue, columnName_, columnValue});
            else
                next(8207, {count, rowName_, rowValue, columnName_, columnValue});
        }
        // The percentage of an empty total has no value: the sentence is left out.
        const int base = percentages == 0   ? total_
                         : percentages == 1 ? firstCount(layout::kEntryRowCounts)
                                            : firstCount(layout::kEntryColumnCounts);
        p_.separator();
        if (base == 0)
            return;
        p_.sentence(tabulated ? 8243 : 8208).number(100.0 * count / base);
        // The closing sentence names the base that was used. Rows and columns can share 8210
        // because the variable and its value are passed in as arguments.
        if (percentages == 0)
            p_.sentence(tabulated ? 8244 : 8209, {total_});
        else if (tabulated)
            p_.sentence(percentages == 1 ? 8245 : 8248, {base});
        else if (percentages == 1)
            p_.sentence(8210, {base, rowName_, rowValue});
        else
            p_.sentence(8210, {base, columnName_, columnValue});
    }

    // The first choice grades the P-value in four bands: 0.03 fails the tests at 0.10 and 0.05 and
    // passes the one at 0.01, which gives 8216. The conclusion after it splits at 0.10 alone, so
    // the two thresholds must be kept in step.
    void chiSquare(bool tabulated)
    {
        const double p = record_.paneResultDoubles[layout::kTestIndependenceP];
        p_.sentence(8213);
        next(p >= 0.10 ? 8214 : p >= 0.05 ? 8215 : p >= 0.01 ? 8216 : 8217);
        if (tabulated)
            next(p < 0.10 ? 8250 : 8249);
        else
            next(p < 0.10 ? 8219 : 8218, {rowName_, columnName_});
        const bool twoByTwo = rows_ == 2 && columns_ == 2;
        p_.separator();
        if (twoByTwo)
            p_.sentence(8271);
        p_.separator();
        // The extra pair of sentences is for small two by two tables: a total of 100 still gets
        // them, 101 does not.
        if (twoByTwo && total_ <= 100) {
            p_.sentence(8267);
            next(8268);
        }
    }

    // Lambda is written twice, as a proportion and as a percentage: 0.25 appears again as 25.
    void association(bool tabulated)
    {
        const double lambda = record_.paneResultDoubles[layout::kTestLambdaColumns];
        p_.sentence(8220);
        next(8222);
        next(8223);
        next(8224).number(lambda).literal(".");
        next(8225).number(lambda * 100.0);
        if (tabulated)
            p_.sentence(8251);
        else
            p_.sentence(8226, {rowName_, columnName_});
        next(8227);
    }

    // The names are used only when the layout word is not 0 and the chart belongs to case 8;
    // layout 0 has the same wording for all three cases.
    void barchart(bool ownVariables)
    {
        const bool percent = word(layout::kWordBarScale) != 0;
        if (word(layout::kWordBarLayout) == 0) {
            p_.sentence(percent ? 8229 : 8228);
        } else if (ownVariables) {
            p_.sentence(percent ? 8231 : 8230, {rowName_});
            next(8232, {columnName_, rowName_});
        } else {
            p_.sentence(percent ? 8253 : 8252);
            next(8254);
        }
    }

    // Held by reference, so the record must outlive the Builder.
    const records::CProcDoc& record_;
    // Sentences pile up here and are not cleared, so one Builder serves one build call.
    Paragraph p_;
    int total_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    std::string rowName_;
    std::string columnName_;
};

} // namespace

std::string BuildCrosstabText(const records::CProcDoc& record, int caseNumber)
{
    return Builder(record).build(caseNumber);
}

} // namespace notarin
