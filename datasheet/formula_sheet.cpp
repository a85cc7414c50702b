/*
 * Connects the formula language to the current data sheet. An environment object reads the sheet's
 * columns, and the free functions run the parser and evaluator over it, turning a failure into a
 * warning and a 0. The domain error of an evaluation goes to the sheet's formula state, and
 * domainMessageId maps such codes to string ids. Two scope classes change sheet-wide state and
 * undo it in their destructors, except where a frame is kept.
 */
#include "datasheet/formula_sheet.h"

#include <exception>
#include <utility>

#include "calllayer/call_layer.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/formula_evaluator.h"
#include "datasheet/sheet_messages.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

// Holds no data of its own: it goes to dataSheet() on every call, so the one shared instance
// follows the sheet as it changes.
class SheetEnvironment : public FormulaEnvironment {
public:
    std::string functionName(int stringId) const override { return sheetString(stringId); }
    char decimalCharacter() const override { return store().locale().decimal; }
    int columnCount() const override { return store().recordCount(); }
    std::string columnName(int record) const override { return std::string(store().record(record).nameText()); }
    char columnType(int record) const override { return store().record(record).typeLetter; }
    int columnWidth(int record) const override { return GetWidth(record); }
    int rowsToUse() const override { return RowsToUse(); }
    records::SheetValue columnValue(int record, int row) const override
    {
        records::SheetValue value;
        // Records count from 0 but this call takes columns from 1, so record 0 is read as column
        // 1; rows already count from 1.
        MySSGetData(record + 1, row, value);
        return value;
    }

private:
    static const ColumnStore& store() { return dataSheet().columns; }
};

}  // namespace

const FormulaEnvironment& sheetFormulaEnvironment()
{
    static const SheetEnvironment environment;
    return environment;
}

// The base is held by reference and must outlive this object; the name is copied.
RenamedColumnEnvironment::RenamedColumnEnvironment(const FormulaEnvironment& base, int record, std::string_view name)
    : base_(base), record_(record), name_(name)
{
}

std::string RenamedColumnEnvironment::columnName(int record) const
{
    return record == record_ ? name_ : base_.columnName(record);
}

int EvaluateExpression(std::string_view text, int checkOnly, TokenValues& result)
{
    FormulaState& state = dataSheet().formulas;
    // Cleared first, so a failed or throwing evaluation leaves 0 and not the code of an earlier
    // call.
    state.domainError = 0;
    FormulaMessage message;
    int domainError = 0;
    bool evaluated = false;
    TieFile(1);
    try {
        evaluated = evaluateFormula(text, sheetFormulaEnvironment(), checkOnly != 0, result, domainError, message);
    } catch (...) {
        // Each path after TieFile(1) needs its own UntieFile before anything is reported. A throw
        // may leave the result half filled, hence the reset.
        UntieFile();
        result = TokenValues{};
        SheetReportException(std::current_exception());
        return 0;
    }
    UntieFile();
    if (!evaluated) {
        showFormulaMessage(message);
        return 0;
    }
    // A return of 1 can come with a nonzero code here, so success alone does not rule out a domain
    // error.
    state.domainError = domainError;
    return 1;
}

int ParseExpression(std::string_view text, TokenList& postfixList)
{
    FormulaMessage message;
    // Four arguments select the parser's overload, so this is not recursion.
    if (ParseExpression(text, sheetFormulaEnvironment(), postfixList, message))
        return 1;
    showFormulaMessage(message);
    return 0;
}

int domainMessageId(int code)
{
    static constexpr std::pair<int, int> kMessages[] = {
        {105, ids::kFactDomain},        {106, ids::kSqrtDomain},       {107, ids::kLog10Domain},
        {108, ids::kLogDomain},         {109, ids::kExpDomain},        {111, ids::kExp10Domain},
        {116, ids::kAsinDomain},        {118, ids::kAcosDomain},       {119, ids::kTanDomain},
        {122, ids::kAsinrDomain},       {124, ids::kAcosrDomain},      {204, ids::kDivisionByZero},
        {205, ids::kPowerDomain},       {220, ids::kInvStudentDomain}, {221, ids::kChiSquareDomain},
        {222, ids::kInvChiSquareDomain}, {300, ids::kNormalDomain},    {301, ids::kInvNormalDomain},
        {302, ids::kSnedecorDomain},    {303, ids::kInvSnedecorDomain}, {304, ids::kBetaDomain},
        {305, ids::kInvBetaDomain},     {kOverflowDomain, ids::kResultTooLarge},
    };
    for (const auto& [each, id] : kMessages)
        if (each == code)
            return id;
    // Codes without an entry, such as 110, end here.
    return 0;
}

void showFormulaMessage(const FormulaMessage& message)
{
    if (message.id == 0)
        return;
    if (message.argument.empty())
        WarnById(message.id);
    else
        WarnFormattedById(message.id, message.argument);
}

ExpressionFrame::ExpressionFrame()
{
    tobrin::NTHourGlassOn();
    dataSheet().columns.lockRecords();
}

ExpressionFrame::~ExpressionFrame()
{
    if (!kept_)
        endKept();
}

// Static because the kept frame object may be gone by now. Call it once for each kept frame, or
// the lock and cursor calls no longer pair up.
void ExpressionFrame::endKept()
{
    dataSheet().columns.unlockRecords();
    tobrin::NTHourGlassOff();
}

// The earlier flag is saved so that an inner scope does not end the quiet of an outer one. The
// text is cleared only on entry, so it can still be read after the scope.
QuietFormulaMessages::QuietFormulaMessages() : wasQuiet_(dataSheet().quietMessages)
{
    dataSheet().quietMessages = true;
    dataSheet().lastMessageText.clear();
}

QuietFormulaMessages::~QuietFormulaMessages()
{
    dataSheet().quietMessages = wasQuiet_;
}

}  // namespace gridell
