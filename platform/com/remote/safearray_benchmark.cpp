// A 64 MiB Byte array made and filled, read, and marshalled (written into a
// frame and read back, as a call to a local server does), each beside the
// same with a plain std::vector<uint8_t>; and the resident memory a made and
// filled array takes beside the vector's.

#include "com/remote/wireformat.h"
#include "com/safearray.h"
#include "com/variant.h"
#include "processmemory.h"
#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>
#include <vector>

#include <unistd.h>

namespace {

using com::SafeArray;
using com::VarType;
using vl::benchmarking::compareWithBaseline;

// 67,108,864, held as int32_t like the array's bounds.
constexpr int32_t kBytes = 64 << 20;

// i * 31 alone repeats every 256 bytes; the added term shifts the values by one for each 4096-byte
// block, so index 0 gives 0 and index 4096 gives 1.
uint8_t pattern(size_t i) { return uint8_t(i * 31 + (i >> 12)); }

// One loop for both containers, so a difference in time comes from the containers. DoNotOptimize
// keeps the writes from being dropped.
template <class Values>
void fill(Values& values) {
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = pattern(i);
    benchmark::DoNotOptimize(values.data());
}

SafeArray filledArray() {
    SafeArray array(VarType::Byte, {com::Bounds{0, kBytes - 1}});
    // The span looks into the array's own storage, so filling it fills the array.
    std::span<uint8_t> values = array.typedElements<uint8_t>();
    fill(values);
    return array;
}

std::vector<uint8_t> filledVector() {
    // The constructor sets the bytes to zero before fill writes them, so the baseline's time
    // includes both passes.
    std::vector<uint8_t> values(kBytes);
    fill(values);
    return values;
}

// The resident bytes that keeping what make() returns adds.
template <class Make>
double residentGrowth(Make make) {
    const int64_t before = vltest::residentBytes(::getpid());
    // Must stay alive until the second reading, as the difference is meant to include its memory.
    // Pages that were already resident and are used again add nothing.
    const auto kept = make();
    benchmark::DoNotOptimize(&kept);
    return double(vltest::residentBytes(::getpid()) - before);
}

void MakeAndFill64MiBBytes(benchmark::State& state) {
    compareWithBaseline(state, 1, [] { benchmark::DoNotOptimize(filledArray()); },
                        [] { benchmark::DoNotOptimize(filledVector()); });
    // Measured after the timed comparison, so these extra arrays do not count in its times.
    state.counters["project_bytes"] = residentGrowth(filledArray);
    state.counters["baseline_bytes"] = residentGrowth(filledVector);
}
BENCHMARK(MakeAndFill64MiBBytes)->Iterations(11)->Unit(benchmark::kMillisecond);

void Read64MiBBytes(benchmark::State& state) {
    const SafeArray array = filledArray();
    const std::vector<uint8_t> plain = filledVector();
    // The 64-bit start value sets the width of the sum: 67,108,864 bytes of up to 255 can add up
    // to about 17 billion, beyond 32 bits.
    const auto sum = [](const auto& values) {
        benchmark::DoNotOptimize(std::accumulate(values.begin(), values.end(), uint64_t(0)));
    };
    compareWithBaseline(state, 1, [&] { sum(array.typedElements<uint8_t>()); }, [&] { sum(plain); });
}
BENCHMARK(Read64MiBBytes)->Iterations(11)->Unit(benchmark::kMillisecond);

void Marshal64MiBBytes(benchmark::State& state) {
    using namespace com::remote;
    // Both sources are made once, outside the timed part, so only the writing and reading back is
    // compared.
    const com::Variant array(filledArray());
    const std::vector<uint8_t> plain = filledVector();
    compareWithBaseline(
        state, 1,
        [&] {
            WireWriter writer(FrameKind::Reply);
            // No object marshaller is passed, as an array of bytes holds no object references.
            writer.variant(array, nullptr);
            const std::vector<char> frame = writer.finish();
            // The reader starts after the header and looks into frame, which must therefore
            // outlive it.
            WireReader reader(std::span<const char>(frame).subspan(kFrameHeaderSize));
            benchmark::DoNotOptimize(reader.variant(nullptr));
        },
        [&] {
            // The baseline makes the same two trips, into a frame and out into a new buffer, with
            // plain memcpy. Both vectors are zeroed first, which is part of its time.
            std::vector<char> frame(kFrameHeaderSize + plain.size());
            std::memcpy(frame.data() + kFrameHeaderSize, plain.data(), plain.size());
            std::vector<uint8_t> back(plain.size());
            std::memcpy(back.data(), frame.data() + kFrameHeaderSize, back.size());
            benchmark::DoNotOptimize(back.data());
        });
}
BENCHMARK(Marshal64MiBBytes)->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace
