#pragma once
#include <cstdint>

namespace zelqor {

// Whole seconds for the search's time tests; tests and the tool replace it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowSeconds() = 0;
};

// The system clock.
class SystemClock final : public Clock {
public:
    std::int64_t nowSeconds() override;
};

}  // namespace zelqor
