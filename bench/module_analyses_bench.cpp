// Every analysis of the modules on the largest data it takes, each timed as a user meets it after
// a data change: the analysis computed again, then each of its panes built (a graph also drawn
// into an 800 by 600 picture), one after another. The program runs without a screen as orvan-run
// runs it: each analysis is started once from its menu command with its input dialog filled by
// the orvan-run arguments in the table below (their options set the same way), on one data sheet
// of 32767 rows that the benchmark writes first (and copies to the file ORVAN_BENCH_DATA names,
// for bench/module_analyses_bench.R to time R on the same data). One text is drawn in the graphs'
// face before any analysis is timed, as the program draws text from its start (openGraphFace).
//
// Counters per analysis (processor milliseconds, the mean of the iterations): compute; panes,
// every pane built (text made, graph filled; a text made line by line as shown, its first
// screen of lines written); draw, the graphs drawn; slowest_pane (built and
// drawn) and its item, and each item's (built and drawn); fresh_mb, the memory first touched in
// all of it (pages of 4 KB). The benchmark's time is the wall time of all of it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/procedure_codes.h"
#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"
#include "platform/document_view.h"
#include "platform/plain_numbers.h"
#include "platform/plugin_library.h"
#include "platform/settings.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/glm_layout.h"
#include "records/module_analyses.h"
#include "shell/analysis_launchers.h"
#include "shell/casebook_document.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/orvan_app.h"
#include "shell/shell_state.h"
#include "tools/dialog_steps.h"
#include "tools/headless_window.h"
#include "tools/run_options.h"
#include "tools/run_steps.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 32767;
constexpr platform::Size kPicture{800, 600};
// The lines of a text pane filling the screen.
constexpr std::size_t kScreenLines = 80;

// ---- the data ------------------------------------------------------------------------------

// A generator of its own, so that every run has the same data.
class Noise {
public:
    double uniform()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return (static_cast<double>(state_ >> 11) + 0.5) / 9007199254740992.0;
    }
    double normal() { return std::sqrt(-2 * std::log(uniform())) * std::cos(6.283185307179586 * uniform()); }
    int poisson(double mean)
    {
        int k = 0;
        for (double p = uniform(), limit = std::exp(-mean); p > limit; p *= uniform())
            ++k;
        return k;
    }

private:
    unsigned long long state_ = 20240601;
};

// Gage studies: 3 operators, 500 parts, 21 trials each (31500 rows).
constexpr int kOperators = 3;
constexpr int kParts = 500;
constexpr int kTrials = 21;

