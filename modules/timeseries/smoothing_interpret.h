// The Commentator's paragraphs of the Smoothing procedure.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/message_format.h"

#include "records/analysis_record.h"

namespace sevorn {

// The paragraph of the record's item (1, 2, 8 or 9); empty for any other item.
std::string SmoothingInterpretation(const records::CProcDoc& record, int item);

// A Commentator paragraph: three blanks, then the sentences (the module's strings, formatted
// with their holes filled) joined by two blanks; finished by an empty line. A sentence after a
// line end (a list's last line) starts that line without blanks.
class Paragraph {
public:
    Paragraph& add(const std::string& sentence);
    Paragraph& add(int id);
    Paragraph& add(int id, std::initializer_list<platform::MessageArg> args);
    Paragraph& raw(const std::string& text);
    // The two blanks that follow the last sentence of a paragraph that keeps them.
    Paragraph& blanks();
    std::string finish() const;

private:
    std::string text_;
};

// The numbered lines "(k) ..." of the adjustments in force, each ended by CR LF.
std::string AdjustmentLines(const records::CProcDoc& record);

// The form of the Box-Cox transformation: ((Y+c)^L-1)/(L*gm(Y+c)^(L-1)) and its simpler forms.
std::string BoxCoxFormula(double power, double addend);

} // namespace sevorn
