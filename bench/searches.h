#pragma once
#include <array>
#include <string_view>

#include "cli/computer_move.h"

namespace zelqor::bench {

struct NamedSearch {
    std::string_view name;
    ComputerSearch search;
};

// The searches the bench can time; a second one goes here to be run side by side.
inline const std::array<NamedSearch, 1> kSearches{{
    {"driver", &runComputerTurn},
}};

}  // namespace zelqor::bench
