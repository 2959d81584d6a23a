#pragma once

// The plain baseline of the late-binding benchmarks: the same method called
// through an abstract interface, implemented in another translation unit so
// that the call stays virtual.

#include <QString>

#include <cstdint>
#include <memory>

namespace com::benchmarking {

class PlainService {
public:
    virtual ~PlainService() = default;
    virtual int32_t compute(int32_t a, double b, const QString& c) = 0;
};

std::unique_ptr<PlainService> makePlainService();

}  // namespace com::benchmarking
