/*
 * Evaluates formula expressions and delivers the outcome as a filled sheet column, a preview
 * message, a value-by-value hand-over or a bare verdict. The entries that take an expression open
 * an ExpressionFrame and go through evaluateIntoLastResult, which keeps the outcome in the data
 * sheet's one LastResult. Because that result is shared, a new evaluation ends an open hand-over
 * and replaces what was there. SetupTheData leaves it filled for GetTheInfo and SendTheData, while
 * the column and preview paths free its values when done.
 */
#include "datasheet/expression_exports.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "calllayer/call_layer.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/experiment_file.h"
#include "datasheet/formula_columns.h"
#include "datasheet/formula_parser.h"
#include "datasheet/formula_sheet.h"
#include "datasheet/sheet_messages.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr int kPreviewValues = 3;
constexpr int kPreviewFieldWidth = 20;

LastResult& lastResult()
{
    return dataSheet().formulas.lastResult;
}

// A hand-over whose reader never made the closing call ends before anything else is evaluated,
// so that the records are not left locked.
void closeHandOver()
{
    LastResult& last = lastResult();
    // The flag records that SetupTheData kept its frame, so only then is there one to end. The
    // reset below clears it, and a second call does not end the frame again.
    if (last.handOverOpen)
        ExpressionFrame::endKept();
    last = LastResult{};
}

// The check sees the text as typed, the evaluation the text without blanks outside quotes. When
// the check fails, the last result stays empty, as closeHandOver has just reset it.
bool evaluateIntoLastResult(std::string_view expression, int checkOnly)
{
    closeHandOver();
    FormulaMessage message;
    if (!CheckExpressionText(expression, sheetFormulaEnvironment(), message)) {
        showFormulaMessage(message);
        return false;
    }
    return EvaluateExpression(RemoveBlanksOutsideQuotes(expression), checkOnly, lastResult()) == 1;
}

// A domain error does not make the evaluation fail, so callers ask for it after a success. True
// means that a warning was shown.
bool reportDomainError()
{
    const int id = domainMessageId(dataSheet().formulas.domainError);
    if (id == 0)
        return false;
    WarnById(id);
    return true;
}

// A plain column is read from the sheet, which counts columns and rows from 1, and a computed
// result from its own values. Numbers are right-aligned: "12.5" gets 20 - 4 = 16 blanks in front.
// The subtraction cannot wrap, because NumberToLevelText gives at most kPreviewFieldWidth
// characters.
std::string previewValue(const LastResult& result, std::size_t i)
{
    if (result.column >= 0) {
        records::SheetValue value;
        MySSGetData(result.column + 1, static_cast<int>(i) + 1, value);
        if (result.isCharacter())
            return value.text;
        const std::string number = NumberToLevelText(value.number, kPreviewFieldWidth, dataSheet().columns.locale());
        return std::string(kPreviewFieldWidth - number.size(), ' ') + number;
    }
    if (result.isCharacter())
        return std::string(result.textAt(i));
    const std::string number = NumberToLevelText(result.numberAt(i), kPreviewFieldWidth, dataSheet().columns.locale());
    return std::string(kPreviewFieldWidth - number.size(), ' ') + number;
}

} // namespace

