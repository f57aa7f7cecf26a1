// Must not compile: the turn controller sits below the window.
#include "game/turn_controller.h"
#include "ui/zelqor_dlg.h"
