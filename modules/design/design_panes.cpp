// The panes of the design-attributes procedure. The design summary describes the experiment;
// a pane that finds the experiment unusable shows why.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "datasheet/experiment_file.h"
#include "modules/design/design_interpret.h"
#include "modules/design/design_properties.h"
#include "modules/design/mixture_fit.h"
#include "modules/design/pane_text.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "records/entry_points.h"
#include "records/pane_view.h"
#include "modules/design/effect_terms.h"
#include "modules/design/design_attributes.h"
#include "modules/design/augmentation_tables.h"
#include "modules/design/design_builder.h"
#include "modules/design/two_level_designs.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "platform/message_format.h"
#include "records/design_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace ids = resource_ids::fenwix;
namespace dl = records::design;

// This is a plain pointer, so two of them cannot be joined with +; where line ends follow each
// other, one is first made a std::string.
constexpr const char* kLineEnd = "\r\n";

std::string str(int id)
{
    return modframework::LoadResString(id);
}

std::string withNumber(int id, long value)
{
    return platform::formatMessage(str(id), {value});
}

// Only fills up: a text longer than width comes back whole and moves what follows it to the right.
// Use cut where the width must hold.
std::string padTo(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// Errors 1 to 3 are short codes with their own messages. Any other value is taken as a string
// resource id, which is how designSummary can store kBadBlend in the record and have it shown.
std::string errorText(int error)
{
    switch (error) {
    case 1:
        return str(ids::kInvalidData);
    case 2:
        return str(ids::kOutOfMemory);
    case 3:
        return str(ids::kNotEnoughData);
    default:
        return str(error);
    }
}

// Declared ahead of its definition because checkBlends needs it first.
std::vector<std::vector<records::SheetValue>> readColumns(const std::vector<std::string>& columnNames, int rows);

// The blends of a mixture's rows at set-up, checked against the components' limits and total.
BlendCheck checkBlends(const records::CProcDoc& record, const records::ExperimentRecord& r)
{
    // The count is clamped before it is used to walk the arrays of names and limits, and negative
    // row counts become 0, so that the sizes below cannot wrap when cast to unsigned.
    const int k = std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
    const int rows = std::max(record.rowsAtSetup, 0);
    std::vector<std::string> names;
    for (int f = 0; f < k; ++f)
        names.push_back(FieldText(r.factorNames[static_cast<std::size_t>(f)]));
    const auto columns = readColumns(names, rows);
    // Each value starts as missing, so a cell that holds text stays missing in the check below
    // instead of passing as a number.
    std::vector<double> values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(k), records::kMissing);
    for (int row = 0; row < rows; ++row)
        for (int f = 0; f < k; ++f) {
            // The sheet is read column by column, but the check takes rows: with 3 components,
            // component 1 of row 2 (both from 0) goes to element 2 * 3 + 1 = 7.
            const records::SheetValue& v = columns[static_cast<std::size_t>(f)][static_cast<std::size_t>(row)];
            if (v.text.empty())
                values[static_cast<std::size_t>(row * k + f)] = v.number;
        }
    return CheckMixtureBlends(k, values, static_cast<std::size_t>(rows),
                              std::span(r.lowLevel.data(), static_cast<std::size_t>(k)),
                              std::span(r.highLevel.data(), static_cast<std::size_t>(k)), r.mixtureTotal);
}

// The summary's tables print 20 characters of each name and three blanks; their headings give
// the name 13. The headings are widened so that every one stands over its column.
constexpr std::size_t kHeadingNameWidth = 13;
// 20 characters of name and 3 blanks, the same sum that the table rows in designSummary print.
constexpr std::size_t kTableNameWidth = 23;

std::string overNameColumn(std::string heading)
{
    // Ten blanks go in after the name part, moving the later headings to their columns. A heading
    // of 13 characters or fewer has nothing after the name and stays as it is.
    if (heading.size() > kHeadingNameWidth)
        heading.insert(kHeadingNameWidth, kTableNameWidth - kHeadingNameWidth, ' ');
    return heading;
}

std::string widenedRule(const std::string& rule)
{
    // front() on an empty string is undefined, hence the test. The rule grows by the same ten
    // characters as its heading.
    return rule.empty() ? rule : rule + std::string(kTableNameWidth - kHeadingNameWidth, rule.front());
}

