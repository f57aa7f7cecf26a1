// Must not compile: the computer player sits below the turn controller.
#include "ai/vetting/trial.h"
#include "game/turn_controller.h"
