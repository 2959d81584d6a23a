/*
 * Hides a trivial PlainService behind its factory: compute(1, 2.9, "abc") adds 1, 2 and 3 to give
 * 6.
 */
#include "com/plainservice.h"

namespace com::benchmarking {

namespace {

class Service final : public PlainService {
public:
    int32_t compute(int32_t a, double b, const QString& c) override { return a + int32_t(b) + int32_t(c.size()); }
};

}  // namespace

std::unique_ptr<PlainService> makePlainService() { return std::make_unique<Service>(); }

}  // namespace com::benchmarking
