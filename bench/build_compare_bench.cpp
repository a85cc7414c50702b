// Start-up and whole-run times of two builds side by side: this build ("after") and, when
// ORVAN_BENCH_BEFORE names another build folder, that one ("before"). Each benchmark runs the
// two builds' programs in turn, round after round, so that a load on the machine falls on both
// alike; it reports the median seconds of each and their ratio.
//   start-up:   orvan-bench-probe start mtcars.kd3 (process start to the main window shown with
//               the file loaded, offscreen)
//   orvan-run:  One-Variable Analysis of a 10-row file, without and with --graphs
//   recompute:  five One-Variable Analyses after one cell is set (timed inside the probe)
//   labels:     Regression Model Selection's Cp plot with each model named (502, 1,009, 2,001 and
//               20,000 names; tests/data/regsel/cp_labels.csv, 16 variables) and without names,
//               and Principal Components' and Factor Analysis' biplots of 50 variables
//               (tests/data/multivariate/wide50.csv), each drawn as orvan-run's graph files
// Besides the wall time, the processor time of the run (user and system) is reported: on a busy
// machine it varies less.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/multivariate_layout.h"
#include "records/one_variable_layout.h"
#include "records/regsel_layout.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 15;

struct Build {
    std::string label;
    fs::path folder;
};

std::vector<Build>& builds()
{
    static std::vector<Build> list;
    return list;
}

fs::path& workFolder()
{
    static fs::path folder;
    return folder;
}

struct Times {
    double wall = 0;
    double processor = 0;
};