// Besides writing the text, this checks a mixture's blends and records a failure in the record.
// BuildAttributesPane reads that error for the other panes, so the summary has to be built before
// them for the refusal to take effect.
PaneText designSummary(records::CProcDoc& record)
{
    std::string text = str(ids::kSummaryTitle) + kLineEnd + str(ids::kSummaryTitle + 1) + kLineEnd;
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (record.errorMessageId != 0 || !experiment) {
        // An error already in the record takes precedence; without one, the reason for being here
        // is that there is no experiment.
        text += errorText(record.errorMessageId ? record.errorMessageId : ids::kExperimentFileInvalid) + kLineEnd;
        return PaneMessage(std::move(text));
    }
    Experiment x{*experiment};
    records::ExperimentRecord& r = *experiment;
    const bool mixture = r.designClass == records::kMixtureDesign;
    const bool catalogue = x.catalogDesignId() != 0;
    const int k = std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
    const int responses = std::clamp<int>(r.responseCount, 0, records::kMaxDesignResponses);
    // A mixture's rows must be blends: the bad ones are listed, and the other panes refuse.
    if (mixture) {
        const BlendCheck blends = checkBlends(record, r);
        if (!blends.badRows.empty()) {
            // The summary itself goes on after this, so the bad rows appear together with the
            // description of the design.
            record.errorMessageId = ids::kBadBlend;
            text += BadBlendText(blends, str(ids::kBadBlendsHeading)) + kLineEnd;
        }
    }
    // The class names follow their label in the string table, so class 2 is read from the label's
    // id plus 3. The clamp keeps an unexpected class within the three names.
    text +=
        str(ids::kDesignClassLabel) + str(ids::kDesignClassLabel + 1 + std::clamp<int>(r.designClass, 0, 2)) + kLineEnd;
    std::string name = x.designName();
    if (mixture)
        name = name.substr(0, std::min<std::size_t>(name.size(), 30));
    text += str(ids::kDesignNameLabel) + name + kLineEnd;
    // The characteristic is printed for design types 0 and 4 alone, and an alpha type outside 0 to
    // 3 leaves the line out, since it has no name among the four ids after the label.
    if (r.designClass == records::kResponseSurfaceDesign && (x.designType() == 0 || x.designType() == 4) &&
        x.alphaType() >= 0 && x.alphaType() <= 3)
        text += str(ids::kCharacteristicLabel) + str(ids::kCharacteristicLabel + 1 + x.alphaType()) + kLineEnd;
    text += str(ids::kFileNameLabel) + TrimmedRight(FieldText(r.path)) + kLineEnd;
    const std::string comment = TrimmedRight(FieldText(r.description));
    if (!comment.empty())
        text += str(ids::kCommentLabel) + comment + kLineEnd;
    text += kLineEnd;
    text += str(ids::kBaseDesignTitle) + kLineEnd + str(ids::kBaseDesignTitle + 1) + kLineEnd;
    // The second column starts at character 35. A line without one gets no trailing blanks unless
    // alwaysPad asks for them.
    const auto twoColumns = [&](std::string first, const std::string& second, bool alwaysPad) {
        if (!second.empty() || alwaysPad)
            first = padTo(first, 35);
        text += first + second + kLineEnd;
    };
    twoColumns(mixture ? withNumber(ids::kComponentsLine, k) : withNumber(ids::kFactorsLine, k),
               catalogue ? withNumber(ids::kBlocksLine, x.blockCount()) : "", !mixture);
    twoColumns(withNumber(ids::kResponsesLine, responses),
               catalogue && !mixture ? withNumber(ids::kCenterPointsLine, x.centerPointsPerBlock()) : "", false);
    // For a design that is not from the catalogue both texts are empty, and the line stays as a
    // blank one.
    twoColumns(catalogue ? withNumber(ids::kRunsLine, r.runCount) : "",
               catalogue && !mixture ? withNumber(ids::kErrorDfLine, x.designErrorDf()) : "", false);
    if (mixture && catalogue) {
        // The order must follow the numbers that mixtureModel returns, as the value is used
        // directly as the index. A value outside 0 to 3 is shown as the nearest end of the list.
        static constexpr int kModelNames[4] = {ids::kLinearModel, ids::kQuadraticModel, ids::kSpecialCubicModel,
                                               ids::kCubicModel};
        text += str(ids::kModelTypeLabel) + str(kModelNames[std::clamp(x.mixtureModel(), 0, 3)]) + kLineEnd;
    }
    if (catalogue)
        text +=
            platform::formatMessage(str(ids::kRandomizedLine), {str(x.randomized() ? ids::kYesWord : ids::kNoWord)}) +
            kLineEnd + kLineEnd;
    text += overNameColumn(str(mixture ? ids::kComponentsHeading : ids::kFactorsHeading)) + kLineEnd +
            widenedRule(str(mixture ? ids::kComponentsRule : ids::kFactorsRule)) + kLineEnd;
    for (int f = 0; f < k; ++f) {
        const auto i = static_cast<std::size_t>(f);
        // The name takes 23 characters, the two levels 13 each and the units 13, so the last
        // column starts at character 62. A change of any width here needs the heading strings
        // changed to match.
        text += padTo(FieldText(r.factorNames[i]).substr(0, 20), 20) + "   " +
                padTo(FieldText(r.lowLevelTexts[i]), 12) + " " + padTo(FieldText(r.highLevelTexts[i]), 12) + " " +
                padTo(FieldText(r.factorUnits[i]), 10) + "   ";
        // A factor whose levels are texts gets the word for no, a numeric one the word for yes.
        // Mixtures have no such column.
        if (!mixture)
            text += str(r.textLevels[i] ? ids::kNoWord : ids::kYesWord);
        text += kLineEnd;
    }
    text += kLineEnd;
    // The total has no unit of its own, so the unit of the first component is printed.
    if (mixture)
        text += str(ids::kMixtureTotalLabel) + modframework::FormatNumber(r.mixtureTotal, 16) + " " +
                FieldText(r.factorUnits[0]) + kLineEnd + kLineEnd;
    text += overNameColumn(str(ids::kResponsesHeading)) + kLineEnd + widenedRule(str(ids::kResponsesRule)) + kLineEnd;
    for (int j = 0; j < responses; ++j) {
        const auto i = static_cast<std::size_t>(j);
        text += padTo(FieldText(r.responseNames[i]).substr(0, 20), 20) + "   " + FieldText(r.responseUnits[i]) + "   " +
                kLineEnd;
    }
    text += kLineEnd;
    return {text};
}

