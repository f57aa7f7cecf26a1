// Must not compile: the game's computer player does not use the literal search.
#include "ai/reference/literal_turn.h"
#include "ai/vetting/trial.h"
