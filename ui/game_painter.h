#pragma once
#include <QFont>
#include <QPainter>
#include <QString>

#include "game/game_state.h"

namespace zelqor {

// Decimal digits, with a leading minus sign for the negative totals an ended game can
// leave.
QString numberText(int value);

// The font of the painted texts (panel, scores, status).
QFont paintTextFont();

// Black text on an opaque white box whose top-left corner is (x, y).
void drawBoxedText(QPainter& painter, int x, int y, const QString& text);

// Paints the whole game from the record: board, racks, count panel, scores and status.
// Reads nothing but `game`; the pictures are loaded for this paint only.
void paintGame(QPainter& painter, const GameState& game);

}  // namespace zelqor
