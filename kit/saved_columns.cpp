/*
 * Moves the save-results rows between dialog and program, and turns the chosen results into
 * numeric sheet columns. PrepareSavedColumns first builds a plan by matching each generated name
 * with the sheet's names, and changes the sheet only after the checks and the replace question
 * have passed. Its answer holds 1-based column numbers grouped by chosen result. SavedValueText
 * then gives the text of a number for a cell. Dialog rows are paired by index, so a box, its
 * field, its label and its target must keep the same position.
 */
#include "kit/saved_columns.h"

#include <charconv>
#include <cmath>

#include "kit/string_helpers.h"
#include "platform/dialog.h"
#include "platform/dialog_look.h"
#include "platform/message_box.h"
#include "platform/name_case.h"
#include "records/missing_value.h"
#include "resources/common/analysis_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::analysis;

constexpr char kNumeric = 'N';
constexpr int kNewColumnWidth = 14;
constexpr int kReplacedColumnWidth = 16;

struct PlannedColumn {
    std::size_t result;
    std::string name;
    int column; // an existing column's number; for a new one, its number once appended
    bool isNew;
};

// Returns a zero-based index, or -1 for no match; the caller adds 1 to get a sheet column number.
int findName(const std::vector<std::string>& names, const std::string& name)
{
    for (std::size_t k = 0; k < names.size(); ++k)
        if (platform::sameNameIgnoringCase(names[k], name))
            return static_cast<int>(k);
    return -1;
}

} // namespace

void ExchangeSavedResultRows(platform::DataExchange& dx, std::span<int> selected, std::span<std::string> targets)
{
    for (std::size_t i = 0; i < selected.size() && i < targets.size() && i < kSavedResultBoxes.size(); ++i) {
        dx.check(kSavedResultBoxes[i], selected[i]);
        dx.text(kSavedResultFields[i], targets[i]);
    }
}

void LabelSavedResultRows(platform::Dialog& dialog, std::span<const std::string> labels, int offered)
{
    for (std::size_t i = 0; i < labels.size() && i < kSavedResultBoxes.size(); ++i) {
        platform::DialogItem* box = dialog.getDlgItem(kSavedResultBoxes[i]);
        platform::DialogItem* field = dialog.getDlgItem(kSavedResultFields[i]);
        if (!box || !field)
            continue;
        // Rows at or past labels.size() are never reached, so a row is hidden only if it has an
        // entry in `labels`, even an unused one.
        if (static_cast<int>(i) < offered) {
            box->setText(labels[i]);
        } else {
            box->show(false);
            field->show(false);
        }
    }
    // A dialog of two or three results is no taller than they need.
    platform::fitDialogToShownControls(dialog);
}

std::vector<std::string> NumberedColumnNames(std::string_view target, int count)
{
    const std::string name = TrimBlanks(target);
    if (count <= 0)
        return {name};
    // The cut depends on the count, not on the length of the result: "Predicted" gives Predicte_1
    // to Predicte_3 for 3 columns, but Predic_1 to Predic_12 for 12.
    const std::string stem = name.substr(0, count <= 8 ? 8 : 6);
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k)
        names.push_back(stem + "_" + std::to_string(k));
    return names;
}

std::optional<std::vector<std::vector<int>>> PrepareSavedColumns(AnalysisContext& context,
                                                                 std::span<ChosenResult> chosen)
{
    SheetAccess& sheet = context.sheet();
    std::vector<std::string> names = sheet.columnNames();
    for (std::string& name : names)
        name = TrimBlanks(name);
    const int existing = static_cast<int>(names.size());

    // Every column of every chosen result, matched by name with the sheet's columns.
    std::vector<PlannedColumn> plan;
    int newColumns = 0;
    bool replacing = false;
    for (std::size_t r = 0; r < chosen.size(); ++r) {
        chosen[r].target = TrimBlanks(chosen[r].target);
        for (std::string& name : NumberedColumnNames(chosen[r].target, chosen[r].columnCount)) {
            // A result without a name never takes an existing column; the name check refuses it.
            const int found = chosen[r].target.empty() ? -1 : findName(names, name);
            if (found >= 0)
                replacing = true;
            else
                ++newColumns;
            // newColumns already counts this column, so with 5 columns in the sheet the second new
            // one is planned as number 7.
            plan.push_back({r, std::move(name), found >= 0 ? found + 1 : existing + newColumns, found < 0});
        }
    }

    // Two columns of one name would be written over each other, or made twice.
    for (std::size_t a = 0; a < plan.size(); ++a)
        for (std::size_t b = a + 1; b < plan.size(); ++b)
            if (!plan[a].name.empty() && platform::sameNameIgnoringCase(plan[a].name, plan[b].name)) {
                // Cutting can make different targets collide: "Residuals1" and "Residuals2" with
                // two columns each both yield Residual_1.
                context.showWarning(ids::kDuplicateColumnName);
                return std::nullopt;
            }
    if (existing + newColumns > kMaxSheetColumns) {
        context.showWarning(ids::kTooManyColumns);
        return std::nullopt;
    }
    if (replacing && context.askYesNo(ids::kAskReplaceTargets) != platform::kIdYes)
        return std::nullopt;
    // The target as typed is checked, not the numbered name made from it; names of existing
    // columns are not checked again.
    for (const PlannedColumn& planned : plan)
        if (planned.isNew && !CheckColumnName(chosen[planned.result].target)) {
            context.showWarning(ids::kInvalidColumnName);
            return std::nullopt;
        }

    // New columns first, so that a refusal can still be taken back completely; then the
    // replaced columns, emptied before they are typed numeric, since a column of texts cannot
    // be retyped.
    const int wasChanged = sheet.changedFlag();
    std::vector<int> appended;
    const auto takeBack = [&](int message) {
        // Last appended goes first, so that no removal shifts the number of a column still to be
        // removed.
        for (auto column = appended.rbegin(); column != appended.rend(); ++column)
            sheet.removeColumn(*column);
        if (wasChanged >= 0)
            sheet.setChangedFlag(wasChanged);
        context.showWarning(message);
        return std::nullopt;
    };
    for (PlannedColumn& planned : plan) {
        if (!planned.isNew)
            continue;
        if (!sheet.appendColumn(planned.name, kNumeric, kNewColumnWidth))
            return takeBack(ids::kInvalidColumnName);
        // The new column is the last one, so the sheet's count right after appending is its
        // number.
        planned.column = sheet.columnCount();
        appended.push_back(planned.column);
    }
    // The || stops at a failed emptying, so retyping is tried only on an emptied column.
    for (const PlannedColumn& planned : plan)
        if (!planned.isNew &&
            (!sheet.emptyColumn(planned.column) || !sheet.retypeColumn(planned.column, kNumeric, kReplacedColumnWidth)))
            return takeBack(ids::kInvalidTypeChange);

    std::vector<std::vector<int>> columns(chosen.size());
    // The plan runs by result and then by suffix, so entry 0 of a result's list is its _1 column.
    for (const PlannedColumn& planned : plan)
        columns[planned.result].push_back(planned.column);
    return columns;
}

std::string SavedValueText(double value, const NumericProfile& profile)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // to_chars writes '.' whatever the locale; with a decimal comma 0.5 becomes "0,5", while text
    // without a point stays as it is.
    if (profile.intl.decimal != '.')
        if (const auto point = text.find('.'); point != std::string::npos)
            text[point] = profile.intl.decimal;
    return text;
}

} // namespace orvan