// The columns every analysis below takes its variables from:
//   t            1 to 32767
//   x1 to x6     correlated measurements (a shared wave and a noise of their own)
//   response     a response on x1 to x3 with a noise
//   b            0 or 1, more often 1 for a larger response
//   g3, g4, g8   factors of 3, 4 and 8 levels (numbers)
//   life, cens   positive lifetimes (Weibull, shape 1.8, scale 100) and 1 where one was censored
//   count        counts of defects (Poisson, mean 4)
//   n, defects   samples of 50 and the defectives in each
//   subgroup     subgroups of five rows
//   series       a monthly series: trend, season and a wandering noise
//   cause        one of 20 causes, some far more often than others
//   operator, part, trial, gauge   a gage study (31500 rows)
void writeData(const fs::path& file)
{
    std::ofstream out(file);
    out << "t,x1,x2,x3,x4,x5,x6,response,b,g3,g4,g8,life,cens,count,n,defects,subgroup,series,cause,operator,part,"
           "trial,"
           "gauge\n";
    Noise noise;
    double wander = 0;
    char line[1024];
    for (int i = 0; i < kRows; ++i) {
        const double shared = std::sin(i * 0.013) + 0.5 * noise.normal();
        double x[6];
        for (int j = 0; j < 6; ++j)
            x[j] = 10 + (j + 1) * shared + std::sin(i * (0.37 + 0.11 * j) + j) + noise.normal();
        const double y = 3 + x[0] - 0.5 * x[1] + 0.25 * x[2] + noise.normal();
        const int b = 1 / (1 + std::exp(-(y - 8))) > noise.uniform() ? 1 : 0;
        const double life = 100 * std::pow(-std::log(noise.uniform()), 1 / 1.8);
        const int cens = noise.uniform() < 0.1 ? 1 : 0;
        const int defects = [&] {
            int d = 0;
            for (int k = 0; k < 50; ++k)
                d += noise.uniform() < 0.08 ? 1 : 0;
            return d;
        }();
        wander = 0.6 * wander + 4 * noise.normal();
        const double series = 500 + 0.01 * i + 60 * std::sin(i * 6.283185307179586 / 12) + wander;
        const int cause = std::min(20, 1 + static_cast<int>(-std::log(noise.uniform()) * 4));
        std::snprintf(line, sizeof line,
                      "%d,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%d,%d,%d,%d,%.5f,%d,%d,50,%d,%d,%.5f,K%02d", i + 1, x[0],
                      x[1], x[2], x[3], x[4], x[5], y, b, 1 + i % 3, 1 + i / 7 % 4, 1 + i * 5 % 8, life, cens,
                      noise.poisson(4), defects, 1 + i / 5, series, cause);
        out << line;
        if (i < kOperators * kParts * kTrials) {
            const int part = i / (kOperators * kTrials);
            const int op = i / kTrials % kOperators;
            const double gauge = 20 + std::sin(part * 0.7) * 2 + 0.1 * op + 0.05 * noise.normal();
            std::snprintf(line, sizeof line, ",%d,%d,%d,%.5f", op + 1, part + 1, i % kTrials + 1, gauge);
            out << line;
        } else {
            out << ",,,,";
        }
        out << '\n';
    }
}

// ---- the analyses --------------------------------------------------------------------------

// Regression Model Selection's candidates: the six measurements and fourteen of their powers
// and products, 2^20 models.
const std::string kCandidates = "2=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6\r\nx1^2\r\nx2^2\r\nx3^2\r\nx4^2\r\nx5^2\r\n"
                                "x6^2\r\nx1*x2\r\nx1*x3\r\nx2*x3\r\nx4*x5\r\nx4*x6\r\nx5*x6\r\nx1*x4\r\nx2*x5";

namespace ma = records;

struct Analysis {
    const char* name;
    int command;
    std::vector<std::string> arguments; // orvan-run's, without --data and --command
};

