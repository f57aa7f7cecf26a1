#pragma once
// Two game records that two searches left: equal but for the rules' scratch.
#include <gtest/gtest.h>

#include "cli/game_checks.h"
#include "cli/position.h"

namespace zelqor::test {

inline ::testing::AssertionResult sameRecord(const GameState& a, const GameState& b) {
    if (withoutScratch(a) == withoutScratch(b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the records differ; as positions:\n"
                                         << writePosition(a) << "\nand\n"
                                         << writePosition(b);
}

}  // namespace zelqor::test
