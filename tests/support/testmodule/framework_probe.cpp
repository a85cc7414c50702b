// Framework Probe. Input fields: 116 X, 122 the names of routines (one per row, text allowed),
// 261 and 262 their further arguments, 117 the selection; each with its arrow from the
// variables list, and Transform for the current field. Its analysis option (item 1) is a
// number added to X. Text item 1 lists the twenty summary statistics of X, text item 2 the
// value of the routine each row names on the row's X and arguments, or "refused". Save Results
// offers both: the twenty statistics in order, and the routines' values row by row. Graph item
// 8 plots X against the row number.

#include "tests/support/testmodule/framework_probe.h"

#include <array>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_guarded_math.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/framework/statistics.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/framework/variables.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/dialog.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/column_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"

namespace testmodule {
namespace {

namespace mf = modframework;

// Works as a chain of entry functions that share one analysis record per slot. ProbeDialog keeps
// the five accepted texts in a static array, ProbeSetup appends them to the title buffer, and
// ProbeBegin or ProbeBeginAgain calls loadProbe, which reads the columns and shifts X. The item
// builders and Save Results then compute from the loaded columns on each call and cache nothing,
// so a new offset takes effect once loadProbe has run again. One index order, X, routine names,
// first argument, second argument, ties together the texts, the controls and the variable table.
constexpr int kInputDialog = 2539;
constexpr int kOptionsDialog = 2540;
constexpr int kXField = 116;
constexpr int kFunctionField = 122;
constexpr int kFirstArgumentField = 261;
constexpr int kSecondArgumentField = 262;
constexpr int kSelectionField = 117;
constexpr int kOffsetField = 141;
constexpr double kOffsetLimit = 1e6;
constexpr int kNumberLength = 16;

// The input dialog's texts, handed from the dialog to Setup.
std::array<std::string, 5>& handedOver()
{
    // A function-local static outlives the dialog object, which is gone when ProbeDialog returns.
    // There is one copy for all slots, so ProbeSetup must run before another probe dialog is
    // accepted.
    static std::array<std::string, 5> texts;
    return texts;
}

constexpr int kVariablesList = 101;
// The arrows' ids run from 151 to 155 in the order of kInputControls. Id 153 gives index 2, which
// is control 261.
constexpr int kFirstArrow = 151;
constexpr int kTransformButton = 300;
// The position in this array is also the index into texts and arrows_, so the three must keep the
// same order and length.
constexpr int kInputControls[] = {kXField, kFunctionField, kFirstArgumentField, kSecondArgumentField, kSelectionField};

// The input dialog: a column moves into a field with the field's arrow (the current field's
// arrow is filled), and Transform builds an expression for the current field.
class ProbeInputDialog : public platform::Dialog {
public:
    ProbeInputDialog() : platform::Dialog(mf::moduleResources(), kInputDialog) {}
    // Filled by the data exchange and trimmed in onOK; ProbeDialog reads it after the dialog has
    // closed with OK.
    std::array<std::string, 5> texts; // X, functions, argument 1, argument 2, selection

    std::span<const int> fieldControls() const override { return kInputControls; }

protected:
    void doDataExchange(platform::DataExchange& dx) override
    {
        for (std::size_t k = 0; k < texts.size(); ++k)
            dx.text(kInputControls[k], texts[k]);
    }

    bool onInitDialog() override
    {
        platform::Dialog::onInitDialog();
        if (platform::DialogItem* list = getDlgItem(kVariablesList)) {
            std::string names;
            const int count = gridell::GetNames(names);
            // Names come packed in fields of equal width, one character wider than the longest
            // column name. The loop takes a name only when its whole field lies in the buffer, so
            // a count of three with two whole fields present stops after two.
            constexpr std::size_t kField = records::kColumnNameLength + 1;
            for (int k = 0; k < count && (static_cast<std::size_t>(k) + 1) * kField <= names.size(); ++k)
                list->addString(mf::TrimBlanks(mf::GetFixedString(names, static_cast<int>(kField), k)));
        }
        for (std::size_t k = 0; k < arrows_.size(); ++k)
            arrows_[k].attach(*this, kFirstArrow + static_cast<int>(k));
        // Runs after the arrows are attached because it loads a picture into each of them. X is
        // the field that Transform works on at first.
        makeCurrent(0);
        return true;
    }

