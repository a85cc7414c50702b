// An analysis window frame standing in for the program's: it keeps the feature word each graph
// pane's builder sets, for the tests to read.
#pragma once

#include <cstdint>
#include <map>

#include "records/pane_view.h"

namespace orvan::test {

class RecordingFrame : public records::AnalysisFrame {
public:
    void setPaneFeatureMask(int item, std::uint32_t mask) override { masks[item] = mask; }
    std::uint32_t paneFeatureMask(int item) const override
    {
        const auto at = masks.find(item);
        return at == masks.end() ? 0 : at->second;
    }
    std::map<int, std::uint32_t> masks;
};

} // namespace orvan::test