const std::vector<Analysis>& analyses()
{
    static const std::vector<Analysis> list = {
        // Regression models.
        {"GeneralLinearModels",
         records::glm::kGlmCommand,
         {"--field", "1=response", "--field", "2=g3\r\ng4", "--field", "3=x1\r\nx2", "--field",
          "6=A\r\nB\r\nC\r\nD\r\nA*B"}},
        {"CalibrationModels", ma::calib::kCalibCommand, {"--field", "1=response", "--field", "2=x1"}},
        {"ComparisonOfRegressionLines",
         ma::compreg::kCompregCommand,
         {"--field", "1=response", "--field", "2=x1", "--field", "3=g8"}},
        {"RegressionModelSelection", ma::regsel::kRegselCommand, {"--field", "1=response", "--field", kCandidates}},
        {"NonlinearRegression",
         ma::nonlin::kNonlinCommand,
         {"--field", "1=response", "--field", "2=p1/(1+EXP((p2-x1)/p3))", "--dialog", "781:141=15", "--dialog",
          "781:142=10", "--dialog", "781:143=2"}},
        {"RidgeRegression",
         ma::ridge::kRidgeCommand,
         {"--field", "1=response", "--field", "2=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6"}},
        {"LogisticRegression",
         ma::logistic::kLogisticCommand,
         {"--field", "1=b", "--field", "3=x1\r\nx2\r\nx3", "--field", "4=g4"}},
        // Time series.
        {"TimeSeriesDescriptiveMethods",
         ma::timeseries::kDescriptiveCommand,
         {"--input", "116=series", "--input", "176=1", "--input", "142=1"}},
        {"TimeSeriesSmoothing",
         ma::timeseries::kSmoothingCommand,
         {"--input", "116=series", "--input", "176=1", "--input", "142=1"}},
        {"SeasonalDecomposition",
         ma::timeseries::kDecompositionCommand,
         {"--input", "116=series", "--input", "176=1", "--input", "142=1", "--input", "143=12"}},
        {"Forecasting/Airline",
         ma::timeseries::kForecastingCommand,
         {"--input",  "116=series", "--input",  "178=1",    "--input",  "142=1/49", "--input",  "143=12",   "--option",
          "1:182=1",  "--option",   "1:543=1",  "--option", "1:235=1",  "--option", "1:149=0",  "--option", "1:253=1",
          "--option", "1:313=1",    "--option", "1:378=1",  "--option", "1:379=1",  "--option", "1:108=0"}},
        // Quality control.
        {"ParetoAnalysis", ma::pareto::kCommand, {"--input", "116=cause"}},
        {"ProcessCapability",
         ma::capability::kCommand,
         {"--input", "116=response", "--input", "122=14", "--input", "261=9", "--input", "265=4"}},
        {"ControlChart/XbarR", ma::controlchart::kXbarRCommand, {"--input", "116=response", "--input", "265=5"}},
        {"ControlChart/XbarS", ma::controlchart::kXbarSCommand, {"--input", "116=response", "--input", "265=5"}},
        {"ControlChart/Individuals", ma::controlchart::kIndividualsCommand, {"--input", "116=response"}},
        {"ControlChart/p", ma::controlchart::kPCommand, {"--input", "116=defects/n", "--input", "122=n"}},
        {"ControlChart/c", ma::controlchart::kCCommand, {"--input", "116=count"}},
        {"ControlChart/MovingAverage",
         ma::controlchart::kMovingAverageCommand,
         {"--input", "116=response", "--input", "265=5"}},
        {"ControlChart/EWMA", ma::controlchart::kEwmaCommand, {"--input", "116=response", "--input", "265=5"}},
        {"ControlChart/CuSum", ma::controlchart::kCusumCommand, {"--input", "116=response", "--input", "265=5"}},
        {"MultivariateControlChart", ma::mvchart::kCommand, {"--input", "116=x1\r\nx2\r\nx3\r\nx4"}},
        {"GageDataSetup", ma::gage::kSetupCommand, {"--input", "141=3", "--input", "142=500", "--input", "143=21"}},
        {"GageRangeMethod",
         ma::gage::kRangeCommand,
         {"--input", "116=x1", "--input", "122=x2", "--input", "117=t<=500"}},
        {"GageAverageAndRange",
         ma::gage::kAverageRangeCommand,
         {"--input", "116=operator", "--input", "122=part", "--input", "261=trial", "--input", "265=gauge", "--input",
          "117=part<=25"}},
        {"GageAnova",
         ma::gage::kAnovaCommand,
         {"--input", "116=operator", "--input", "122=part", "--input", "261=trial", "--input", "265=gauge"}},
        // The second basic module.
        {"OneSampleTests", ma::hyptest::kOneSampleCommand, {"--input", "142=0.3"}},
        {"TwoSampleTests", ma::hyptest::kTwoSampleCommand, {"--input", "141=3", "--input", "177=1"}},
        {"SampleSize/OneSample", ma::samsize::kOneSampleCommand, {}},
        {"SampleSize/TwoSamples", ma::samsize::kTwoSampleCommand, {}},
        {"ProbabilityDistributions", ma::probdist::kCommand, {}},
        {"PolynomialRegression", ma::preg::kPregCommand, {"--input", "116=response", "--input", "122=x1"}},
        {"VarianceComponents",
         ma::varcomp::kVarcompCommand,
         {"--input", "116=response", "--input", "122=g4\r\ng8\r\n"}},
        // The third basic module.
        {"DistributionFitting/Uncensored", ma::distfit::kUncensoredCommand, {"--input", "116=life"}},
        {"DistributionFitting/Censored", ma::distfit::kCensoredCommand, {"--input", "116=life", "--input", "122=cens"}},
        {"WeibullAnalysis", ma::weibull::kWeibullCommand, {"--input", "116=life"}},
        {"LifeTables/Intervals",
         ma::life_tables::kIntervalsCommand,
         {"--input", "116=t", "--input", "122=count\r\n", "--input", "261=cens\r\n"}},
        {"LifeTables/Times", ma::life_tables::kTimesCommand, {"--input", "116=life", "--input", "261=g3"}},
        {"SubsetAnalysis", ma::subset::kSubsetCommand, {"--input", "116=response", "--input", "122=g8"}},
        {"RowwiseStatistics", ma::subset::kRowwiseCommand, {"--input", "116=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6"}},
        {"SurfaceAndContourPlots",
         ma::surfplot::kCommand,
         {"--input", "142=1", "--input", "144=1", "--input", "261=sin(3*x)*cos(3*y)"}},
        {"DotDiagram", ma::dotdiagram::kCommand, {"--input", "116=response"}},
        {"BubbleChart", ma::bubblechart::kCommand, {"--input", "261=x1", "--input", "122=x2", "--input", "265=x3"}},
        // Multivariate methods.
        {"PrincipalComponents", ma::multv::kPcompCommand, {"--input", "116=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6"}},
        {"FactorAnalysis", ma::multv::kFactorCommand, {"--input", "116=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6"}},
        {"DiscriminantAnalysis",
         ma::multv::kDiscrimCommand,
         {"--input", "116=g4", "--input", "671=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6"}},
        {"CanonicalCorrelations",
         ma::multv::kCanonCommand,
         {"--input", "116=x1\r\nx2\r\nx3", "--input", "671=x4\r\nx5\r\nx6"}},
        {"ClusterAnalysis/Ward/16384",
         ma::multv::kClusterCommand,
         {"--input", "116=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6", "--input", "117=t<=16384", "--option", "1:234=1",
          "--option", "1:141=5"}},
    };
    return list;
}