// Runs the program with its output to the given file (or nowhere); its times in seconds.
Times runTimed(const std::vector<std::string>& arguments, const fs::path& output = "/dev/null")
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (failed != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("failed: " + arguments[0]);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One measurement of a build.
using Measure = std::function<Times(const Build&)>;

void compare(benchmark::State& state, Measure measure, int rounds = kRounds)
{
    std::vector<std::vector<double>> wall(builds().size());
    std::vector<std::vector<double>> processor(builds().size());
    for (auto _ : state) {
        try {
            for (int round = 0; round < rounds; ++round)
                for (std::size_t b = 0; b < builds().size(); ++b) {
                    const Times times = measure(builds()[b]);
                    wall[b].push_back(times.wall);
                    processor[b].push_back(times.processor);
                }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    for (std::size_t b = 0; b < builds().size(); ++b) {
        state.counters[builds()[b].label + "_s"] = median(wall[b]);
        state.counters[builds()[b].label + "_cpu_s"] = median(processor[b]);
    }
    if (builds().size() == 2) {
        state.counters["after/before"] = median(wall[1]) / median(wall[0]);
        state.counters["cpu_after/before"] = median(processor[1]) / median(processor[0]);
    }
}

fs::path sample(const std::string& name)
{
    return fs::path(ORVAN_SOURCE_DIR) / "samples" / name;
}

Times startToWindow(const Build& build)
{
    return runTimed({(build.folder / "bin/orvan-bench-probe").string(), "start", sample("mtcars.kd3").string()});
}

std::vector<std::string> tenRowRun(const Build& build)
{
    return {(build.folder / "bin/orvan-run").string(),
            "--data",
            (workFolder() / "ten.csv").string(),
            "--command",
            std::to_string(records::onevariable::kMenuCommand),
            "--field",
            "1=mpg"};
}

Times orvanRunTenRows(const Build& build)
{
    return runTimed(tenRowRun(build));
}

Times orvanRunTenRowsWithGraphs(const Build& build)
{
    std::vector<std::string> arguments = tenRowRun(build);
    arguments.push_back("--graphs");
    arguments.push_back((workFolder() / ("graphs-" + build.label)).string());
    return runTimed(arguments);
}

// The probe's own time of a recompute stands for both.
Times recomputeFiveAnalyses(const Build& build)
{
    const fs::path output = workFolder() / ("recompute-" + build.label + ".txt");
    runTimed({(build.folder / "bin/orvan-bench-probe").string(), "recompute"}, output);
    double seconds = 0;
    std::ifstream(output) >> seconds;
    return {seconds, seconds};
}

fs::path testData(const std::string& name)
{
    return fs::path(ORVAN_SOURCE_DIR) / "tests" / "data" / name;
}

// One line a name, as an analysis' list of variables takes them.
std::string names(const std::string& prefix, int count, int width)
{
    std::string list;
    for (int k = 1; k <= count; ++k) {
        std::string number = std::to_string(k);
        number.insert(0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(number.size()))), '0');
        list += (k > 1 ? "\n" : "") + prefix + number;
    }
    return list;
}

// The Cp plot of the best models of each size (`best` of them: 36, 75, 157 and 2,138 give 502,
// 1,009, 2,001 and 20,000 models), each named on the plot or (best < 0) none.
Times cpPlot(const Build& build, int best)
{
    return runTimed({(build.folder / "bin/orvan-run").string(), "--data", testData("regsel/cp_labels.csv").string(),
                     "--command", std::to_string(records::regsel::kRegselCommand), "--field", "1=y", "--field", "2=" + names("x", 16, 1), "--items", "9",
                     "--option", best < 0 ? "9:107=0" : "9:107=1", "--option",
                     "9:141=" + std::to_string(std::abs(best)), "--graphs",
                     (workFolder() / ("cp-" + build.label)).string()});
}

// The biplot of 50 variables, with the other graphs of the analysis (principal components' or
// factor analysis').
Times biplotOfFifty(const Build& build, int command)
{
    return runTimed({(build.folder / "bin/orvan-run").string(), "--data", testData("multivariate/wide50.csv").string(),
                     "--command", std::to_string(command), "--input", "116=" + names("v", 50, 2), "--option",
                     "1:181=1", "--graphs", (workFolder() / ("biplot-" + build.label)).string()});
}

void CpPlot(benchmark::State& state)
{
    const int best = static_cast<int>(state.range(0));
    // A run takes up to seconds: seven rounds, and three of 20,000 names.
    compare(state, [best](const Build& build) { return cpPlot(build, best); }, std::abs(best) > 1000 ? 3 : 7);
}
void Biplot(benchmark::State& state)
{
    const int command = static_cast<int>(state.range(0));
    compare(state, [command](const Build& build) { return biplotOfFifty(build, command); }, 7);
}

void StartToWindow(benchmark::State& state)
{
    compare(state, startToWindow);
}
void OrvanRunTenRows(benchmark::State& state)
{
    compare(state, orvanRunTenRows);
}
void OrvanRunTenRowsGraphs(benchmark::State& state)
{
    compare(state, orvanRunTenRowsWithGraphs);
}
void RecomputeFiveAnalyses(benchmark::State& state)
{
    compare(state, recomputeFiveAnalyses);
}

BENCHMARK(StartToWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OrvanRunTenRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OrvanRunTenRowsGraphs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecomputeFiveAnalyses)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CpPlot)->Arg(-36)->Arg(36)->Arg(75)->Arg(157)->Arg(2'138)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Biplot)->Arg(records::multv::kPcompCommand)->Arg(records::multv::kFactorCommand)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first rows of the sample data with their heading.
void writeTenRows(const fs::path& file)
{
    std::ifstream in(sample("mtcars.csv"));
    std::ofstream out(file);
    std::string line;
    for (int i = 0; i <= 10 && std::getline(in, line); ++i)
        out << line << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path self = fs::canonical("/proc/self/exe").parent_path().parent_path();
    if (const char* before = std::getenv("ORVAN_BENCH_BEFORE"); before && *before)
        builds().push_back({"before", fs::absolute(before)});
    builds().push_back({"after", self});
    char pattern[] = "/tmp/orvan-compare-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    workFolder() = pattern;
    writeTenRows(workFolder() / "ten.csv");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(workFolder());
    return 0;
}