    void onCommand(int id, platform::Notification code) override
    {
        if (code != platform::Notification::Clicked)
            return;
        // The range test keeps the index derived below within 0 to 4, so it can address
        // kInputControls and arrows_.
        if (id >= kFirstArrow && id < kFirstArrow + static_cast<int>(arrows_.size())) {
            const int field = id - kFirstArrow;
            platform::DialogItem* list = getDlgItem(kVariablesList);
            // With nothing selected in the list the field keeps its text, but it still becomes the
            // current one. A selected name replaces the whole text of the field.
            if (list && list->curSel() >= 0)
                if (platform::DialogItem* edit = getDlgItem(kInputControls[field]))
                    edit->setText(list->itemText(list->curSel()));
            makeCurrent(field);
        } else if (id == kTransformButton) {
            if (platform::DialogItem* edit = getDlgItem(kInputControls[current_])) {
                // The transform dialog edits a copy, which goes back into the field only when the
                // call reports success.
                std::string text = edit->text();
                if (mf::OpenTransformDialog(text))
                    edit->setText(text);
            }
        }
    }

    void onOK() override
    {
        // Copies the controls into texts, so it has to come before the trimming and the checks. If
        // it fails, the dialog stays open.
        if (!updateData(true))
            return;
        for (std::string& text : texts)
            text = mf::TrimBlanks(text);
        // The first argument is the field's position counted from 1, one more than its index in
        // texts. The chain stops at the first field that fails, so later fields are not checked
        // until that one passes. X is the one field checked with 0 and 0, and the routine names
        // are the one field checked with a final 1.
        const bool accepted = mf::CheckVariableField(1, texts[0], 0, 0) && mf::CheckVariableField(2, texts[1], 1, 1) &&
                              mf::CheckVariableField(3, texts[2], 1, 0) && mf::CheckVariableField(4, texts[3], 1, 0) &&
                              mf::CheckVariableField(5, texts[4], 1, 0);
        if (accepted)
            endDialog(platform::kIdOk);
    }

private:
    // The one place that changes current_, so the filled arrow and the field Transform edits
    // always agree. It reloads all five pictures, which also clears the arrow that was filled
    // before.
    void makeCurrent(int field)
    {
        current_ = field;
        for (std::size_t k = 0; k < arrows_.size(); ++k) {
            if (static_cast<int>(k) == field)
                arrows_[k].LoadButtonBitmap("RARROWD", "RARROWF");
            else
                arrows_[k].LoadButtonBitmap("RARROWU", "RARROWX");
        }
    }

