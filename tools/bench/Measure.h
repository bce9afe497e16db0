#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace ringland {

/// The durations of single calls, for figures that the benchmark's own loop time does not give.
class Samples {
 public:
  template <class Work>
  void measure(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times_.push_back(std::chrono::steady_clock::now() - start);
  }

  template <class Unit = std::milli>
  double mean() const {
    return in<Unit>(std::reduce(times_.begin(), times_.end())) / static_cast<double>(times_.size());
  }
  template <class Unit = std::milli>
  double percentile(std::size_t percent) {
    std::ranges::sort(times_);
    return in<Unit>(times_[(times_.size() - 1) * percent / 100]);
  }

 private:
  template <class Unit>
  static double in(std::chrono::nanoseconds time) {
    return std::chrono::duration<double, Unit>(time).count();
  }

  std::vector<std::chrono::nanoseconds> times_;
};

/// Runs the benchmark's loop over `work` and gives its mean time as a counter.
template <class Unit = std::milli, class Work>
void reportMean(benchmark::State& state, const char* counter, Work work) {
  Samples whole;
  whole.measure([&] {
    for (auto _ : state) work();
  });
  state.counters[counter] = whole.mean<Unit>() / static_cast<double>(state.iterations());
}

}  // namespace ringland
