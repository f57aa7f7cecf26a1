// Must not compile: the rules sit below the computer player.
#include "ai/vetting/trial.h"
#include "rules/placement.h"
