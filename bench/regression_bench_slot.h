#pragma once
// What the regression module's pane benchmarks share: a record that tells no views, the module
// context of one analysis in slot 0 (the module's resources, a Casebook, the record filed) and,
// on leaving, the graphs its panes made killed and the slot emptied; and the correlated columns
// of the multiple regression benchmarks.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/casebook_record.h"

namespace orvan::bench {

class BenchRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

class RegressionBenchSlot {
public:
    explicit RegressionBenchSlot(records::CProcDoc& record) : record_(record)
    {
        modframework::moduleContext().useResourceModule("PELNOR");
        modframework::moduleContext().setCasebook(&casebook_);
        modframework::fileRecord(0, &record_, nullptr);
    }
    ~RegressionBenchSlot()
    {
        for (int number : record_.graphNumbers)
            if (number != 0)
                lumira::KillGraph(number);
        modframework::SetCurrentGraphRecord(nullptr);
        modframework::moduleContext().setCasebook(nullptr);
        modframework::fileRecord(0, nullptr, nullptr);
    }
    RegressionBenchSlot(const RegressionBenchSlot&) = delete;
    RegressionBenchSlot& operator=(const RegressionBenchSlot&) = delete;

private:
    records::COrvanDoc casebook_;
    records::CProcDoc& record_;
};

// Correlated columns x1, x2, ... in the record's column table: a shared trend and a column of
// its own each. Returns y on a third of them plus a wavy noise.
inline std::vector<double> FillCorrelatedColumns(records::CProcDoc& record, int rows, int count)
{
    record.columnCount = count;
    std::vector<double> y(static_cast<std::size_t>(rows), 0.0);
    for (int j = 0; j < count; ++j) {
        std::vector<double> x(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            x[static_cast<std::size_t>(i)] = i * 0.001 + std::sin(i * (0.37 + 0.11 * j) + j);
            y[static_cast<std::size_t>(i)] += (j % 3 - 1) * x[static_cast<std::size_t>(i)];
        }
        record.columnTable[static_cast<std::size_t>(j)].expression = "x" + std::to_string(j + 1);
        record.columnTable[static_cast<std::size_t>(j)].data = std::move(x);
    }
    for (int i = 0; i < rows; ++i)
        y[static_cast<std::size_t>(i)] += 0.5 * std::cos(i * 2.3);
    return y;
}

} // namespace orvan::bench
