#pragma once

// The cost a bridge adds to a call from Java, in one benchmark: every
// iteration times one round of each of three loops of the same calls, in
// turn and on the thread's CPU clock:
//   - bridged: the natives called from Java;
//   - lateBound: the same members called late-bound from C++ (no JNI);
//   - plain: plain JNI natives of the same signatures returning constants.
// Counters (seconds per call, medians over the rounds): "bridged",
// "late_bound", "plain", "overhead" (bridged - late_bound) and "ratio"
// (overhead / plain), the figure the bridge is held to.
// A fourth loop, floor, times natives of the same signatures that make only
// the calls any bridge must make (the JNI reads and write-backs, the handle
// table's, self held for the call): counters "floor", "floor_ratio" (floor /
// plain), the lowest ratio a bridge can reach, and "over_floor" (overhead /
// floor), the bridge's cost against what it cannot do without.

#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <type_traits>
#include <vector>

namespace jeltan::testing {

template <class Bridged, class LateBound, class Plain, class Floor = std::nullptr_t>
void compareOverhead(benchmark::State& state, double callsPerRound, Bridged&& bridged, LateBound&& lateBound,
                     Plain&& plain, Floor&& floor = nullptr) {
    using vl::benchmarking::Timing;
    constexpr bool kFloor = !std::is_null_pointer_v<std::remove_cvref_t<Floor>>;
    std::vector<double> bridgedTimes;
    std::vector<double> lateBoundTimes;
    std::vector<double> plainTimes;
    std::vector<double> floorTimes;
    for (auto _ : state) {
        bridgedTimes.push_back(vl::benchmarking::timeRound(bridged, Timing::ThreadCpu));
        lateBoundTimes.push_back(vl::benchmarking::timeRound(lateBound, Timing::ThreadCpu));
        plainTimes.push_back(vl::benchmarking::timeRound(plain, Timing::ThreadCpu));
        if constexpr (kFloor)
            floorTimes.push_back(vl::benchmarking::timeRound(floor, Timing::ThreadCpu));
    }
    const double bridgedTime = vl::benchmarking::median(bridgedTimes) / callsPerRound;
    const double lateBoundTime = vl::benchmarking::median(lateBoundTimes) / callsPerRound;
    const double plainTime = vl::benchmarking::median(plainTimes) / callsPerRound;
    state.counters["bridged"] = bridgedTime;
    state.counters["late_bound"] = lateBoundTime;
    state.counters["plain"] = plainTime;
    state.counters["overhead"] = bridgedTime - lateBoundTime;
    state.counters["ratio"] = plainTime > 0 ? (bridgedTime - lateBoundTime) / plainTime : 0;
    if constexpr (kFloor) {
        const double floorTime = vl::benchmarking::median(floorTimes) / callsPerRound;
        state.counters["floor"] = floorTime;
        state.counters["floor_ratio"] = plainTime > 0 ? floorTime / plainTime : 0;
        state.counters["over_floor"] = floorTime > 0 ? (bridgedTime - lateBoundTime) / floorTime : 0;
    }
}

}  // namespace jeltan::testing