// A soft limit: the loops test it before they add a row, so the text can pass it by one row and
// the closing lines.
constexpr std::size_t kMostPaneText = 59952;

std::string paneName(const records::CProcDoc& record, int item)
{
    // The pane titles lie in the string table at the procedure's code plus the item number.
    return str(record.procCode + item);
}

// The sheet's column of that name (0-based), or -1.
int columnOf(const std::vector<std::string>& names, const std::string& name)
{
    // Names match without regard to case or trailing blanks, and the first match wins. The sizes
    // are compared first because std::equal with one end only would read past a shorter name.
    const std::string wanted = TrimmedRight(name);
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string have = TrimmedRight(names[c]);
        if (have.size() == wanted.size() && std::equal(have.begin(), have.end(), wanted.begin(), [](char a, char b) {
                // toupper is undefined for negative values, which a plain char can hold for
                // letters outside ASCII, hence the casts.
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(c);
    }
    return -1;
}

// The values of the named columns over the rows at set-up.
std::vector<std::vector<records::SheetValue>> readColumns(const std::vector<std::string>& columnNames, int rows)
{
    orvan::SheetAccess& sheet = modframework::moduleContext().sheet();
    const std::vector<std::string> names = sheet.columnNames();
    std::vector<std::vector<records::SheetValue>> values(columnNames.size());
    // The reads take place between tieColumns and untieColumns. Nothing in the loop returns early,
    // so the second call is reached after a missing column too.
    sheet.tieColumns();
    for (std::size_t c = 0; c < columnNames.size(); ++c) {
        const int column = columnOf(names, columnNames[c]);
        // The vector gets its full size before the column is known to exist. Callers index it by
        // row without a test, so a column that is not found must still have an element for each
        // row.
        values[c].resize(static_cast<std::size_t>(std::max(rows, 0)));
        if (column < 0)
            continue;
        // Sheet rows count from 1 and the vector from 0, so row 1 goes to element 0.
        for (int row = 1; row <= rows; ++row)
            sheet.readCell(column, row, values[c][static_cast<std::size_t>(row - 1)]);
    }
    sheet.untieColumns();
    return values;
}

// The text alone decides the kind of a cell: if there is any, the number beside it is not used.
bool isCharacterValue(const records::SheetValue& value)
{
    return !value.text.empty();
}

std::string trimmed(std::string text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Without this test a text of blanks would pass npos to substr, which throws.
    if (first == std::string::npos)
        return {};
    return TrimmedRight(text.substr(first));
}

// A factor cell as the worksheet shows it: a text trimmed, a number in at most 16 characters.
std::string cellText(const records::SheetValue& value)
{
    if (isCharacterValue(value))
        return trimmed(value.text);
    return records::isMissing(value.number) ? std::string() : modframework::FormatNumber(value.number, 16);
}

std::string cut(const std::string& text, std::size_t width)
{
    // Shortens or fills, so the result has exactly the given width and the table columns stay
    // aligned.
    return padTo(text.substr(0, std::min(text.size(), width)), width);
}

// Prints the design as tables one above the other, each with as many columns as fit the page and
// each repeating the run numbers. The values are read once for all tables: element 0 is the block
// column, 1 to k the factors, and the responses follow.
std::string worksheet(records::CProcDoc& record, records::ExperimentRecord& r)
{
    std::string text = TrimmedRight(FieldText(r.path));
    const std::string comment = TrimmedRight(FieldText(r.description));
    if (!comment.empty())
        text += " - " + comment;
    text += std::string(kLineEnd) + kLineEnd;
    const int k = std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
    const int responses = std::clamp<int>(r.responseCount, 0, records::kMaxDesignResponses);
    const int rows = std::max(record.rowsAtSetup, 0);
    std::vector<std::string> names{FieldText(r.secondName)};
    for (int f = 0; f < k; ++f)
        names.push_back(FieldText(r.factorNames[static_cast<std::size_t>(f)]));
    for (int j = 0; j < responses; ++j)
        names.push_back(FieldText(r.responseNames[static_cast<std::size_t>(j)]));
    const auto values = readColumns(names, rows);
    bool blocked = false;
    // The block column is shown when some row has a block number other than 1. A design in one
    // block, or with the numbers missing, prints without it.
    for (const records::SheetValue& v : values[0])
        blocked = blocked || (!records::isMissing(v.number) && v.number != 1.0);
    // Column widths: the name's first 10 characters, the units in parentheses, every value.
    struct Column {
        int index; // into values
        bool response;
        std::size_t width;
        std::string name;
        std::string units;
    };
    std::vector<Column> columns;
    for (int f = 0; f < k; ++f) {
        const auto i = static_cast<std::size_t>(f);
        Column c{f + 1, false, 0, TrimmedRight(FieldText(r.factorNames[i]).substr(0, 10)),
                 TrimmedRight(FieldText(r.factorUnits[i]).substr(0, 10))};
        // Two more characters for the parentheses around the units. A factor "Temp" in "deg C"
        // starts at width 7, and a value of nine characters then widens it to 9.
        c.width = std::max(c.name.size(), c.units.empty() ? 0 : c.units.size() + 2);
        for (const records::SheetValue& v : values[static_cast<std::size_t>(f + 1)])
            c.width = std::max(c.width, cellText(v).size());
        columns.push_back(c);
    }
    for (int j = 0; j < responses; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // Responses that are switched off are left out of the list but were still read, so the
        // index k + 1 + j stays right for the ones after them.
        if (!record.optionBlock1[static_cast<std::size_t>(dl::kOptFirstResponseShown + j)])
            continue;
        columns.push_back({k + 1 + j, true, 12, FieldText(r.responseNames[i]).substr(0, 10),
                           TrimmedRight(FieldText(r.responseUnits[i]))});
    }
    // The last row with a factor value.
    int lastRow = 0;
    // Empty rows at the end of the sheet are not printed. Empty rows between filled ones are, so
    // that the run numbers still agree with the sheet, and a row with responses alone does not
    // extend the table.
    for (int row = 0; row < rows; ++row)
        for (int f = 1; f <= k; ++f)
            if (!cellText(values[static_cast<std::size_t>(f)][static_cast<std::size_t>(row)]).empty())
                lastRow = row + 1;
    // One line end gives a dense table, two or three leave blank lines between the rows, for
    // example to write results in.
    const int spacing = std::clamp(record.optionBlock1[dl::kOptWorksheetSpacing], 1, 3);
    const std::string rowEnd = [&] {
        std::string ends;
        for (int s = 0; s < spacing; ++s)
            ends += kLineEnd;
        return ends;
    }();
    const int pageWidth = notarin::GetPageWidth();
    const bool anyUnits = std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.units.empty(); });
    std::size_t next = 0;
    while (next < columns.size()) {
        // The run number takes 6 characters and the block number another 6, as the two formats
        // below print them.
        std::size_t used = blocked ? 12 : 6;
        std::size_t end = next;
        while (end < columns.size()) {
            const std::size_t add = columns[end].response ? 10 : columns[end].width;
            if (static_cast<std::size_t>(pageWidth) < used + add)
                break;
            used += add + 1;
            ++end;
        }
        // When not even one column fits, end has not moved and the outer loop would repeat without
        // progress, so the worksheet ends here.
        if (end == next)
            break;
        std::string heading = str(ids::kRunHeading) + (blocked ? str(ids::kBlockHeading) : "");
        std::string units = std::string(blocked ? 12 : 6, ' ');
        std::string rule = std::string("---   ") + (blocked ? "----- " : "");
        for (std::size_t c = next; c < end; ++c) {
            const Column& col = columns[c];
            if (col.response) {
                heading += col.name + "   ";
                units += col.units.empty() ? std::string(13, ' ') : padTo("(" + col.units + ")", 12) + " ";
                rule += "------------ ";
            } else {
                heading += cut(col.name, col.width) + " ";
                units +=
                    col.units.empty() ? std::string(col.width + 1, ' ') : padTo("(" + col.units + ")", col.width) + " ";
                rule += std::string(col.width, '-') + " ";
            }
        }
        text += heading + kLineEnd;
        if (anyUnits)
            text += units + kLineEnd;
        text += rule + rowEnd;
        for (int row = 0; row < lastRow; ++row) {
            // Leaves only the rows of this table. A later table still prints its heading and then
            // stops here in the same way.
            if (text.size() > kMostPaneText) {
                text += std::string("...") + kLineEnd + kLineEnd;
                break;
            }
            char number[32];
            std::snprintf(number, sizeof number, "%3d   ", row + 1);
            text += number;
            if (blocked) {
                const double block = values[0][static_cast<std::size_t>(row)].number;
                // A row without a block number prints 0, which keeps the columns in line.
                std::snprintf(number, sizeof number, "%3d   ",
                              records::isMissing(block) ? 0 : static_cast<int>(std::lround(block)));
                text += number;
            }
            for (std::size_t c = next; c < end; ++c) {
                const Column& col = columns[c];
                const records::SheetValue& v =
                    values[static_cast<std::size_t>(col.index)][static_cast<std::size_t>(row)];
                // A missing response prints as a line of 12 underscores to be filled in by hand.
                // With the blank after it, it is as wide as a printed number.
                if (col.response)
                    text += records::isMissing(v.number) ? std::string("____________ ")
                                                         : padTo(modframework::FormatNumber(v.number, 12), 12) + " ";
                else
                    text += cut(cellText(v), col.width) + " ";
            }
            text += rowEnd;
        }
        text += std::string(kLineEnd) + kLineEnd + kLineEnd;
        next = end;
    }
    return text;
}

