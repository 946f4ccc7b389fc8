#include "main/run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

namespace tavex::bench {
namespace {

// Hands every report on to the reporter the command line chose, and keeps the runs that ended in an
// error: the library shows them as "ERROR OCCURRED" and carries on, so nothing else tells.
class ErrorKeepingReporter : public benchmark::BenchmarkReporter {
  public:
    explicit ErrorKeepingReporter(benchmark::BenchmarkReporter& shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) errors_.push_back(run.benchmark_name() + ": " + run.error_message);
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }

    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    benchmark::BenchmarkReporter& shown_;
    std::vector<std::string> errors_;
};

}  // namespace

int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Owned by the library, which keeps it for the whole process.
    ErrorKeepingReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.Errors().empty()) return 0;
    std::cerr << argv[0] << ": these benchmarks reported an error:\n";
    for (const std::string& error : reporter.Errors()) std::cerr << "  " << error << '\n';
    return 1;
}

}  // namespace tavex::bench