int CallTheParser(int column, std::string_view expression)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    ExpressionFrame frame;
    if (!evaluateIntoLastResult(expression, 0))
        return 0;
    LastResult& result = lastResult();
    const int record = columns.recordOf(column);
    if (reportDomainError() || record < 0) {
        result.freeValues();
        return 0;
    }
    if (result.count > static_cast<std::uint32_t>(kMaxRows)) {
        WarnFormattedById(ids::kTooManyValues, std::to_string(kMaxRows));
        result.freeValues();
        return 0;
    }
    const int count = static_cast<int>(result.count);

    // The old cells are saved before anything changes, so that a refusal to go on without undo
    // leaves the column as it was.
    sheet.dropUndo();
    // A copy and not a reference, since writeResultIntoColumn changes the record in place.
    const ColumnRecord saved = columns.record(record);
    const int old = std::min(columns.rowCount(), saved.dimensions[0]);
    // The undo copy covers the longer of the new values and the old cells, and at least one row: 5
    // new values over 8 old ones save rows 1 to 8.
    const int savedRows = std::max({count, old, 1});
    columns.setNrows(savedRows);
    int outcome = 1;
    const bool undoKept = tobrin::NTSSClipOut(column, 1, column, savedRows) == 1;
    if (!undoKept) {
        if (SheetAskYesNo(ids::kNoRoomForUndo) != platform::kIdYes) {
            result.freeValues();
            return 0;
        }
        outcome = -1;
    }
    SetChangeFlag(1);
    const bool written = writeResultIntoColumn(column, result, old);
    result.freeValues();
    if (!written)
        return 0;
    // The undo entry is made only after a successful write and only when the old cells were copied
    // out.
    if (undoKept) {
        sheet.undo = PendingUndo{};
        sheet.undo.kind = kUndoFormulaColumn;
        sheet.undo.block = {column, 1, column, std::max(columns.rowCount(), 1)};
        sheet.undo.savedRecord = saved;
    }
    columns.relockCells();
    return outcome;
}

int CheckTheSyntax(std::string_view expression)
{
    ExpressionFrame frame;
    return evaluateIntoLastResult(expression, 1) ? 1 : 0;
}

void DisplayTheResults(std::string_view expression)
{
    ExpressionFrame frame;
    if (!evaluateIntoLastResult(expression, 0))
        return;
    LastResult& result = lastResult();
    if (reportDomainError()) {
        result.freeValues();
        return;
    }
    std::string text = platform::formatMessage(
        sheetString(result.isCharacter() ? ids::kCharacterResultCount : ids::kNumericResultCount),
        {static_cast<long long>(result.count)});
    text += "\r\n";
    // The file stays tied for the whole loop because previewValue may read its values from the
    // sheet.
    TieFile(1);
    const std::size_t shown = std::min<std::size_t>(result.count, kPreviewValues);
    for (std::size_t i = 0; i < shown; ++i)
        text += platform::formatMessage(sheetString(ids::kResultValue), {static_cast<int>(i) + 1}) + " " +
                previewValue(result, i) + "\r\n";
    UntieFile();
    result.freeValues();
    InformText(text);
}

int SetupTheData(std::string_view expression)
{
    ExpressionFrame frame;
    if (!evaluateIntoLastResult(expression, 0))
        return 0;
    LastResult& result = lastResult();
    // A computed result keeps the frame beyond the return, since SendTheData still has to read its
    // values. For a plain column the caller reads the sheet itself, so the frame ends here and no
    // closing call is due.
    if (result.column < 0) {
        result.readPosition = 0;
        result.handOverOpen = true;
        frame.keep();
    }
    return 1;
}

int GetTheInfo(int what)
{
    const LastResult& result = lastResult();
    switch (what) {
    case 0:
        return static_cast<int>(result.count);
    case 1:
        return static_cast<unsigned char>(result.type);
    case 2:
        return result.width;
    case 3:
        return result.column;
    default:
        return 0;
    }
}

int SendTheData(int more, records::SheetValue& destination)
{
    LastResult& result = lastResult();
    if (more == 0) {
        closeHandOver();
        return 1;
    }
    // The position moves on past the end as well: with 2 values the third call has i = 2 and finds
    // nothing present. A character result then gives width blanks, a numeric one the default
    // SheetValue.
    const std::size_t i = result.readPosition++;
    destination = records::SheetValue{};
    const bool present = i < result.count;
    if (result.isCharacter()) {
        destination.text = present ? std::string(result.textAt(i)) : std::string();
        destination.text.resize(static_cast<std::size_t>(std::max(result.width, 0)), ' ');
    } else if (present) {
        destination.number = result.numberAt(i);
    }
    return 1;
}

// The argument works both ways: on failure the message text overwrites the expression, so a caller
// that still needs it must keep a copy.
int CheckForDialog(std::string& expression)
{
    QuietFormulaMessages quiet;
    ExpressionFrame frame;
    if (evaluateIntoLastResult(expression, 1))
        return 1;
    expression = dataSheet().lastMessageText;
    return 0;
}

} // namespace gridell