// ---- the run -------------------------------------------------------------------------------

class NoDevice : public orvan::GraphDevice {
public:
    void redraw(int, double, int) override {}
};

std::ostringstream& messages()
{
    static std::ostringstream text;
    return text;
}

orvan::run::RunDialogs* dialogs = nullptr;
orvan::run::TemplateSettings* templates = nullptr;

// The analysis started as orvan-run starts it; its slot, or -1 with the reason in `why`.
int launch(const orvan::run::RunOptions& options, std::string& why)
{
    using namespace orvan::run;
    std::ostringstream err;
    std::map<int, std::string> fields;
    for (const auto& [field, text] : options.fields)
        fields.emplace(field, programText(text, "field", err).value_or(text));
    auto inputs = programSettings(options.inputs, err);
    for (const TemplateValue& given : options.dialogs)
        templates->add(given.templateId, *programSetting(given.setting, err));
    orvan::ShellState& state = orvan::shell();
    state.casebookDocument->launchSlot = -1;
    {
        const DialogStep input(StepDialogs::Launch, inputs.value_or(std::vector<Setting>{}), *dialogs, fields);
        state.mainFrame->routeCommand(options.command);
        settle();
        if (input.outcome("the launch", err) != kRunDone) {
            why = err.str() + messages().str();
            return -1;
        }
    }
    const int slot = state.casebookDocument->launchSlot;
    if (slot < 0 || !orvan::analysisRecord(slot) || !headlessFrame(slot)) {
        why = "no analysis opened: " + messages().str();
        return -1;
    }
    if (setItemOptions(slot, options.itemOptions, *dialogs, err) != kRunDone) {
        why = err.str() + messages().str();
        return -1;
    }
    return slot;
}