// The contrasts of the runs, or their failure alone (then without the blocks' line).
std::optional<std::string> aliasContrasts(records::CProcDoc& record, records::ExperimentRecord& r)
{
    Experiment x{r};
    // Design type -1 marks the user's own design, for which there is no alias structure. The order
    // of these tests matters: code 0 is read as "all effects clear" below only after this type and
    // type 1 have been dealt with.
    if (x.designType() == -1)
        return str(ids::kAliasNotForUserDesigns) + kLineEnd;
    // For type 1 a sentence replaces the list of contrasts. A code of 4 or more says that the main
    // effects are clear, a lower one that they are confounded.
    if (x.designType() == 1)
        return str(x.screeningAliasCode() >= 4 ? ids::kMainEffectsClear : ids::kMainEffectsConfounded) + kLineEnd +
               str(ids::kInteractionsConfounded) + kLineEnd + str(ids::kInteractionsConfoundedEnd) + kLineEnd;
    if (x.screeningAliasCode() == 0)
        return str(ids::kAllEffectsClear) + kLineEnd;
    const long long base = x.baseRuns();
    // The cast makes the multiplication 64-bit, so the product cannot overflow before it is
    // stored.
    const long long centres = std::int64_t{x.blocksPerReplicate()} * x.centerPointsPerBlock();
    // replicates() counts the additional ones, so the first set is added here.
    const long long replicates = x.replicates() + 1LL;
    // With 8 base runs, 2 blocks of 3 centre points and one additional replicate this is (8 + 6) *
    // 2 = 28 when centre points are replicated, otherwise 2 * 8 + 6 = 22.
    const long long runs = x.replicateCenterPoints() ? (base + centres) * replicates : replicates * base + centres;
    const int k = std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
    // The computed number is limited by the runs that the experiment holds, which also brings it
    // back into the range of int.
    const auto contrasts = AliasContrasts(r.runMatrix, k, static_cast<int>(std::min<long long>(runs, r.runCount)),
                                          record.optionBlock1[dl::kOptAliasMaxOrder]);
    // An empty result means too many contrasts. It goes to aliasStructure as no value, so that the
    // pane shows a message instead of a partial list.
    if (!contrasts)
        return std::nullopt;
    std::string text = str(ids::kContrastsHeading) + kLineEnd + str(ids::kContrastsRule) + kLineEnd;
    for (std::size_t c = 0; c < contrasts->size(); ++c) {
        if (text.size() > kMostPaneText) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        char number[16];
        std::snprintf(number, sizeof number, "%-10d", static_cast<int>(c + 1));
        text += number + (*contrasts)[c] + kLineEnd;
    }
    return text;
}

