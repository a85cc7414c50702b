#pragma once

// What the quality analyses' Commentator paragraphs are built of: the module's sentences, the
// numbers they quote, and the paragraph that joins them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_format.h"
#include "records/analysis_record.h"

namespace quental {

// A value the paragraphs can quote: neither missing nor infinite.
bool Present(double value);
// A number as the paragraphs write it.
std::string SentenceNumber(double value);
// A sentence of the module, and one whose %1, %2, ... are filled.
std::string Say(int id);
std::string Say(int id, std::initializer_list<platform::MessageArg> values);
// The ends of a paragraph: after a sentence that closes it, and after one that keeps the two
// blanks every sentence is followed by.
inline constexpr std::string_view kParagraphEnd = "\r\n\r\n";
inline constexpr std::string_view kOpenParagraphEnd = "  \r\n\r\n";
// Sentences joined by two blanks after an indent of three, then the paragraph's end.
std::string Paragraph(const std::vector<std::string>& sentences, std::string_view end = kParagraphEnd);
// An option word of the analysis' record.
int OptionWord(const records::CProcDoc& record, int index);

} // namespace quental
