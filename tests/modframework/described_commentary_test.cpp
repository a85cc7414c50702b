// A module's interpretation entry: the paragraphs of a record come from the Commentator builder
// its analysis' descriptor names, found by the record's procedure code.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/analysis_descriptor.h"
#include "modules/framework/binding.h"
#include "records/analysis_record.h"
#include "records/control_chart_layout.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "records/glm_layout.h"
#include "records/pareto_layout.h"

namespace {

namespace cc = records::controlchart;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Names the builder, the code and the case it was asked for.
template <char Name> std::string named(const records::CProcDoc& record, int caseNumber)
{
    return std::string(1, Name) + " " + std::to_string(record.procCode) + " " + std::to_string(caseNumber);
}

std::string tooLong(const records::CProcDoc&, int)
{
    return std::string(2 * records::kTextBufferSize, 'x');
}

// The charts' descriptor is declared under the first chart's code and serves every chart's;
// Pareto's asks for a case of its own for section 9; a third analysis has no paragraphs.
const orvan::AnalysisDescriptor kCharts{.name = "Vchart", .procCode = cc::kXbarRCode, .commentary = {named<'C'>}};
const orvan::AnalysisDescriptor kPareto{
    .name = "Pareto", .procCode = records::pareto::kProcCode, .commentary = {named<'P'>, 0, 0, {{{9, 2}}}}};
const orvan::AnalysisDescriptor kSilent{.name = "Silent", .procCode = records::glm::kAnalysis.code};
const orvan::AnalysisDescriptor* const kAnalyses[] = {&kCharts, &kPareto, &kSilent};

std::string interpret(int code, int section, int error = 0)
{
    Record record;
    record.procCode = code;
    record.errorMessageId = error;
    std::string out = "stale";
    EXPECT_EQ(modframework::CallInterpret(&record, out, section, kAnalyses), 1);
    return out;
}

TEST(DescribedCommentary, EachCodeReachesItsDescriptorsBuilder)
{
    const std::string xbarR = std::to_string(cc::kXbarRCode);
    const std::string xbarS = std::to_string(cc::kXbarSCode);
    const std::string cusum = std::to_string(cc::kCusumCode);
    const std::string pareto = std::to_string(records::pareto::kProcCode);
    struct Case {
        int code;
        int section;
        std::string paragraph;
    };
    const Case cases[] = {
        {cc::kXbarRCode, 1, "C " + xbarR + " 1"},
        {cc::kXbarSCode, 8, "C " + xbarS + " 8"}, // through the entries its declaration names
        {cc::kCusumCode, 2, "C " + cusum + " 2"},
        {records::pareto::kProcCode, 1, "P " + pareto + " 1"},
        {records::pareto::kProcCode, 9, "P " + pareto + " 2"}, // the route's own case
        {records::glm::kAnalysis.code, 1, ""},                 // a descriptor without a builder
        {records::kFirstCustomCode, 1, ""},                    // no analysis of the module
        {0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interpret(c.code, c.section), c.paragraph) << c.code << " " << c.section;
}

TEST(DescribedCommentary, AFailedAnalysisOrANullRecordHasNoParagraph)
{
    EXPECT_EQ(interpret(records::pareto::kProcCode, 1, 1101), "");
    std::string out = "stale";
    EXPECT_EQ(modframework::CallInterpret(nullptr, out, 1, kAnalyses), 1);
    EXPECT_EQ(out, "");
}

TEST(DescribedCommentary, TheTextIsCutToTheCallersBuffer)
{
    const orvan::AnalysisDescriptor verbose{.procCode = records::pareto::kProcCode, .commentary = {tooLong}};
    const orvan::AnalysisDescriptor* const analyses[] = {&verbose};
    Record record;
    record.procCode = records::pareto::kProcCode;
    std::string out;
    modframework::CallInterpret(&record, out, 1, analyses);
    EXPECT_EQ(out, std::string(records::kTextBufferSize - 1, 'x'));
}

} // namespace