// The analysis' begin-again entry, as a data change calls it, without the panes.
void computeAgain(orvan::AnalysisWindow& window, orvan::AnalysisRecord& record)
{
    record.labelEntry.freeData();
    record.brushEntry.freeData();
    record.sortIndex = {};
    record.sortedFlag = 0;
    record.resultBlock = {};
    record.rebuildAll = 0;
    const std::string name = orvan::entryName(record.procCode, orvan::EntryKind::BeginAgain);
    const int variant = orvan::procedureVariant(record.procCode);
    auto& state = orvan::framework();
    state.currentRecord = &record;
    if (variant == orvan::kShortForm) {
        if (auto* entry = window.module().bind<records::BeginAgainEntry>(name))
            entry(record.slot, &record, &window, &record.casebook(), state.dataSheetDocument, state.dataSheetView);
    } else if (auto* entry = window.module().bind<records::BeginAgainEntryVariant>(name)) {
        entry(record.slot, &record, &window, &record.casebook(), state.dataSheetDocument, state.dataSheetView, variant);
    }
}

// Processor milliseconds of the process: on a machine that others load, they vary far less
// than the wall time.
double processorNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Pages the process touched for the first time (minor faults): on a virtual machine each costs
// far more than the computing on it, whatever the load of the machine.
long firstTouches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void runAnalysis(benchmark::State& state, const Analysis& analysis)
{
    std::vector<std::string> arguments = {"--data", "unused", "--command", std::to_string(analysis.command)};
    arguments.insert(arguments.end(), analysis.arguments.begin(), analysis.arguments.end());
    const orvan::run::ParsedArguments parsed = orvan::run::parseRunArguments(arguments);
    if (!parsed.options) {
        state.SkipWithError(parsed.error.c_str());
        return;
    }
    messages().str("");
    std::string why;
    const int slot = launch(*parsed.options, why);
    if (slot < 0) {
        state.SkipWithError(why.c_str());
        return;
    }
    orvan::AnalysisRecord& record = *orvan::analysisRecord(slot);
    orvan::run::HeadlessAnalysisFrame& frame = *orvan::run::headlessFrame(slot);
    const int texts = std::clamp(record.tabularItemCount, 0, records::kPaneCount);
    const int graphs = std::clamp(record.graphicalItemCount, 0, records::kPaneCount);
    for (int row = 0; row < texts; ++row)
        record.textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    for (int row = 0; row < graphs; ++row)
        record.graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;

    NoDevice device;
    double compute = 0, panes = 0, drawn = 0, slowest = 0, faults = 0;
    std::map<int, double> paneTimes;
    for (auto _ : state) {
        const auto wallStart = Clock::now();
        const long faultsBefore = firstTouches();
        const double start = processorNow();
        computeAgain(frame, record);
        const double computed = processorNow() - start;
        double built = 0, drawing = 0;
        for (int row = 0; row < texts + graphs; ++row) {
            const bool text = row < texts;
            const int item = text ? row + 1 : records::kFirstGraphItem + row - texts;
            record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
            const double paneStart = processorNow();
            if (text) {
                orvan::DispatchTextItem(frame.textPane(row), slot);
                // A text made line by line is shown by writing the lines of a pane's screen.
                if (const records::PaneLines* lines = frame.textPane(row).lines()) {
                    std::string shown;
                    for (std::size_t k = 0; k < std::min<std::size_t>(lines->lineCount(), kScreenLines); ++k)
                        lines->appendLine(k, shown);
                    benchmark::DoNotOptimize(shown.data());
                }
            } else {
                orvan::DispatchGraphItem(*frame.graphPane(row - texts), slot, device);
                if (const int number = orvan::run::graphNumberOf(record, row - texts)) {
                    const double drawStart = processorNow();
                    platform::ImageOutput picture(kPicture);
                    lumira::Redraw(number, nullptr, picture.canvas(), 1.0, 0, nullptr, 0);
                    benchmark::DoNotOptimize(picture.image().constBits());
                    drawing += processorNow() - drawStart;
                }
            }
            const double took = processorNow() - paneStart;
            paneTimes[item] += took;
            built += took;
        }
        compute += computed;
        faults += static_cast<double>(firstTouches() - faultsBefore);
        panes += built - drawing;
        drawn += drawing;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - wallStart).count());
    }
    const double n = static_cast<double>(state.iterations());
    int slowestItem = 0;
    for (const auto& [item, total] : paneTimes)
        if (total > slowest) {
            slowest = total;
            slowestItem = item;
        }
    state.counters["compute_ms"] = compute / n;
    state.counters["panes_ms"] = panes / n;
    state.counters["draw_ms"] = drawn / n;
    state.counters["slowest_pane_ms"] = slowest / n;
    state.counters["slowest_item"] = slowestItem;
    for (const auto& [item, total] : paneTimes)
        state.counters["item" + std::to_string(item) + "_ms"] = total / n;
    state.counters["panes"] = texts + graphs;
    // Megabytes first touched, computed, built and drawn.
    state.counters["fresh_mb"] = faults / n * 4096.0 / 1048576.0;
    if (record.errorMessageId != 0)
        state.SkipWithError(("the computation failed: message " + std::to_string(record.errorMessageId)).c_str());
    else if (!messages().str().empty())
        state.SetLabel("messages: " + messages().str().substr(0, 200));
    frame.closeAnalysis();
    orvan::run::settle();
}

