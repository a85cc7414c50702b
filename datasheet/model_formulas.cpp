#include "datasheet/model_formulas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "datasheet/column_numbers.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/formula_evaluator.h"
#include "datasheet/formula_functions.h"
#include "datasheet/formula_parser.h"
#include "datasheet/formula_sheet.h"
#include "datasheet/sheet_messages.h"
#include "records/missing_value.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr std::array<std::string_view, kModelParameters> kPlaceholders = {
    "1.2345e40", "1.2345e41", "1.2345e42", "1.2345e43", "1.2345e44", "1.2345e45",
    "1.2345e46", "1.2345e47", "1.2345e48", "1.2345e49", "1.2345e50", "1.2345e51",
};

// The sheet as a held model reads it. While a model is held the data file is tied and its
// records locked, so a cell read once stands for every later evaluation: a fit evaluates the
// model hundreds of times over every row, and reading a cell from the sheet costs far more than
// the arithmetic on it.
class HeldModelEnvironment final : public FormulaEnvironment {
public:
    std::string functionName(int stringId) const override { return base().functionName(stringId); }
    char decimalCharacter() const override { return base().decimalCharacter(); }
    int columnCount() const override { return base().columnCount(); }
    std::string columnName(int record) const override { return base().columnName(record); }
    char columnType(int record) const override { return base().columnType(record); }
    int columnWidth(int record) const override { return base().columnWidth(record); }
    int rowsToUse() const override { return base().rowsToUse(); }
    records::SheetValue columnValue(int record, int row) const override
    {
        if (record < 0 || row < 1)
            return base().columnValue(record, row);
        Column& column = columns_[record];
        const auto at = static_cast<std::size_t>(row - 1);
        if (at >= column.read.size()) {
            column.read.resize(at + 1, 0);
            column.values.resize(at + 1);
        }
        if (!column.read[at]) {
            column.values[at] = base().columnValue(record, row);
            column.read[at] = 1;
        }
        return column.values[at];
    }
    // A numeric column's rows as one block, read once for every evaluation and copied in one
    // pass (not cleared first). The sheet's numbers of the column, parsed once and kept while its
    // texts stay as they are, serve where it keeps them: they are what its cells give.
    bool columnNumbers(int record, std::size_t count, std::vector<double>& out) const override
    {
        if (record < 0)
            return false;
        std::vector<double>& held = numbers_[record];
        if (held.empty() && count > 0)
            if (const ColumnNumbers* kept = GetColumnNumbers(record + 1)) {
                const std::size_t present = std::min(count, kept->numbers.size());
                held.assign(kept->numbers.begin(), kept->numbers.begin() + static_cast<std::ptrdiff_t>(present));
                held.resize(count, records::kMissing);
            }
        for (std::size_t at = held.size(); at < count; ++at)
            held.push_back(columnValue(record, static_cast<int>(at) + 1).number);
        out.assign(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count));
        return true;
    }
    // Forgets what was read: the next model may see another sheet.
    void forget()
    {
        columns_.clear();
        numbers_.clear();
    }

private:
    struct Column {
        std::vector<records::SheetValue> values;
        std::vector<char> read;
    };
    static const FormulaEnvironment& base() { return sheetFormulaEnvironment(); }
    mutable std::map<int, Column> columns_;
    mutable std::map<int, std::vector<double>> numbers_;
};

// A part of the model whose values are kept from one evaluation to the next: a fit changes one
// parameter at a time to form its derivatives, and a part that does not read that parameter has
// the values it had. The part is a run of the postfix list, [first, last], whose operators are
// element-wise functions of the values before them; its values stand for as long as the
// parameters it reads keep theirs.
struct KeptPart {
    bool chosen = false;
    std::size_t first = 0;
    std::size_t last = 0;
    std::vector<int> placeholders; // the parameters the part reads
    bool held = false;              // values holds the part's values at `parameters`
    std::array<double, kModelParameters> parameters{};
    TokenValues values;
};

// The parsed model. The run consumes the list it runs, so every evaluation runs a backup copy
// and the model itself, with its constants and placeholders, stays as it was parsed.
struct Model {
    TokenList postfix;
    TokenList backup;
    KeptPart kept;
    bool parsed = false; // a model is held and can be evaluated
    bool tied = false;   // the pre-parser's tie is still held
    bool locked = false; // the pre-parser's record lock is still held
    std::vector<std::string> names; // what each placeholder stands for in the user's formula
    HeldModelEnvironment sheet;     // the cells the model's evaluations read
};

// The message with every placeholder in its quoted text replaced by the name it stands for.
FormulaMessage namedMessage(FormulaMessage message, const std::vector<std::string>& names)
{
    std::string& text = message.argument;
    std::string named;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t k = 0;
        while (k < names.size() && k < kPlaceholders.size() && text.compare(at, kPlaceholders[k].size(), kPlaceholders[k]) != 0)
            ++k;
        if (k < names.size() && k < kPlaceholders.size()) {
            named += names[k];
            at += kPlaceholders[k].size();
        } else {
            named += text[at++];
        }
    }
    text = std::move(named);
    return message;
}

