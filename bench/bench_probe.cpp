// orvan-bench-probe: the measured runs of build_compare_bench, built in every build so that
// two builds' binaries can be timed side by side.
//   orvan-bench-probe start FILE   starts the program on FILE (offscreen), shows its main window
//                                  with the file loaded and ends at once; the caller times it
//   orvan-bench-probe recompute    five One-Variable Analyses on a 32767-row column, recomputed
//                                  after one cell is set; prints the median seconds of a recompute

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"
#include "shell/casebook_document.h"
#include "shell/orvan_app.h"
#include "shell/shell_state.h"

namespace {

// As the program's own start, but with settings of its own, no hand-over to a running program,
// and an end as soon as the window is up: what follows is the event loop.
int start(int argc, char** argv, const std::string& file)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    platform::useCNumericLocale();
    application.setOrganizationName("Ornilux");
    application.setApplicationName("Orvan");
    QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    platform::setSettingsDirectory(settings.path().toStdString());
    orvan::StartOptions options;
    options.commandLine = file;
    options.singleInstance = false;
    auto program = orvan::startApplication(options);
    QApplication::processEvents();
    const orvan::COrvanDoc* casebook = orvan::shell().casebookDocument;
    const bool loaded = program && casebook && !casebook->dataFilePath.empty();
    settings.remove();
    std::fflush(stdout);
    std::_Exit(loaded ? 0 : 1);
}

constexpr int kRows = 32767;
constexpr int kAnalyses = 5;
constexpr int kRounds = 11;

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length += text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

void fillColumn()
{
    gridell::AddColumn("x", 'N', 13, 0);
    const int column = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(column, kRows, 0);
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row) {
        state = state * 1103515245u + 12345u;
        const double u = ((state >> 8) & 0xFFFF) / 65536.0;
        gridell::MySSSetData(column, row, std::to_string(std::round(-std::log(1.0 - u) * 1000.0) / 100.0));
    }
    gridell::UntieFile();
}

int recompute(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    lumira::startGraphicsEngine();
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    fillColumn();

    records::COrvanDoc casebook;
    casebook.launchRows = gridell::GetNrows();
    std::vector<int> opened;
    for (int i = 0; i < kAnalyses; ++i) {
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = orvan::kOneVarCode;
        record->tabularItemCount = orvan::kOneVarTextItems;
        record->graphicalItemCount = orvan::kOneVarGraphItems;
        record->variableTable[0].expression = std::string("x");
        orvan::takeLaunchValues(*record);
        orvan::SetOneVarDefaults(*record);
        orvan::BeginWithNewInput(record->slot, 1);
        opened.push_back(record->slot);
    }
    Pane pane;
    std::vector<double> seconds;
    for (int round = 0; round < kRounds; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        gridell::TieFile(0);
        gridell::MySSSetData(1, 1 + round, std::to_string(round));
        gridell::UntieFile();
        for (const int slot : opened) {
            orvan::BeginAgainOf(slot);
            for (int item = 1; item <= orvan::kOneVarTextItems; ++item)
                orvan::OneVarItem(&pane, slot, item);
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    for (const int slot : opened)
        orvan::closeAnalysisRecord(slot);
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.9f %zu\n", seconds[seconds.size() / 2], pane.length);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "start" && argc == 3) {
        // The toolkit sees no arguments of the probe's own.
        int qtArgc = 1;
        return start(qtArgc, argv, argv[2]);
    }
    if (mode == "recompute" && argc == 2) {
        int qtArgc = 1;
        return recompute(qtArgc, argv);
    }
    std::fprintf(stderr, "usage: orvan-bench-probe start FILE | recompute\n");
    return 2;
}
