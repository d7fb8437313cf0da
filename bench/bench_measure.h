// How the benchmarks time and weigh what they compare.
//
// Two ways of doing the same work are timed alternately in one loop (A, B, A, B, ...), so that
// a change in the machine's load falls on both alike, and compared by the ratio of their
// medians. A case's memory is the peak resident set while it runs less the resident set just
// before it: the kernel's peak is reset first, so a case is never charged with an earlier
// one's peak, nor with memory an earlier one freed.
#pragma once

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace palvio::bench {

// A run that failed, or two sides that disagree, measure nothing: the benchmark says so and the
// program ends at once with status 1, so that no figure of it is ever taken for a result.
[[noreturn]] inline void failBenchmark(std::string_view what) {
  std::fprintf(stderr, "\nBENCHMARK FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
  std::exit(1);
}

inline void require(bool holds, std::string_view what) {
  if (!holds) failBenchmark(what);
}

template <typename Work>
double secondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the process so far, in seconds (waits for the disk not included).
inline double processorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct AlternateTimes {
  std::vector<double> first;  // wall-clock seconds of each run
  std::vector<double> second;
  std::vector<double> firstProcessor;  // processor seconds of each run
  std::vector<double> secondProcessor;
};

template <typename First, typename Second>
AlternateTimes timeAlternately(int rounds, First&& first, Second&& second) {
  AlternateTimes times;
  for (int i = 0; i < rounds; ++i) {
    double processor = processorSeconds();
    times.first.push_back(secondsOf(first));
    times.firstProcessor.push_back(processorSeconds() - processor);
    processor = processorSeconds();
    times.second.push_back(secondsOf(second));
    times.secondProcessor.push_back(processorSeconds() - processor);
  }
  return times;
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double largest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

inline double smallest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// Alternated timings of several instances (tournaments, registries, seeds): the medians of
// each side and their ratio per instance, reported as counters `<first>_ms`, `<second>_ms`
// (medians over the instances) and `<ratio>_median`, `<ratio>_worst` (the largest ratio).
struct InstanceRatios {
  std::vector<double> firstMedians;
  std::vector<double> secondMedians;
  std::vector<double> ratios;

  void add(const AlternateTimes& times) {
    firstMedians.push_back(median(times.first));
    secondMedians.push_back(median(times.second));
    ratios.push_back(median(times.first) / median(times.second));
  }

  template <typename Counters>
  void report(Counters& counters, const std::string& first, const std::string& second,
              const std::string& ratio) const {
    counters[first + "_ms"] = median(firstMedians) * 1e3;
    counters[second + "_ms"] = median(secondMedians) * 1e3;
    counters[ratio + "_median"] = median(ratios);
    counters[ratio + "_worst"] = largest(ratios);
  }
};

// A field of /proc/self/status in megabytes (VmRSS, VmHWM).
inline double statusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// The memory `work` needs beyond what was resident before it, in megabytes.
template <typename Work>
double memoryOfMegabytes(Work&& work) {
  // Memory freed before is given back first, so that it does not count as resident.
  malloc_trim(0);
  // "5" resets the peak resident set to the current one.
  if (std::FILE* reset = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", reset);
    std::fclose(reset);
  }
  const double before = statusMegabytes("VmRSS");
  work();
  return statusMegabytes("VmHWM") - before;
}

}  // namespace palvio::bench
