#pragma once

// Message boxes with the modules' caption, strings of the module's resource module, and the
// small text routines every module uses on variable names, expressions and fields.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/message_format.h"
#include "resources/common/analysis_ids.h"

namespace records {
class PaneView;
}

namespace modframework {

// The caption of every module message box.
inline constexpr std::string_view kMessageCaption = "ORNILUX Plus";
// "Cannot perform analysis.  Data values are too large for the computation.": the record's error
// of values the module context refused at their loading.
using resource_ids::analysis::kValuesTooLarge;

// The string of the module's resource module; empty when it has none of that id.
std::string LoadResString(int id);

// Task-modal boxes owned by the active window: a warning by string id, of a made text, of a
// string whose holes are filled with the values; information; a yes/no question (6 yes, 7 no).
void ShowWarningById(int id);
void ShowWarning(const std::string& text);
void ShowWarningFormatted(int id, std::initializer_list<platform::MessageArg> values);
void ShowInfoById(int id);
int AskYesNoById(int id);

// The number at the start of the text, with the decimal character of the international
// settings (replaced by '.' in the text itself); 0 when nothing converts.
double ParseLocaleNumber(std::string& text);

// Without trailing, then leading blanks (tabs are not blanks).
std::string TrimBlanks(std::string_view text);
void TrimBlanksInPlace(std::string& text);
// Trimmed, with blanks kept only inside quotes and the quote characters left out: double and
// single quotes each toggle their own state.
std::string RemoveBlanksOutsideQuotes(std::string_view text);
// The same in place; the length of the trimmed text before the blanks were removed.
int RemoveBlanksOutsideQuotesInPlace(std::string& text);
bool IsBlankString(std::string_view text);
// Field i (from 0) of packed fields of `width` characters; it ends early at a NUL.
std::string GetFixedString(std::string_view packed, int width, int i);
// Bit n modulo 32 of the word.
int IsBitSet(std::uint32_t word, int n);
// A column name: 1 to 32 characters, no blank, starting with a letter, '_' or '#', going on
// with letters, digits and _ # $ % . ? @.
bool ValidateColumnName(std::string_view name);
// Sets the finished text of a text item into its pane. True.
bool StorePaneText(records::PaneView* view, int slot, int item, const std::string& text);
// The same, the text handed over to the pane.
bool StorePaneText(records::PaneView* view, int slot, int item, std::string&& text);

} // namespace modframework
