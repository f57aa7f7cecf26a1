// Must not compile: the rules sit below the computer player.
#include "ai/trial.h"
#include "rules/placement.h"