// Combines the contrasts, or the sentence that replaces them, with a separate line on blocks. A
// refusal because of too many contrasts ends the pane before the blocks' line.
PaneText aliasStructure(records::CProcDoc& record, records::ExperimentRecord& r)
{
    Experiment x{r};
    std::string text = paneName(record, dl::kAliasItem) + kLineEnd + kLineEnd;
    if (r.designClass != records::kScreeningDesign)
        return {text + str(ids::kAliasOnlyForScreening) + kLineEnd};
    const std::optional<std::string> contrasts = aliasContrasts(record, r);
    if (!contrasts)
        return PaneMessage(text + platform::formatMessage(str(ids::kTooManyContrasts), {kMostContrasts}) + kLineEnd);
    text += *contrasts;
    // Whatever came before, the blocks' line: what the design's own block words confound.
    if (ListsBlockConfounding(x.catalogDesignId()) && x.blocksPerReplicate() > 0) {
        const int k = std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
        // The words are chosen by the block size: 16 base runs in 4 blocks make blocks of 4. The
        // test above keeps the divisor greater than zero.
        const std::string blocks = BlockConfoundedInteractions(BlockWords(k, x.baseRuns() / x.blocksPerReplicate()));
        if (!blocks.empty())
            text += kLineEnd + str(ids::kBlockConfoundedInteractions) + blocks + kLineEnd;
    }
    return {text};
}

