#pragma once
// What the benchmarks share: a scratch folder and a reporter that keeps each benchmark's time
// for the ratios a benchmark prints against its baseline. Header only (this folder builds no
// benchmark of its own).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// A fresh folder under /tmp, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = "/tmp/netr-bench-XXXXXX";
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The console report, keeping the real time of one iteration of each benchmark (seconds).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      seconds[run.benchmark_name()] =
          run.iterations > 0 ? run.real_accumulated_time / static_cast<double>(run.iterations) : 0;
  }
  // Time of `name` over time of `baseline`; 0 when either is missing.
  double Ratio(const std::string& name, const std::string& baseline) const {
    auto x = seconds.find(name), y = seconds.find(baseline);
    return x == seconds.end() || y == seconds.end() || y->second == 0 ? 0 : x->second / y->second;
  }
  std::map<std::string, double> seconds;
};

}  // namespace benchsupport
