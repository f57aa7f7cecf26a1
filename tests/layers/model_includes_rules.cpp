// Must not compile: the game model sits below the rules.
#include "game/game_state.h"
#include "rules/placement.h"