// Codes the sheet's values to the range of the levels, correlates the effect terms and prints the
// matrix nine columns at a time. While printing it counts the nonzero, strong and perfect
// correlations in paneResults, from which DoeDesignInterpret chooses its sentences.
std::string correlationMatrix(records::CProcDoc& record, records::ExperimentRecord& r, int item)
{
    std::string text = paneName(record, item) + kLineEnd + kLineEnd;
    const bool surface = r.designClass != records::kScreeningDesign;
    const int k = std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
    // An order below 1 would leave out even the single factors, so 1 is the least.
    const int order = std::max(record.optionBlock1[dl::kOptCorrelationMaxOrder], 1);
    const std::vector<std::string> terms = BuildEffectTerms(k, order, surface);
    std::vector<std::string> names;
    for (int f = 0; f < k; ++f)
        names.push_back(FieldText(r.factorNames[static_cast<std::size_t>(f)]));
    const int rows = std::max(record.rowsAtSetup, 0);
    const auto values = readColumns(names, rows);
    std::vector<std::vector<double>> coded(static_cast<std::size_t>(rows),
                                           std::vector<double>(static_cast<std::size_t>(k)));
    for (int f = 0; f < k; ++f) {
        const auto i = static_cast<std::size_t>(f);
        // Low becomes -1 and high +1: with levels 20 and 60 the centre is 40 and the half range
        // 20, so a cell of 50 is coded 0.5. Star points can lie outside -1 to 1.
        const double centre = (r.lowLevel[i] + r.highLevel[i]) / 2.0;
        const double half = (r.highLevel[i] - r.lowLevel[i]) / 2.0;
        const std::string low = padTo(FieldText(r.lowLevelTexts[i]), 12);
        const std::string high = padTo(FieldText(r.highLevelTexts[i]), 12);
        for (int row = 0; row < rows; ++row) {
            const records::SheetValue& v = values[i][static_cast<std::size_t>(row)];
            double& out = coded[static_cast<std::size_t>(row)][i];
            if (isCharacterValue(v)) {
                // The cell is trimmed and padded to 12 like the level texts, so trailing blanks do
                // not affect the match. A text that is neither level becomes missing.
                const std::string cell = padTo(TrimmedRight(v.text), 12);
                out = cell == low ? -1.0 : cell == high ? 1.0 : records::kMissing;
            } else {
                // Equal low and high levels give no scale to code by, so the value is missing
                // rather than divided by zero.
                out = records::isMissing(v.number) || half == 0.0 ? records::kMissing : (v.number - centre) / half;
            }
        }
    }
    // Cleared before the early return below, so that a matrix that cannot be made does not leave
    // the counts of an earlier one for the paragraph.
    record.paneResults[0] = record.paneResults[1] = record.paneResults[2] = 0;
    const auto matrix = EffectCorrelations(coded, terms);
    if (!matrix)
        return text + str(ids::kNoValidRuns) + kLineEnd;
    // Nine columns of 8 characters and the 8 for the term names make lines of 80.
    for (std::size_t first = 0; first < terms.size(); first += 9) {
        if (text.size() > kMostPaneText) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        const std::size_t last = std::min(first + 9, terms.size());
        std::string heading(8, ' ');
        for (std::size_t j = first; j < last; ++j) {
            char cell[24];
            std::snprintf(cell, sizeof cell, "%8s", terms[j].c_str());
            heading += cell;
        }
        const std::string rule = [&] {
            std::string dashes;
            // One group more than there are columns, for the term names: nine columns get ten
            // groups, 80 dashes.
            for (std::size_t c = 0; c <= last - first; ++c)
                dashes += "--------";
            return dashes;
        }();
        text += heading + kLineEnd + rule + kLineEnd;
        for (std::size_t i = 0; i < terms.size(); ++i) {
            text += padTo(terms[i], 8);
            for (std::size_t j = first; j < last; ++j) {
                const double value = (*matrix)[i][j];
                text += records::isMissing(value) ? std::string(8, ' ') : modframework::FormatFixed(value, 8, 4);
                // Each pair below the diagonal once; a correlation that cannot be had (a term
                // constant over the runs, which the constant absorbs) counts as a perfect one.
                if (j < i) {
                    const double size = records::isMissing(value) ? std::fabs(records::kMissing) : std::fabs(value);
                    // The small tolerance keeps rounding noise from counting as a correlation. The
                    // three limits nest, so 0.7 adds to the first two counts and 1.0 to all three.
                    record.paneResults[0] += size > 0.00001 ? 1 : 0;
                    record.paneResults[1] += size >= 0.5 ? 1 : 0;
                    record.paneResults[2] += size >= 1.0 ? 1 : 0;
                }
            }
            text += kLineEnd;
        }
        text += rule + kLineEnd + kLineEnd;
    }
    return text;
}