    std::array<mf::CBitmapPushButton, 5> arrows_;
    int current_ = 0;
};

// Carries the offset in through the constructor and out through the public field. It does not
// touch the record: ProbeOpts stores the value only after OK, so cancelling changes nothing.
class ProbeOptionsDialog : public platform::Dialog {
public:
    explicit ProbeOptionsDialog(double offset) : platform::Dialog(mf::moduleResources(), kOptionsDialog), offset(offset)
    {
    }
    double offset;

protected:
    void doDataExchange(platform::DataExchange& dx) override
    {
        mf::ExchangeDoubleField(dx, kOffsetField, offset);
        // Tests the value just exchanged, so it must follow the exchange.
        mf::ValidateDoubleRange(dx, offset, -kOffsetLimit, kOffsetLimit);
    }
};

// Reads the variables of the record and adds the offset to X.
void loadProbe(records::CProcDoc& record, int slot)
{
    mf::ReloadAuxVariables(slot);
    // The four entries are X, the routine names and the two arguments. The selection is not among
    // the columns loaded here.
    for (std::size_t k = 0; k < 4; ++k) {
        records::VariableEntry& entry = record.variableTable[k];
        // The old data goes before the expression is tested, so an entry without an expression
        // ends up empty. It also means that the offset is added to freshly read values: two loads
        // with an offset of 5 give X + 5, not X + 10.
        entry.freeData();
        if (!entry.expression.empty())
            mf::LoadVariable(slot, entry);
    }
    records::VariableEntry& x = record.variableTable[0];
    const double offset = record.optionValue(0);
    if (std::vector<double>* values = x.numbers(); values && offset != 0) {
        // Missing cells are left as they are, so the missing tests made later still recognise
        // them.
        for (double& v : *values)
            if (!records::isMissing(v))
                v += offset;
        // The stored extremes move with the values because the graph takes its vertical scale from
        // them. A range of 2 to 9 with an offset of 3 becomes 5 to 12. With a count of zero there
        // are no extremes to move.
        if (x.count > 0) {
            x.minimum += offset;
            x.maximum += offset;
        }
    }
    record.sortedFlag = 0;
}

// Returns an empty text when X holds no numeric data. Otherwise it asks for all the statistics and
// writes a line for each, in index order.
std::string statisticsText(records::CProcDoc& record, int slot)
{
    const std::vector<double>* values = record.variableTable[0].numbers();
    if (!values)
        return {};
    // Every flag is set, as in saveProbeResults, so the pane and the saved column come from the
    // same request.
    mf::StatisticFlags flags;
    flags.fill(1);
    mf::StatisticResults results{};
    mf::ComputeSummaryStatistics(*values, flags, results, slot);
    std::string text;
    for (int k = 0; k < mf::kStatisticCount; ++k)
        text += std::string(mf::StatisticName(k)) + " = " +
                mf::FormatNumber(results[static_cast<std::size_t>(k)], kNumberLength) + "\r\n";
    return text;
}

// Gives routines of one, two or three arguments the same call shape. The count includes X and
// tells routineRows which values must be present; the call itself is handed three values whatever
// the count.
struct Routine {
    const char* name;
    int arguments;
    std::function<double(double, double, double)> call;
};

// The lambdas receive X, the first argument and the second argument in that order, and the
// parameter names show what each means to the routine. The order differs between similar routines:
// BinomialLowerTail takes k, n, p but BinomialCdf takes k, p, n, and PoissonCdf takes the mean
// first. A new entry needs the right count, or rows with a missing argument would reach the
// routine.
const std::vector<Routine>& routines()
{
    // Built on the first call and constant afterwards, so the pointers that findRoutine returns
    // stay valid.
    static const std::vector<Routine> table = {
        {"NormalCdf", 1, [](double x, double, double) { return mf::NormalCdf(x); }},
        {"InverseNormal", 1, [](double p, double, double) { return mf::InverseNormal(p); }},
        {"TDistCdf", 2, [](double t, double df, double) { return mf::TDistCdf(t, df); }},
        {"TQuantile", 2, [](double p, double df, double) { return mf::TQuantile(p, df); }},
        {"GammaFunction", 1, [](double x, double, double) { return mf::GammaFunction(x); }},
        {"LogGamma", 1, [](double x, double, double) { return mf::LogGamma(x); }},
        {"IncompleteBeta", 3, [](double x, double a, double b) { return mf::IncompleteBeta(x, a, b); }},
        {"FDistCdf", 3, [](double f, double a, double b) { return mf::FDistCdf(f, a, b); }},
        {"FDensity", 3, [](double x, double a, double b) { return mf::FDensity(x, a, b); }},
        {"ChiSquareCdf", 2, [](double x, double df, double) { return mf::ChiSquareCdf(x, df); }},
        {"ChiSquareUpperTail", 2, [](double x, double df, double) { return mf::ChiSquareUpperTail(x, df); }},
        {"ChiSquareQuantile", 2, [](double p, double df, double) { return mf::ChiSquareQuantile(p, df); }},
        {"ChiSquareUpperQuantile", 2, [](double p, double df, double) { return mf::ChiSquareUpperQuantile(p, df); }},
        {"GammaLowerTail", 2, [](double x, double a, double) { return mf::GammaLowerTail(x, a); }},
        {"GammaUpperTail", 2, [](double x, double a, double) { return mf::GammaUpperTail(x, a); }},
        {"GammaQuantile", 2, [](double p, double a, double) { return mf::GammaQuantile(p, a); }},
        {"PoissonLowerTail", 2, [](double k, double mean, double) { return mf::PoissonLowerTail(k, mean); }},
        {"PoissonUpperTail", 2, [](double k, double mean, double) { return mf::PoissonUpperTail(k, mean); }},
        {"PoissonInverse", 2, [](double p, double mean, double) { return mf::PoissonInverse(p, mean); }},
        {"PoissonCdf", 2, [](double mean, double k, double) { return mf::PoissonCdf(mean, k); }},
        {"BinomialLowerTail", 3, [](double k, double n, double p) { return mf::BinomialLowerTail(k, n, p); }},
        {"BinomialUpperTail", 3, [](double k, double n, double p) { return mf::BinomialUpperTail(k, n, p); }},
        {"BinomialInverse", 3, [](double q, double n, double p) { return mf::BinomialInverse(q, n, p); }},
        {"BinomialCdf", 3, [](double k, double p, double n) { return mf::BinomialCdf(k, p, n); }},
        {"SafePow", 2, [](double x, double y, double) { return mf::SafePow(x, y); }},
        {"SafeSqrt", 1, [](double x, double, double) { return mf::SafeSqrt(x); }},
        {"SafeExp", 1, [](double x, double, double) { return mf::SafeExp(x); }},
        {"SafeLog", 1, [](double x, double, double) { return mf::SafeLog(x); }},
        {"SafeLog10", 1, [](double x, double, double) { return mf::SafeLog10(x); }},
        {"SafeDivide", 2, [](double x, double y, double) { return mf::SafeDivide(x, y); }},
    };
    return table;
}

// A linear search that ignores case and needs the whole name to match. The lengths are compared
// first, which keeps the character comparison in bounds and rules out prefixes: "safelog" has 7
// characters and finds SafeLog, not the 9 of SafeLog10. A blank or unknown name gives null.
const Routine* findRoutine(std::string_view name)
{
    for (const Routine& routine : routines())
        if (name.size() == std::strlen(routine.name) &&
            std::equal(name.begin(), name.end(), routine.name, [](char a, char b) {
                // The casts are needed because tolower is undefined for negative values, which a
                // plain char can hold.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return &routine;
    return nullptr;
}

// Reads a column that was not loaded, or one shorter than the row asked for, as missing. Columns
// of different lengths can therefore be used side by side.
double valueAt(const records::VariableEntry& entry, std::size_t row)
{
    const std::vector<double>* values = entry.numbers();
    return values && row < values->size() ? (*values)[row] : records::kMissing;
}

// Tells apart the outcomes of a row: no routine, an argument missing, refused, or computed. A
// refused row keeps the missing value, so Save Results writes it as missing while the text pane
// can still say "refused".
struct RoutineRow {
    const Routine* routine = nullptr; // null: the row names no routine
    double value = records::kMissing; // missing when refused or an argument is missing
    bool refused = false;
};

// The routine each row names, applied to the row's X and arguments.
std::vector<RoutineRow> routineRows(const records::CProcDoc& record)
{
    const records::VariableEntry& names = record.variableTable[1];
    const std::string* packed = names.characters();
    if (!packed)
        return {};
    // A width of at least 1 keeps the division below from dividing by zero.
    const int width = std::max(names.width, 1);
    // The names column sets the number of rows, however long X is. A packed text of 60 characters
    // at width 20 gives 3 rows, and a leftover shorter than the width is dropped.
    std::vector<RoutineRow> rows(packed->size() / static_cast<std::size_t>(width));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        RoutineRow& out = rows[row];
        out.routine = findRoutine(mf::TrimBlanks(mf::GetFixedString(*packed, width, static_cast<int>(row))));
        if (!out.routine)
            continue;
        const double arguments[3] = {valueAt(record.variableTable[0], row), valueAt(record.variableTable[2], row),
                                     valueAt(record.variableTable[3], row)};
        // Only the arguments the routine takes count. NormalCdf runs with both argument columns
        // empty, while TDistCdf without its degrees of freedom is left missing and is not called.
        bool missing = false;
        for (int k = 0; k < out.routine->arguments; ++k)
            missing = missing || records::isMissing(arguments[k]);
        if (missing)
            continue;
        // The refusal is caught inside the loop, so one bad row does not stop the rows after it.
        // Other exceptions pass through to the caller.
        try {
            out.value = out.routine->call(arguments[0], arguments[1], arguments[2]);
        } catch (const platform::UserError&) {
            out.refused = true;
        }
    }
    return rows;
}

// Rows that name no routine are left out, but the number printed is still the row's own: names in
// rows 1 and 3 print as 1 and 3. A row with a missing argument shows its number and name with
// nothing after them.
std::string routinesText(const records::CProcDoc& record)
{
    const std::vector<RoutineRow> rows = routineRows(record);
    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].routine)
            continue;
        // Most routines give tails: a value is shown however small, never as round-off.
        const std::string shown = rows[row].refused ? "refused"
                                  : records::isMissing(rows[row].value)
                                      ? std::string()
                                      : mf::FormatProbability(rows[row].value, kNumberLength);
        text += std::to_string(row + 1) + " " + rows[row].routine->name + " " + shown + "\r\n";
    }
    return text;
}

// Graph item 8: X against the row number, the axes scaled to the values present.
void buildProbeGraph(records::PaneView* view, int slot, records::CProcDoc& record, records::PaneGraphRecord* graph)
{
    // Comes first because the drawing calls below are not passed the graph record.
    mf::SetCurrentGraphRecord(graph);
    if (!mf::BeginGraphPane(0, 0))
        return;
    const records::VariableEntry& x = record.variableTable[0];
    // Three parallel lists with one element per value present. Row numbers count from 1 and marks
    // from 0, so X of 4, missing, 7 gives rows 1 and 3 with marks 0 and 2.
    std::vector<double> rows, values;
    std::vector<std::int32_t> marks;
    if (const std::vector<double>* column = x.numbers())
        for (std::size_t row = 0; row < column->size(); ++row)
            if (!records::isMissing((*column)[row])) {
                rows.push_back(static_cast<double>(row + 1));
                values.push_back((*column)[row]);
                marks.push_back(static_cast<std::int32_t>(row));
            }
    // The horizontal axis covers the whole column, missing rows included. The lower bound of 1 in
    // the next step keeps the axis end from falling below its start when X is empty.
    const double rowCount = static_cast<double>(x.numbers() ? x.numbers()->size() : 0);
    mf::SetAxisScale(1, 1.0, std::max(rowCount, 1.0), 'N');
    // The extremes already include the offset. When no value is present both limits are passed as
    // missing, not as stale numbers.
    mf::SetAxisScale(2, x.count > 0 ? x.minimum : records::kMissing, x.count > 0 ? x.maximum : records::kMissing, 'N');
    mf::graphBuilder().setTickCounts();
    // Stored before the titles that refer to it as {1}.
    mf::SetGraphTitleLine(x.expression, 1);
    mf::SetGraphTitles("Plot of {1}", "", "Row number", "{1}");
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    mf::graphBuilder().addPoints(rows, values, marks, 0, 1);
    mf::FinishGraphPane(view, slot);
}

// Writes one result into its prepared column, a cell per value.
void writeColumn(int column, const std::vector<double>& values)
{
    // The sheet grows when the result is longer than it and is never shortened here. Sheet rows
    // count from 1 and the vector from 0. An empty result writes no cell and sets the column's
    // length to 0.
    const int rows = static_cast<int>(values.size());
    if (rows > gridell::GetNrows())
        gridell::SetNrows(rows);
    for (int row = 1; row <= rows; ++row)
        gridell::MySSSetData(column, row, mf::FormatSavedValue(values[static_cast<std::size_t>(row - 1)]));
    gridell::SetLength(column, rows, 0);
}

// Computes both results before touching the sheet. In the dialog's arrays index 0 stands for the
// statistics and index 1 for the routine values, and the writing below relies on that order.
void saveProbeResults(records::CProcDoc& record, int slot)
{
    constexpr int kStatusNoSheet = 23;
    constexpr int kLoadDataFirst = 1006;
    // Tested before the dialog opens, so no target columns are asked for when there is no sheet to
    // write to.
    if (gridell::Status(kStatusNoSheet)) {
        mf::ShowWarningById(kLoadDataFirst);
        return;
    }
    mf::CSaveResultsDialog dialog;
    dialog.count = 2;
    dialog.procedure = record.procCode;
    dialog.labels[0] = "Summary Statistics";
    dialog.labels[1] = "Function Values";
    dialog.targets[0] = "STATS";
    dialog.targets[1] = "FVALUES";
    if (dialog.doModal() != platform::kIdOk)
        return;

    // Stays empty when X has no numeric data. Otherwise statistic k, counted from 0, lands in row
    // k + 1.
    std::vector<double> statistics;
    if (const std::vector<double>* values = record.variableTable[0].numbers()) {
        mf::StatisticFlags flags;
        flags.fill(1);
        mf::StatisticResults results{};
        mf::ComputeSummaryStatistics(*values, flags, results, slot);
        statistics.assign(results.begin(), results.end());
    }
    // Takes every row, including those without a routine or with a refusal, which carry the
    // missing value. Row n of the saved column thus belongs to row n of the input.
    std::vector<double> functionValues;
    for (const RoutineRow& row : routineRows(record))
        functionValues.push_back(row.value);

    // Nothing is tied until the computing is done, so an exception there cannot leave the file
    // tied. The two columns are written between this call and UntieFile.
    gridell::TieFile(0);
    if (dialog.selected[0])
        writeColumn(dialog.columns[0], statistics);
    if (dialog.selected[1])
        writeColumn(dialog.columns[1], functionValues);
    gridell::UntieFile();
    gridell::SetChangeFlag(1);
}

} // namespace