Model& model()
{
    static Model held;
    return held;
}

void untie(Model& m)
{
    if (m.tied) {
        m.tied = false;
        UntieFile();
    }
}

// After a failed run the model is gone and the file untied; the record lock stays until the
// cleanup, as the caller expects.
int dropModel(Model& m)
{
    m.postfix.clear();
    m.backup.clear();
    m.kept = KeptPart{};
    m.parsed = false;
    m.sheet.forget();
    untie(m);
    dataSheet().formulas.lastResult.freeValues();
    return 0;
}

// The parameter a token stands for, or -1.
int placeholderOf(const CToken& token)
{
    if (token.name.empty() || token.name.front() != '@' || token.count == 0 || token.numbers.empty())
        return -1;
    const auto found = std::find(kPlaceholders.begin(), kPlaceholders.end(), token.text);
    return found != kPlaceholders.end() ? static_cast<int>(found - kPlaceholders.begin()) : -1;
}

void setParameters(TokenList& postfix, const double* parameters)
{
    for (CToken& token : postfix)
        if (const int k = placeholderOf(token); k >= 0)
            token.numbers[0] = parameters[k];
}

// The part of the model worth keeping: of the runs of element-wise operators and the values they
// take, the one with the most operators (two at least) that leaves out a parameter the model
// reads. None where the list separates the arguments of a function.
KeptPart choosePart(const TokenList& postfix)
{
    KeptPart part;
    const std::size_t n = postfix.size();
    std::vector<std::size_t> start(n);
    std::vector<int> operators(n, 0);
    std::vector<char> elementWise(n, 1);
    std::vector<unsigned> reads(n, 0);
    unsigned everyRead = 0;
    for (std::size_t t = 0; t < n; ++t) {
        const CToken& token = postfix[t];
        start[t] = t;
        if (!token.isOperator()) {
            if (const int k = placeholderOf(token); k >= 0)
                reads[t] = 1u << k;
            everyRead |= reads[t];
            continue;
        }
        const int code = token.code();
        if (code == kCodeSeparator)
            return part;
        elementWise[t] = elementFunction(code) != nullptr ? 1 : 0;
        operators[t] = 1;
        std::size_t at = t;
        for (int operand = operandCount(code); operand > 0; --operand) {
            if (at == 0)
                return part; // too few operands: the run says so
            const std::size_t below = at - 1;
            operators[t] += operators[below];
            elementWise[t] = static_cast<char>(elementWise[t] && elementWise[below]);
            reads[t] |= reads[below];
            at = start[below];
        }
        start[t] = at;
    }
    int best = 1;
    for (std::size_t t = 0; t < n; ++t)
        if (postfix[t].isOperator() && elementWise[t] && operators[t] > best && (reads[t] | everyRead) != reads[t]) {
            best = operators[t];
            part.chosen = true;
            part.first = start[t];
            part.last = t;
            part.placeholders.clear();
            for (int k = 0; k < kModelParameters; ++k)
                if ((reads[t] >> k) & 1u)
                    part.placeholders.push_back(k);
        }
    return part;
}

// Whether the kept values are the part's at these parameters (the same bits).
bool keptHolds(const KeptPart& part, const double* parameters)
{
    return part.held && std::all_of(part.placeholders.begin(), part.placeholders.end(), [&](int k) {
               return std::memcmp(&part.parameters[static_cast<std::size_t>(k)], &parameters[k], sizeof(double)) == 0;
           });
}

// The list to run: the model with its kept part's values in place of the part, the part run now
// where its values are not kept. False where the part cannot stand apart (it fails, or meets a
// domain error, which the whole list's run then reports in its order): the whole list runs.
bool withKeptPart(Model& m, const double* parameters)
{
    KeptPart& part = m.kept;
    if (!part.chosen)
        return false;
    CToken kept;
    if (keptHolds(part, parameters)) {
        static_cast<TokenValues&>(kept) = part.values;
    } else {
        part.held = false;
        TokenList run(m.postfix.begin() + static_cast<std::ptrdiff_t>(part.first),
                      m.postfix.begin() + static_cast<std::ptrdiff_t>(part.last) + 1);
        EvaluationContext context(m.sheet);
        try {
            if (!RunPostfix(run, context, false) || context.domainError != 0 || run.front().isCharacter())
                return false;
        } catch (...) {
            return false;
        }
        part.values = static_cast<const TokenValues&>(run.front());
        part.values.column = -1;
        std::copy_n(parameters, kModelParameters, part.parameters.begin());
        part.held = true;
        static_cast<TokenValues&>(kept) = std::move(static_cast<TokenValues&>(run.front()));
        kept.column = -1;
    }
    kept.name = "$kept";
    kept.text = kept.name;
    m.backup.clear();
    m.backup.reserve(m.postfix.size() - (part.last - part.first));
    m.backup.insert(m.backup.end(), m.postfix.begin(), m.postfix.begin() + static_cast<std::ptrdiff_t>(part.first));
    m.backup.push_back(std::move(kept));
    m.backup.insert(m.backup.end(), m.postfix.begin() + static_cast<std::ptrdiff_t>(part.last) + 1, m.postfix.end());
    return true;
}

} // namespace

