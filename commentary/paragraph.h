#pragma once

// The pieces every Commentator paragraph is made of: sentences of the resource module HOLTRIM,
// some used as formats with %s, %d and %% holes; numbers with six significant digits in the
// library's own number settings; trimmed texts. A paragraph begins with three blanks, holds
// sentences separated by two blanks and ends with CR LF CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "platform/message_format.h"
#include "records/export.h"

namespace notarin {

// A filled sentence or a written number holds at most this many characters.
inline constexpr std::size_t kSentenceLimit = 2047;
// The limit of numbers written into a paragraph.
inline constexpr int kNumberLimit = 16;

// Sentence id of HOLTRIM; empty when the module lacks it.
ORVAN_EXPORT std::string LoadResString(int id);

// Six significant digits, trailing zeros dropped but one decimal kept ("10.0", "0.0"), in
// fixed form for magnitudes from 0.000001 up to 1000000 and otherwise as "1.23457E7"; the
// library's decimal character and leading-zero setting. Empty for the missing value -32768.0
// and for a text longer than maxLength.
ORVAN_EXPORT std::string FormatNumber(double value, int maxLength);
ORVAN_EXPORT std::string FormatNumber(double value, int maxLength, char decimal, bool leadingZero);

// Without the blanks at either end (only the blank character counts).
ORVAN_EXPORT std::string TrimBlanks(std::string_view text);
ORVAN_EXPORT void TrimBlanksInPlace(std::string& text);

// Builds one paragraph piece by piece.
class ORVAN_EXPORT Paragraph {
public:
    Paragraph() : text_("   ") {}

    // The sentence unchanged.
    Paragraph& sentence(int id);
    // The sentence as a format, its holes filled in order.
    Paragraph& sentence(int id, const std::vector<platform::MessageArg>& args);
    Paragraph& number(double value);
    Paragraph& literal(std::string_view text);
    // The two blanks between sentences.
    Paragraph& separator() { return literal("  "); }

    // The paragraph with its closing CR LF CR LF.
    std::string finish() const { return text_ + "\r\n\r\n"; }

private:
    Paragraph& piece(std::string text);

    std::string text_;
};

// The short forms by which a paragraph's builder chains its pieces: s() a sentence (filled when
// given arguments), n() a number, sep() the blanks between sentences; each returns the builder.
template <class Builder> class ParagraphPieces {
protected:
    Builder& s(int id)
    {
        p_.sentence(id);
        return self();
    }
    Builder& s(int id, const std::vector<platform::MessageArg>& args)
    {
        p_.sentence(id, args);
        return self();
    }
    Builder& n(double value)
    {
        p_.number(value);
        return self();
    }
    Builder& sep()
    {
        p_.separator();
        return self();
    }

    Paragraph p_;

private:
    Builder& self() { return static_cast<Builder&>(*this); }
};

}  // namespace notarin
