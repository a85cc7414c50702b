// Regression Model Selection's Commentator paragraphs: each sentence a template of the module's
// string table with names and counts put in.

#include "modules/regression/regsel_interpret.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modules/framework/binding.h"
#include "modules/framework/messages.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regsel_fit.h"
#include "modules/regression/regsel_result.h"
#include "records/regsel_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace records::regsel;

// A template with "%s" and "%d" filled in order and "%%" written as "%", cut to the scratch
// area's size.
std::string fill(std::string& scratch, int id, const std::vector<std::string>& args = {})
{
    // Placeholders take the arguments in order whatever their letter, so numbers must arrive
    // already turned into text. A placeholder with no argument left is dropped, and spare
    // arguments are ignored.
    const std::string text = mf::LoadResString(id);
    scratch.clear();
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char after = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && (after == 's' || after == 'd')) {
            if (next < args.size())
                scratch += args[next++];
            ++i;
        } else if (text[i] == '%' && after == '%') {
            scratch += '%';
            ++i;
        } else {
            scratch += text[i];
        }
    }
    // One place of the size is held back, so the text is at most kInterpretScratchSize - 1
    // characters long.
    if (scratch.size() >= kInterpretScratchSize)
        scratch.resize(kInterpretScratchSize - 1);
    // The caller gets its own copy, so a sentence survives the next call, which clears the scratch
    // area.
    return scratch;
}

int interpretWord(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

std::string name(const records::CProcDoc& record, int candidate)
{
    return mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(candidate)].expression);
}

// One paragraph: three blanks, each sentence followed by two, closed by CR LF CR LF.
class Paragraph {
public:
    explicit Paragraph(std::string& scratch) : scratch_(scratch) {}
    Paragraph& say(int id, const std::vector<std::string>& args = {}) { return sentence(fill(scratch_, id, args)); }
    Paragraph& sentence(const std::string& text)
    {
        // An empty sentence adds nothing, not even its two blanks, which lets the result of
        // bestModelSentence be passed on without a test.
        if (!text.empty())
            text_ += text + "  ";
        return *this;
    }
    std::string finish() const { return text_.empty() ? std::string() : "   " + text_ + "\r\n\r\n"; }

private:
    std::string& scratch_;
    std::string text_;
};

// The best model's sentence, or nothing when the pane listed no model.
std::string bestModelSentence(const records::CProcDoc& record, std::string& scratch, const RegselResult& result,
                              int candidates)
{
    // The word is a position in model order and must lie in 0 to 2^candidates - 1. A negative one
    // means that the pane which last wrote it had no model to list.
    const int best = interpretWord(record, kOptBestModel);
    if (best < 0 || result.kept.empty() ||
        static_cast<std::uint64_t>(best) >= (std::uint64_t{1} << candidates))
        return {};
    // Bit j of the mask stands for candidate j, the same index that name looks up in columnTable.
    const std::uint32_t mask = ModelMaskAt(static_cast<std::uint64_t>(best), candidates);
    std::vector<int> in;
    for (int j = 0; j < candidates; ++j)
        if (mask & (std::uint32_t{1} << j))
            in.push_back(j);
    if (in.empty())
        return fill(scratch, 8565);
    if (in.size() == 1)
        return fill(scratch, 8566, {name(record, in.front())});
    // The names are added after fill has returned, so the scratch area's limit doesn't cut them.
    // Three names give "A, B, ", then the kAnd text, then "C."; two give "A, ", kAnd and "B."
    std::string text = fill(scratch, 8567, {std::to_string(in.size())});
    for (std::size_t k = 0; k < in.size(); ++k) {
        if (k + 1 == in.size())
            text += mf::LoadResString(ids::kAnd);
        text += name(record, in[k]);
        text += k + 1 == in.size() ? "." : ", ";
    }
    return text;
}

} // namespace

std::string RegselInterpret(const records::CProcDoc& record, std::string& scratch, int item)
{
    const RegselResult result = LoadRegselResult(record);
    // The count is stored as a double. Rounding and clamping keep it usable as a shift width and
    // as an index into columnTable.
    const int n = std::clamp(static_cast<int>(std::lround(result.candidates)), 0, kMaxCandidates);
    const std::string dependent = mf::TrimBlanks(record.variableTable[kADependent].expression);
    const std::string smallest = std::to_string(interpretWord(record, kOptMinVariables));
    // The largest size can't exceed the candidates there are: an option of 5 with 3 candidates is
    // reported as 3.
    const std::string largest = std::to_string(std::min(interpretWord(record, kOptMaxVariables), n));
    // The tables and the plots have separate options for the models per size, so the caller names
    // the option word to quote.
    const auto upTo = [&](int perSizeWord) {
        return fill(scratch, 8564, {std::to_string(interpretWord(record, perSizeWord)), smallest, largest});
    };
    Paragraph p(scratch);
    switch (item) {
    case kItemSummary:
        p.say(8551, {dependent, std::to_string(n)}).say(8552, {smallest, largest}).say(8553).say(8554);
        break;
    case kItemBestAdjusted:
        p.say(8561).say(8562, {dependent}).say(8563).sentence(upTo(kOptTablePerSize));
        // This and the two plot cases below name the model last stored in kOptBestModel, so the
        // pane has to be built before its paragraph is asked for.
        p.sentence(bestModelSentence(record, scratch, result, n));
        break;
    case kItemBestCp:
        p.say(8571).say(8572).say(8573).say(8574).say(8575);
        break;
    case kItemAdjustedPlot:
        p.say(8555).say(8562, {dependent}).say(8563).sentence(upTo(kOptPlotPerSize));
        p.sentence(bestModelSentence(record, scratch, result, n)).say(8556);
        break;
    case kItemCpPlot:
        p.say(8576).say(8572).say(8573).say(8574).say(8577).say(8556);
        break;
    case kItemMsePlot:
        p.say(8578).say(8579).say(8580).sentence(upTo(kOptPlotPerSize));
        p.sentence(bestModelSentence(record, scratch, result, n)).say(8556);
        break;
    case kItemRSquaredPlot:
        p.say(8557).say(8558, {dependent}).say(8559).say(8560).say(8556);
        break;
    // An unknown item leaves the paragraph empty, and finish then returns an empty string without
    // the indent or line ends.
    default:
        break;
    }
    return p.finish();
}

std::string RegselCommentary(const records::CProcDoc& record, int item)
{
    return RegselInterpret(record, modframework::InterpretScratch(), item);
}

} // namespace briskel