int CallModelPreParser(std::string_view formula, std::span<const std::string> names)
{
    Model& m = model();
    if (m.locked || m.tied)
        ModelParserCleanup(); // a model left by a caller that skipped the cleanup
    const std::string text = RemoveBlanksOutsideQuotes(formula);
    dataSheet().columns.lockRecords();
    m.locked = true;
    TieFile(1);
    m.tied = true;
    dataSheet().formulas.domainError = 0;
    m.postfix.clear();
    m.kept = KeptPart{};
    m.sheet.forget();
    m.names.assign(names.begin(), names.end());
    FormulaMessage message;
    if (!ParseExpression(text, sheetFormulaEnvironment(), m.postfix, message)) {
        showFormulaMessage(namedMessage(message, m.names));
        m.postfix.clear();
        untie(m);
        m.locked = false;
        dataSheet().columns.unlockRecords();
        return 0;
    }
    m.kept = choosePart(m.postfix);
    m.parsed = true;
    return 1;
}

namespace {

// Evaluates the held model; on success hands its values to deliver(result), whose return is the
// result. onDomainError is called where a domain error is not shown.
template <class Deliver, class DomainError>
int runHeldModel(const double* parameters, int showErrors, int domainErrorResult, Deliver deliver, DomainError onDomainError)
{
    Model& m = model();
    if (!m.parsed || parameters == nullptr)
        return 0;
    setParameters(m.postfix, parameters);
    FormulaState& state = dataSheet().formulas;
    state.lastResult.freeValues();
    state.domainError = 0;
    if (!withKeptPart(m, parameters))
        m.backup = m.postfix;
    EvaluationContext context(m.sheet);
    bool ran = false;
    try {
        ran = RunPostfix(m.backup, context, false);
    } catch (...) {
        dropModel(m);
        SheetReportException(std::current_exception());
        return 0;
    }
    if (!ran) {
        showFormulaMessage(namedMessage(context.message, m.names));
        return dropModel(m);
    }
    CToken& last = m.backup.front();
    state.lastResult = LastResult{};
    static_cast<TokenValues&>(state.lastResult) = std::move(static_cast<TokenValues&>(last));
    if (!last.isColumnReference())
        state.lastResult.column = -1;
    m.backup.clear();
    // Characters cannot be handed back as numbers.
    if (state.lastResult.isCharacter()) {
        WarnById(ids::kModelNeedsNumbers);
        return dropModel(m);
    }
    if (context.domainError != 0) {
        state.domainError = context.domainError;
        if (showErrors != 0)
            WarnById(domainMessageId(context.domainError));
        else
            onDomainError();
        state.lastResult.freeValues();
        return domainErrorResult != 0 ? 1 : 0;
    }
    LastResult& result = state.lastResult;
    if (result.column >= 0) {
        result = LastResult{};
        return 0;
    }
    const int delivered = deliver(result);
    result.freeValues();
    return delivered;
}

} // namespace

int CallModelParser(const double* parameters, double* values, int capacity, int showErrors, int domainErrorResult)
{
    return runHeldModel(
        parameters, showErrors, domainErrorResult,
        [&](LastResult& result) {
            if (values == nullptr || result.count > static_cast<std::uint32_t>(std::max(capacity, 0))) {
                WarnById(ids::kModelTooManyValues);
                return 0;
            }
            if (result.count > 1 && result.numbers.size() >= result.count)
                std::copy_n(result.numbers.begin(), result.count, values);
            else
                for (std::size_t i = 0; i < result.count; ++i)
                    values[i] = result.numberAt(i);
            return 1;
        },
        [&] {
            if (values != nullptr && capacity > 0)
                values[0] = records::kMissing;
        });
}

int CallModelParserInto(const double* parameters, std::vector<double>& values, std::size_t capacity, int showErrors,
                        int domainErrorResult)
{
    return runHeldModel(
        parameters, showErrors, domainErrorResult,
        [&](LastResult& result) {
            if (result.count > capacity) {
                WarnById(ids::kModelTooManyValues);
                return 0;
            }
            if (result.count > 1 && result.numbers.size() >= result.count) {
                // The caller's old block goes with the result's values.
                values.swap(result.numbers);
                values.resize(result.count);
            } else {
                std::vector<double> read(result.count);
                for (std::size_t i = 0; i < result.count; ++i)
                    read[i] = result.numberAt(i);
                values = std::move(read);
            }
            return 1;
        },
        [&] { values.assign(1, records::kMissing); });
}

void ModelParserCleanup()
{
    Model& m = model();
    untie(m);
    if (m.locked) {
        m.locked = false;
        dataSheet().columns.unlockRecords();
    }
    m.postfix.clear();
    m.backup.clear();
    m.kept = KeptPart{};
    m.names.clear();
    m.sheet.forget();
    m.parsed = false;
}

} // namespace gridell
