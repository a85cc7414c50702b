/*
 * Asks the user for the options of an import and writes the answers straight into the caller's
 * settings. RunImportOptions picks a dialog by file kind and shows it modally. Each dialog's
 * doDataExchange serves both directions: it shows the settings in the controls and, when
 * dx.saving() is true, stores the controls back. A derived dialog calls the base version first for
 * the missing-value code they share. The text dialog turns its widths text into numbers with
 * parseFieldWidths.
 */
#include "datasheet/import_dialogs.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "datasheet/data_file_format.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plain_numbers.h"
#include "platform/resource_module.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;

namespace {

constexpr int kMissingCodeControl = 1001;
constexpr int kNameRowRadio = 1002;
constexpr int kSeparatorRadio = 1007;
constexpr int kWidthsControl = 1010;
// The separators in the order of their buttons.
constexpr int kSeparatorButtons[] = {kSeparatorTab, kSeparatorBlank, kSeparatorComma, kSeparatorFixed};

constexpr int kDbaseTemplate = 105;
constexpr int kSheetTemplate = 102;
constexpr int kTextTemplate = 104;

// The options dialogs share the missing-value code and the help context.
class ImportOptionsDialog : public platform::Dialog {
public:
    // The settings are held by reference, not copied, so they must outlive the dialog. The
    // kFileDbase kind uses this class as it is, without a name-row question.
    ImportOptionsDialog(int templateId, int helpContext, ImportSettings& settings)
        : Dialog(platform::loadResourceModule("ADELMO"), templateId), settings_(settings), context_(helpContext)
    {
    }

protected:
    bool onInitDialog() override
    {
        setHelpContext(context_);
        return Dialog::onInitDialog();
    }
    // When the exchange fails the dialog stays open with its help context still set; only a real
    // exit puts it back to 0, as onCancel does too.
    void onOK() override
    {
        if (!updateData(true))
            return;
        setHelpContext(0);
        endDialog(platform::kIdOk);
    }
    void onCancel() override
    {
        setHelpContext(0);
        Dialog::onCancel();
    }
    void onHelp() override { platform::showHelp(context_, &module()); }
    void doDataExchange(platform::DataExchange& dx) override { dx.number(kMissingCodeControl, settings_.missingCode); }

    ImportSettings& settings_;

private:
    int context_;
};

// Lotus, DIF and workbook files: the code and the name row.
class SheetImportOptionsDialog : public ImportOptionsDialog {
public:
    SheetImportOptionsDialog(int kind, ImportSettings& settings)
        : ImportOptionsDialog(kSheetTemplate, kind == kFileLotus ? 8262 : 8261, settings), kind_(kind)
    {
    }

protected:
    bool onInitDialog() override
    {
        const platform::StringId caption = kind_ == kFileLotus ? ids::kLotusOptionsCaption
                                           : kind_ == kFileDif ? ids::kDifOptionsCaption
                                                               : ids::kWorkbookOptionsCaption;
        setCaption(platform::loadResourceModule("ADELMO").loadString(caption));
        return ImportOptionsDialog::onInitDialog();
    }
    void doDataExchange(platform::DataExchange& dx) override
    {
        ImportOptionsDialog::doDataExchange(dx);
        // dx.radio exchanges the index of a button in its group, not a flag: 0 means the first row
        // holds names, 1 that it does not.
        int names = settings_.namesInFirstRow ? 0 : 1;
        dx.radio(kNameRowRadio, names);
        if (dx.saving())
            settings_.namesInFirstRow = names == 0;
    }

private:
    int kind_;
};

// Delimited text: the code, the name row, the separator and the widths, checked before OK.
class TextImportOptionsDialog : public ImportOptionsDialog {
public:
    explicit TextImportOptionsDialog(ImportSettings& settings) : ImportOptionsDialog(kTextTemplate, 8251, settings) {}

protected:
    void doDataExchange(platform::DataExchange& dx) override
    {
        ImportOptionsDialog::doDataExchange(dx);
        int names = settings_.namesInFirstRow ? 0 : 1;
        dx.radio(kNameRowRadio, names);
        const auto button = std::find(std::begin(kSeparatorButtons), std::end(kSeparatorButtons), settings_.separator);
        // The table turns a separator into its button index, so kSeparatorComma gives 2. One that
        // is not in the table gives 4, one past the last.
        int separator = static_cast<int>(std::max<std::ptrdiff_t>(button - std::begin(kSeparatorButtons), 0));
        dx.radio(kSeparatorRadio, separator);
        dx.text(kWidthsControl, widths_);
        if (!dx.saving())
            return;
        settings_.namesInFirstRow = names == 0;
        // The clamp keeps the index inside the table: -1 would store the tab, 4 the fixed widths.
        const int last = static_cast<int>(std::size(kSeparatorButtons)) - 1;
        settings_.separator = kSeparatorButtons[std::clamp(separator, 0, last)];
        // Widths count only for the fixed separator; with the others the text is not parsed and
        // settings_.fieldWidths keeps what it had.
        if (settings_.separator != kSeparatorFixed)
            return;
        FieldWidths parsed = parseFieldWidths(widths_);
        if (parsed.messageId != 0)
            dx.fail(parsed.messageId);
        settings_.fieldWidths = std::move(parsed.widths);
    }

private:
    std::string widths_;
};

} // namespace

FieldWidths parseFieldWidths(std::string_view text)
{
    // In "8  12" the first word runs from 0 to 1 and the second from 3 to 5. When messageId is
    // set, widths may hold the words read before the bad one, so messageId has to be looked at
    // first.
    FieldWidths result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::optional<long long> width = platform::parseWhole(text.substr(start, end - start));
        if (!width || *width <= 0 || *width > kImportLineLimit) {
            result.messageId = ids::kWidthNotPositive;
            return result;
        }
        // Tested before the width is added, so exactly kMostImportColumns widths pass and the next
        // one is refused.
        if (static_cast<int>(result.widths.size()) == kMostImportColumns) {
            result.messageId = ids::kTooManyWidths;
            return result;
        }
        result.widths.push_back(static_cast<int>(*width));
        at = end;
    }
    if (result.widths.empty())
        result.messageId = ids::kNoWidths;
    return result;
}

bool RunImportOptions(int kind, ImportSettings& settings)
{
    if (kind == kFileDbase) {
        ImportOptionsDialog dialog(kDbaseTemplate, 8260, settings);
        return dialog.doModal() == platform::kIdOk;
    }
    if (kind == kFileText) {
        TextImportOptionsDialog dialog(settings);
        return dialog.doModal() == platform::kIdOk;
    }
    // Lotus, DIF and workbook files come here, as does a kind not named above.
    SheetImportOptionsDialog dialog(kind, settings);
    return dialog.doModal() == platform::kIdOk;
}

} // namespace gridell