// Overwrites the whole record, so anything the caller has set in it before is lost.
void describeProbe(records::CustomProcRecord& record)
{
    // Zeroing first leaves the counts and names not set below at zero and empty.
    std::memset(&record, 0, sizeof record);
    // Cuts a long text to the size less one. The last byte is set by hand because strncpy adds no
    // terminator when the text fills the space: a field of 8 bytes keeps 7 characters.
    const auto copy = [](char* destination, std::size_t size, const char* text) {
        std::strncpy(destination, text, size - 1);
        destination[size - 1] = '\0';
    };
    copy(record.name, sizeof record.name, "Framework Probe");
    // Four variable strings and one selection make up the five texts that ProbeSetup appends, in
    // that order.
    record.variableStrings = 4;
    record.selectionString = 1;
    record.textItems = 2;
    record.graphItems = 1;
    // These must spell the exported functions below exactly. They are plain strings, so renaming a
    // function still compiles but leaves its name here pointing at nothing.
    const char* entries[] = {"ProbeDialog", "ProbeBegin", "ProbeBeginAgain", "ProbeItem",
                             "ProbeOpts",   "ProbeSetup", "ProbeVsave"};
    for (std::size_t k = 0; k < std::size(entries); ++k)
        copy(record.entryNames[k], sizeof record.entryNames[k], entries[k]);
    copy(record.textItemNames[0], sizeof record.textItemNames[0], "Summary Statistics");
    copy(record.textItemNames[1], sizeof record.textItemNames[1], "Routines");
    copy(record.graphItemNames[0], sizeof record.graphItemNames[0], "X against Row");
}

} // namespace testmodule

