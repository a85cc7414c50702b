#include "commentary/multifactor_text.h"

#include <string>

#include "commentary/oneway_text.h"
#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/multifactor_layout.h"

namespace notarin {

namespace layout = records::multifactor;

std::string BuildMultifactorText(const records::CProcDoc& record, int caseNumber)
{
    const std::string& y = record.variableTable[layout::kEntryResponse].expression;
    const double level = record.optionValue(layout::kValueConfidence);
    const double alpha = 1.0 - level / 100.0;
    Paragraph p;
    switch (caseNumber) {
    case 1:
        p.sentence(8001, {y}).separator().sentence(8002, {y}).separator().sentence(8003).separator();
        p.sentence(8004).separator().sentence(8005).separator().sentence(8006).separator().sentence(8007);
        break;
    case 2: {
        p.sentence(8011, {y}).separator();
        p.sentence(record.optionBlock1[layout::kWordAdjusted] != 0 ? 8012 : 8013).separator();
        p.sentence(8014).separator();
        const int significant = record.paneResults[layout::kResultSignificantEffects];
        if (significant == 0) {
            p.sentence(8015).number(alpha);
            p.sentence(record.optionBlock1[layout::kWordMaxOrder] == 1 ? 8016 : 8017, {y});
        } else if (significant == 1) {
            p.sentence(8019).number(alpha).sentence(8020, {y});
        } else {
            p.sentence(8021, {significant}).number(alpha).sentence(8022, {y});
        }
        p.number(level).sentence(8018).separator();
        break;
    }
    case 3:
        p.sentence(8026, {y}).separator().sentence(8027).separator();
        p.sentence(8028).number(level).sentence(8029).separator().sentence(8030);
        break;
    case 4:
        AppendRangeTestSentences(p, {record.paneResults[layout::kResultSignificantPairs],
                                     record.paneResults[layout::kResultHomogeneousGroups],
                                     record.optionBlock1[layout::kWordRangeMethod], level,
                                     record.paneResults[layout::kResultUnequalGroupSizes] != 0});
        break;
    default:
        return {};
    }
    return p.finish();
}

} // namespace notarin
