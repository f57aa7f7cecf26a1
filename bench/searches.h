#pragma once
#include <array>
#include <string_view>

#include "cli/computer_move.h"

namespace zelqor::bench {

struct NamedSearch {
    std::string_view name;
    SearchKind kind;
};

// The searches the bench can time; run together, each later one is compared with the first.
inline constexpr std::array<NamedSearch, 2> kSearches{{
    {"literal", SearchKind::Literal},
    {"fast", SearchKind::Fast},
}};

}  // namespace zelqor::bench