// The power of the tests against the true effect in standard deviations.
int powerCurve(records::PaneView* view, int slot, records::CProcDoc& record)
{
    namespace mf = modframework;
    // The graph number is kept under the item's place among the graph items, which is why the
    // first graph item is subtracted.
    record.graphNumbers[static_cast<std::size_t>(dl::kPowerCurveItem - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    const int df = record.optionBlock1[dl::kOptPowerErrorDf];
    // The order is needed: the second test reads the experiment, which the first has shown to
    // exist. The first reason that applies is the one shown.
    const int message = record.errorMessageId != 0 || !experiment    ? ids::kNoOutputDataError
                        : Experiment{*experiment}.designType() == -1 ? ids::kNoPowerCurveForUserDesign
                        : df <= 0                                    ? ids::kNoPowerCurveErrorDf
                                                                     : 0;
    if (message != 0) {
        g.addMessage(str(message));
        // The graph pane has been begun above, so it is finished on this way out too.
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const double alpha = record.optionValue(dl::kOptPowerAlpha);
    const double t = mf::TQuantile(1.0 - alpha / 2.0, df);
    // The axis reaches twice the critical value on each side: at alpha 0.05 and 10 degrees of
    // freedom t is about 2.228, so it is asked to run from about -4.46 to 4.46.
    mf::SetAxisScale(1, -2.0 * t, 2.0 * t, 'N');
    mf::SetAxisScale(2, 0.0, 1.0, 'N');
    mf::SetGridLineCounts();
    // Read after the scale is set, so that the points below are spread over the axis as the
    // builder has it.
    const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1);
    std::vector<double> xs;
    std::vector<double> ys;
    // 51 points in steps of a fiftieth of the span: k = 0 lies at the left end of the axis and k =
    // 50 at the right end, so the curve fills the frame.
    for (int k = 0; k <= 50; ++k) {
        const double x = horizontal.origin + 0.02 * k * horizontal.span;
        xs.push_back(x);
        ys.push_back(EffectPower(x, alpha, df));
    }
    // addPoints gets one mark for each point, so this vector is sized from xs.
    const std::vector<std::int32_t> marks(xs.size(), orvan::kConstructionRow);
    g.addPoints(xs, ys, marks, 1, 0);
    mf::SetGraphTitles(str(ids::kEffectsPowerCurveTitle), "", str(ids::kTrueEffectOverSigma),
                       str(ids::kDetectionProbability));
    g.setTickCounts();
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    // A slot may have no frame, in which case the feature mask is left alone and the graph is
    // still finished.
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(dl::kPowerCurveItem, 0xBB00);
    mf::FinishGraphPane(view, slot);
    // The paragraph goes to the Commentator alone: a graph pane has no text to append it to.
    std::string buffer;
    notarin::Interpret(&record, dl::kPowerCurveItem, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
    return 1;
}

} // namespace

// Sends the item to the function that makes its text and stores the result in one place at the
// end. The power curve is the exception: it draws and finishes its own pane. A slot without a
// record returns 0, an item without a pane returns 1 with nothing stored.
int BuildAttributesPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record)
        return 0;
    PaneText text;
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    // The summary is tested before the error, because it is the pane that explains the error; the
    // others just say that there is no output.
    if (item == dl::kSummaryItem)
        text = designSummary(*record);
    else if (record->errorMessageId != 0 || !experiment)
        text = PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    else if (item == dl::kWorksheetItem)
        text = {worksheet(*record, *experiment)};
    else if (item == dl::kAliasItem)
        text = aliasStructure(*record, *experiment);
    else if (item == dl::kCorrelationItem)
        text = {correlationMatrix(*record, *experiment,
                                  experiment->designClass == records::kScreeningDesign ? dl::kCorrelationItem
                                                                                       : dl::kAliasItem)};
    else if (item == dl::kPowerCurveItem)
        return powerCurve(view, slot, *record);
    else
        return 1;
    // The text is moved because it can be tens of thousands of characters long and is not needed
    // here again.
    return StoreTextPane(view, slot, item, *record, std::move(text));
}

} // namespace dumarel
