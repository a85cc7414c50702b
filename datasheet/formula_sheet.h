#pragma once

// The formula language over the current data sheet: its column names, types and values, its
// function names (strings of ADELMO) and its decimal character, and the one evaluation entry
// that every expression export uses.

#include <string_view>

#include "datasheet/formula_parser.h"
#include "datasheet/formula_tokens.h"
#include "records/export.h"

namespace gridell {

// The current sheet as the formula language sees it.
ORVAN_EXPORT const FormulaEnvironment& sheetFormulaEnvironment();

// The sheet with one column seen under another name (a rename not yet applied).
class ORVAN_EXPORT RenamedColumnEnvironment : public FormulaEnvironment {
public:
    RenamedColumnEnvironment(const FormulaEnvironment& base, int record, std::string_view name);
    std::string functionName(int stringId) const override { return base_.functionName(stringId); }
    char decimalCharacter() const override { return base_.decimalCharacter(); }
    int columnCount() const override { return base_.columnCount(); }
    std::string columnName(int record) const override;
    char columnType(int record) const override { return base_.columnType(record); }
    int columnWidth(int record) const override { return base_.columnWidth(record); }
    int rowsToUse() const override { return base_.rowsToUse(); }
    records::SheetValue columnValue(int record, int row) const override { return base_.columnValue(record, row); }

private:
    const FormulaEnvironment& base_;
    int record_;
    std::string name_;
};

// Evaluates a normalised expression with the data file tied: 1 with the result (values, count,
// type, width and column record of a plain reference), or 0 after the message was shown (kept
// as text while the sheet's messages are quiet). The domain error goes to the sheet's formula
// state.
ORVAN_EXPORT int EvaluateExpression(std::string_view text, int checkOnly, TokenValues& result);

// Parses a normalised expression over the current sheet; 0 after the message was shown.
ORVAN_EXPORT int ParseExpression(std::string_view text, TokenList& postfixList);

// The string id of the message for a domain-error code; 0 for none.
ORVAN_EXPORT int domainMessageId(int code);

// Shows a message of the formula language as a data-sheet warning.
ORVAN_EXPORT void showFormulaMessage(const FormulaMessage& message);

// The frame of every export that evaluates: the call layer's wait cursor and the column
// records locked for its length, unless released to the caller (the hand-over keeps them
// until its end).
class ORVAN_EXPORT ExpressionFrame {
public:
    ExpressionFrame();
    ~ExpressionFrame();
    ExpressionFrame(const ExpressionFrame&) = delete;
    ExpressionFrame& operator=(const ExpressionFrame&) = delete;
    void keep() { kept_ = true; }
    // Ends a frame that was kept.
    static void endKept();

private:
    bool kept_ = false;
};

// The sheet's warnings kept as text instead of shown, for a scope.
class ORVAN_EXPORT QuietFormulaMessages {
public:
    QuietFormulaMessages();
    ~QuietFormulaMessages();
    QuietFormulaMessages(const QuietFormulaMessages&) = delete;
    QuietFormulaMessages& operator=(const QuietFormulaMessages&) = delete;

private:
    bool wasQuiet_;
};

}  // namespace gridell
