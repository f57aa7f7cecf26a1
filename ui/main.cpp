#include <QGuiApplication>
#include <memory>

#include "game/game_state.h"
#include "ui/zelqor_app.h"

int main(int argc, char** argv) {
    // The game record exists before the window opens and outlives it.
    auto game = std::make_unique<zelqor::GameState>();
    zelqor::newGame(*game);
    // The pictures are drawn for whole scale factors, which keep their lines on whole
    // device pixels; a factor between them would smear them.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    zelqor::CZelqorApp app(argc, argv);
    return app.InitInstance(*game);
}
