// Save Results of General Linear Models on a record computed in place: the coefficients keep a
// row for every model column, an aliased column's cell empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_result.h"
#include "records/analysis_record.h"

namespace briskel {
namespace {

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

TEST(GlmSave, CoefficientsKeepARowForEveryModelColumn)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    Record record;
    modframework::fileRecord(0, &record, nullptr);
    record.procCode = kGlmProcCode;
    record.rowsAtSetup = 6;
    record.optionBlock1[kOptDependentCount] = 1;
    record.optionBlock1[kOptQuantitativeCount] = 1;
    record.optionBlock1[kOptCategoricalCount] = 1;
    record.optionBlock1[kOptConstant] = 1;
    record.setOptionValue(kValuePredictionLevel, 95.0);
    // Factor A of three levels, B constant over the rows used (the last has no response).
    record.variableTable[0].data = std::vector<double>{1.0, 2.5, 2.0, 4.0, 3.5, records::kMissing};
    record.columnTable[0].data = std::vector<double>{0, 1, 2, 0, 1, 2};
    record.columnTable[1].data = std::vector<double>{1.0, 1.0, 1.0, 1.0, 1.0, 9.0};
    record.columnTable[kBModelText].expression = "A\r\nB";
    ASSERT_EQ(GLMCompute(0, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    EXPECT_EQ(record.optionBlock1[kOptColumnCount], 4);
    EXPECT_EQ(record.optionBlock1[kOptEstimableCount], 3);
    const std::vector<double>& block = *record.variableTable[kAResultsFirst].numbers();
    const std::vector<double> saved = GlmSavedCoefficients(record);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0], block[25]);
    EXPECT_EQ(saved[2], block[27]);
    EXPECT_EQ(saved[3], records::kMissing);
    // The row without a response is predicted but has no residual.
    const auto values = GlmSavedValues(record);
    EXPECT_NE(values[0][5], records::kMissing);
    EXPECT_EQ(values[7][5], records::kMissing);
    modframework::fileRecord(0, nullptr, nullptr);
    modframework::moduleContext().useResourceModule({});
}

} // namespace
} // namespace briskel
