#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zelqor::fuzz {

// A broken property ends the run at once, so the fuzzer keeps the input that broke it.
inline void require(bool holds, const std::string& what, std::string_view input = {}) {
    if (holds) return;
    std::fprintf(stderr, "FAULT: %s\ninput:\n%.*s\n", what.c_str(), static_cast<int>(input.size()),
                 input.data());
    std::abort();
}

}  // namespace zelqor::fuzz
