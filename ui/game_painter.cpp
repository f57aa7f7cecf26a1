#include "ui/game_painter.h"

#include <QFontMetrics>

#include "game/bag.h"
#include "ui/layout.h"
#include "ui/pictures.h"

namespace zelqor {

QString numberText(int value) { return QString::number(value); }

QFont paintTextFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

void drawBoxedText(QPainter& painter, int x, int y, const QString& text) {
    const QFontMetrics metrics(painter.font());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

namespace {

void paintCountPanel(QPainter& painter, const GameState& game) {
    for (int k = 0; k <= kKindCount; ++k) {
        const int y = kPanelLabelsAt.y() + kPanelLinePitch * k;
        const bool total = k == kKindCount;
        const QString label =
            total ? QStringLiteral("Total")
                  : QString::fromUtf8(kTileKinds[k].label.data(), kTileKinds[k].label.size());
        const int count = total ? bagCount(game) : static_cast<int>(game.UnseenPool[k].size());
        drawBoxedText(painter, kPanelLabelsAt.x(), y, label);
        drawBoxedText(painter, kPanelValuesX, y, QStringLiteral("-  ") + numberText(count));
    }
}

void paintScores(QPainter& painter, const GameState& game) {
    drawBoxedText(painter, kYouLabelAt.x(), kYouLabelAt.y(), QStringLiteral("YOU"));
    drawBoxedText(painter, kYouScoreAt.x(), kYouScoreAt.y(), numberText(game.playerScore));
    drawBoxedText(painter, kComLabelAt.x(), kComLabelAt.y(), QStringLiteral("COM"));
    drawBoxedText(painter, kComScoreAt.x(), kComScoreAt.y(), numberText(game.computerScore));
}

void paintBoardTiles(QPainter& painter, PaintPictures& pictures, const GameState& game) {
    // While the computer thinks its search lays trial tiles on `board`; show the
    // position as it was handed over instead.
    const Board& shown = game.computerTurn != 0 ? game.priorBoard : game.board;
    for (int r = 0; r < kBoardSide; ++r)
        for (int c = 0; c < kBoardSide; ++c) {
            const QPixmap& tile = pictures.pictureFor(shown[cellIndex(c, r)]);
            if (!tile.isNull())
                painter.drawPixmap(kBoardAt.x() + kCellPixels * c, kBoardAt.y() + kCellPixels * r,
                                   tile);
        }
}

void paintRacks(QPainter& painter, PaintPictures& pictures, const GameState& game) {
    for (int i = 0; i < kRackSize; ++i) {
        const QPixmap& tile = pictures.pictureFor(game.playerRack[i]);
        if (!tile.isNull())
            painter.drawPixmap(kPlayerRackAt.x() + kPlayerSlotPitch * i, kPlayerRackAt.y(), tile);
    }
    if (game.showComputerRack != 1) return;
    for (int i = 0; i < kRackSize; ++i) {
        const QPixmap& tile = pictures.pictureFor(game.computerRack[i]);
        if (!tile.isNull())
            painter.drawPixmap(kComputerRackAt.x(), kComputerRackAt.y() + kComputerSlotPitch * i,
                               tile);
    }
}

}  // namespace

void paintGame(QPainter& painter, const GameState& game) {
    PaintPictures pictures(painter.device()->devicePixelRatioF());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(paintTextFont());

    painter.drawPixmap(kBoardAt, pictures.board());
    painter.drawPixmap(kRackPictureAt, pictures.rack());
    paintCountPanel(painter, game);
    paintScores(painter, game);
    paintBoardTiles(painter, pictures, game);
    paintRacks(painter, pictures, game);
    if (game.computerTurn == 1)
        drawBoxedText(painter, kWaitStatusAt.x(), kWaitStatusAt.y(), QStringLiteral("Please wait"));
    else
        drawBoxedText(painter, kReadyStatusAt.x(), kReadyStatusAt.y(), QStringLiteral("Ready"));
}

}  // namespace zelqor
