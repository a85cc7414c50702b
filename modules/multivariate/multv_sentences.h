// The sentences the multivariate module's Commentator paragraphs share: the module's strings
// with the record's numbers, the paragraph writer, and the extraction and variance sentences
// Principal Components and Factor Analysis have in common. Each analysis' own paragraphs are in
// its interpretation file.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/record_results.h"
#include "modules/multivariate/cluster_analysis.h"
#include "modules/multivariate/discrim_analysis.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "records/analysis_record.h"
#include "records/canon_layout.h"
#include "records/cluster_layout.h"
#include "records/discrim_layout.h"
#include "records/missing_value.h"
#include "records/factor_layout.h"
#include "records/pcomp_layout.h"

namespace polmare::sentences {

namespace mf = modframework;
namespace multv = records::multv;
namespace pc = records::pcomp;
namespace fa = records::factor;
namespace cn = records::canon;
namespace dc = records::discrim;
namespace cl = records::cluster;

inline const std::string kSeparator = "  ";
inline const std::string kLineEnd = "\r\n";

inline std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

inline std::string S(int id)
{
    return mf::LoadResString(id);
}

// A sentence holding one "%d" or one "%s".
inline std::string F(int id, const std::string& value)
{
    std::string text = S(id);
    for (const char* mark : {"%d", "%s"})
        if (const auto at = text.find(mark); at != std::string::npos)
            return text.replace(at, 2, value);
    return text;
}

inline std::string F(int id, int value)
{
    return F(id, std::to_string(value));
}

inline std::string N(double value)
{
    return mf::FormatNumber(value, 16);
}

// The sentences joined by two blanks.
inline std::string joined(std::initializer_list<std::string> sentences)
{
    std::string text;
    for (const std::string& sentence : sentences) {
        if (sentence.empty())
            continue;
        if (!text.empty())
            text += kSeparator;
        text += sentence;
    }
    return text;
}

inline std::string paragraph(const std::string& text)
{
    return "   " + text + kLineEnd + kLineEnd;
}

// The sentences of the two analyses differ only in their string ids.
struct Sentences {
    int extractedByMinimumOne;  // then the minimum eigenvalue and "."
    int extractedByMinimum;     // "%d", likewise
    int extractedByNumberOne;
    int extractedByNumber;      // "%d"
    int varianceOne;            // then the percentage and varianceEnd
    int variance;
    int varianceEnd;
};
inline constexpr Sentences kPcompSentences{6803, 6804, 6805, 6806, 6807, 6808, 6809};
inline constexpr Sentences kFactorSentences{6843, 6844, 6845, 6846, 6847, 6848, 6849};

inline std::string extractionSentence(const records::CProcDoc& record, const Sentences& s)
{
    const int k = word(record, pc::kOptKept);
    if (word(record, pc::kOptGivenNumber) == 0)
        return (k == 1 ? S(s.extractedByMinimumOne) : F(s.extractedByMinimum, k)) +
               N(record.optionValue(pc::kValueMinimumEigenvalue)) + ".";
    return k == 1 ? S(s.extractedByNumberOne) : F(s.extractedByNumber, k);
}

inline std::string varianceSentence(const records::CProcDoc& record, const Sentences& s)
{
    return S(word(record, pc::kOptKept) == 1 ? s.varianceOne : s.variance) +
           N(modframework::ResultsOf<pc::PcompResults>(record).explainedPercent) + S(s.varianceEnd);
}

inline std::string variableName(const records::CProcDoc& record, int j)
{
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(j)].expression);
}

// The texts of the 2D and 3D plots that depend only on the components there are.
inline std::string plotSentences(int k, int item, int needed2D, int needed3D, int few2D, int few3D, int fewEnd,
                                 std::initializer_list<std::string> otherwise)
{
    if (item == needed2D && k < 2)
        return joined({S(few2D), S(fewEnd)});
    if (item == needed3D && k < 3)
        return joined({S(few3D), S(fewEnd)});
    return joined(otherwise);
}

// A sentence with its "%d" and "%s" marks replaced in order.
inline std::string formatted(int id, std::initializer_list<std::string> values)
{
    std::string text = S(id);
    std::size_t from = 0;
    for (const std::string& value : values) {
        const auto d = text.find("%d", from);
        const auto t = text.find("%s", from);
        const auto at = std::min(d, t);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

} // namespace polmare::sentences