// The program draws text in its windows from its start: the system's fonts are found once in a
// process, and the graphs' face opened with the first text drawn in it. Here one text is drawn
// in the face the graphs use by default before any analysis is timed, so that the first graph
// pane timed does not carry what the program did at its start; each size a graph draws at is
// still made when the graph draws it.
void openGraphFace()
{
    platform::ImageOutput picture({64, 32});
    platform::Canvas& canvas = picture.canvas();
    platform::Font font;
    font.face = "Times New Roman";
    font.height = 12;
    canvas.selectFont(font);
    canvas.textOut({0, 0}, "0");
    benchmark::DoNotOptimize(picture.image().constBits());
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qputenv("QT_LOGGING_RULES", "*=false");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    platform::useCNumericLocale();
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    platform::setSettingsDirectory((fs::path(folder.path().toStdString()) / "settings").string());
    const fs::path data = fs::path(folder.path().toStdString()) / "modules.csv";
    writeData(data);
    // The same data for R (bench/module_analyses_bench.R).
    if (const char* copy = std::getenv("ORVAN_BENCH_DATA"))
        fs::copy_file(data, copy, fs::copy_options::overwrite_existing);

    orvan::run::MessageLog log(messages());
    orvan::run::FileDialogRefusal fileDialogs(messages());
    orvan::run::TemplateSettings settings;
    orvan::run::RunDialogs runDialogs{log, settings};
    dialogs = &runDialogs;
    templates = &settings;
    int status = 0;
    {
        orvan::StartOptions options;
        options.showSplash = false;
        options.singleInstance = false;
        options.unseen = true;
        std::unique_ptr<orvan::COrvanApp> program = orvan::startApplication(options);
        orvan::run::settle();
        orvan::ShellState& state = orvan::shell();
        if (!program || !state.analysisTemplate || !state.dataSheetView || !state.casebookDocument) {
            std::cerr << "module_analyses_bench: the program could not start\n";
            return 1;
        }
        orvan::run::useHeadlessAnalysisWindows(*state.analysisTemplate);
        {
            // The text file's import options with a comma between the fields.
            const orvan::run::DialogStep importOptions(orvan::run::StepDialogs::First,
                                                       {orvan::run::Setting{1009, "1", std::nullopt, 0}}, runDialogs);
            state.dataSheetView->OpenDataFileByPath(data.string());
            orvan::run::settle();
        }
        if (state.casebookDocument->dataFilePath.empty()) {
            std::cerr << "module_analyses_bench: cannot open the data\n" << messages().str();
            return 1;
        }
        openGraphFace();
        for (const Analysis& analysis : analyses())
            benchmark::RegisterBenchmark(analysis.name, [&analysis](benchmark::State& s) { runAnalysis(s, analysis); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        program->ExitInstance();
        program.reset();
        orvan::run::settle();
        platform::releaseDeferredLibraries();
    }
    return status;
}