// Returns 1 when accepted and 0 when cancelled, in which case the texts handed over earlier stay
// as they were. The casebook is stored because ProbeSetup is not passed one and looks it up in the
// context.
ORVAN_ENTRY int ProbeDialog(int /*slot*/, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                            records::DataSheetView* /*sheetView*/, int /*redo*/, int /*variant*/)
{
    modframework::moduleContext().setCasebook(casebook);
    testmodule::ProbeInputDialog dialog;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    testmodule::handedOver() = dialog.texts;
    return 1;
}

ORVAN_ENTRY void ProbeSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                            std::string& titleBuffer, int /*redo*/, int variant)
{
    // The slot indexes launchCommand below, so its range is checked before anything is stored.
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    // The later entries receive only the slot and find the record through recordOf.
    modframework::fileRecord(slot, record, frame);
    record->procCode = records::kFirstCustomCode + variant;
    // Without a casebook the row and item counts in the record are left untouched.
    if (auto* casebook = modframework::moduleContext().currentCasebook()) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = records::kFirstCustomCommand + variant;
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        record->tabularItemCount = casebook->defaultTabularItems;
        // The probe has one graph item.
        record->graphicalItemCount = std::min(casebook->defaultGraphicalItems, 1);
    }
    record->tabularOptionsMask = 1; // item 1 has options
    titleBuffer.assign("Framework Probe");
    // A zero character goes before each text, even an empty one, so every text keeps its position.
    // X "height" with names "fn" and three blank fields gives the title, height, fn and three
    // empty strings.
    for (const std::string& text : testmodule::handedOver()) {
        titleBuffer.push_back('\0');
        titleBuffer.append(text);
    }
}

