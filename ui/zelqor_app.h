#pragma once
#include <QApplication>

#include "game/game_state.h"

namespace zelqor {

// The application object: runs the main window modally and ends with it.
class CZelqorApp : public QApplication {
    Q_OBJECT
public:
    CZelqorApp(int& argc, char** argv);
    // Shows the main window on `game` (built and reset by the caller) until it closes;
    // returns the program's exit status.
    int InitInstance(GameState& game);
};

}  // namespace zelqor