ORVAN_ENTRY int ProbeBegin(int slot, int /*variant*/, int /*unused*/)
{
    auto* record = modframework::recordOf(slot);
    if (!record)
        return 0;
    testmodule::loadProbe(*record, slot);
    return 1;
}

// Restores an analysis without its dialog or set-up, so it files the record and sets the casebook
// itself. The offset comes from the record's option, so the earlier shift is applied again to the
// newly read X.
ORVAN_ENTRY void ProbeBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                                 records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                                 records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    modframework::fileRecord(slot, record, frame);
    modframework::moduleContext().setCasebook(casebook);
    testmodule::loadProbe(*record, slot);
}

// Builds one item from the loaded columns. Other item numbers, and the graph item without a graph
// record, do nothing.
ORVAN_ENTRY void ProbeItem(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,
                           int /*variant*/)
{
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record || !view)
        return;
    if (item == 1)
        modframework::StorePaneText(view, slot, item, testmodule::statisticsText(*record, slot));
    else if (item == 2)
        modframework::StorePaneText(view, slot, item, testmodule::routinesText(*record));
    else if (item == records::kFirstGraphItem && graph)
        testmodule::buildProbeGraph(view, slot, *record, graph);
}

// The analysis options: the number added to X. Both items are built again with it.
ORVAN_ENTRY int ProbeOpts(records::PaneView* /*view*/, int slot, int item, records::PaneGraphRecord* /*graph*/,
                          int /*variant*/, std::string& text, int* index)
{
    // The outputs are cleared before the first return, so the caller finds them defined after a
    // cancel as well.
    text.clear();
    if (index)
        *index = 0;
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record || item != 1)
        return 0;
    testmodule::ProbeOptionsDialog dialog(record->optionValue(0));
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    record->setOptionValue(0, dialog.offset);
    // Reads X again before adding the new offset, so changing it from 5 to 2 gives X + 2 and not X
    // + 7.
    testmodule::loadProbe(*record, slot);
    // Items count from 1 and these flags from 0, so element 1 belongs to text item 2.
    record->itemDirty[0] = 1;
    record->itemDirty[1] = 1;
    return 1;
}

// Save Results: the summary statistics of X and the routines' values, row by row.
ORVAN_ENTRY void ProbeVsave(int slot)
{
    if (records::CProcDoc* record = modframework::recordOf(slot))
        testmodule::saveProbeResults(*record, slot);
}

// The functions are looked up by name, so no call in this code would expose a wrong signature.
// These checks stop the build when an entry no longer has its expected type.
static_assert(std::is_same_v<decltype(ProbeDialog), records::DialogEntryL>);
static_assert(std::is_same_v<decltype(ProbeSetup), records::SetupEntryVariant>);
static_assert(std::is_same_v<decltype(ProbeBegin), records::BeginEntry2>);
static_assert(std::is_same_v<decltype(ProbeBeginAgain), records::BeginAgainEntryVariant>);
static_assert(std::is_same_v<decltype(ProbeItem), records::ItemEntryVariant>);
static_assert(std::is_same_v<decltype(ProbeOpts), records::OptsEntryLong>);
static_assert(std::is_same_v<decltype(ProbeVsave), records::VsaveEntry>);
