/*
 * Paints the main window in one pass from a view of the game record. `settledGame` first decides,
 * once, whether each value comes from the live record or from the copies kept for the computer's
 * turn; the paint helpers then read only that view, so the board, counts, scores and status agree
 * with each other. The view points into the record instead of copying boards and racks, so it must
 * not outlive the paint. Background pictures go down first and tiles on top of them.
 */
#include "ui/game_painter.h"

#include <QFontMetrics>

#include "game/bag.h"
#include "ui/layout.h"
#include "ui/pictures.h"

namespace zelqor {

QString numberText(int value) { return QString::number(value); }

QFont paintTextFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Sized in pixels, not points, because the layout positions are pixels too.
    font.setPixelSize(12);
    return font;
}

void drawBoxedText(QPainter& painter, int x, int y, const QString& text) {
    // Measured with the painter's current font, so the caller must set the font first. The box is
    // exactly as wide as the text's advance.
    const QFontMetrics metrics(painter.font());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

namespace {

// What one paint shows of the record. While the computer thinks, everything its worker may
// be changing comes from the hand-over: the board, the computer's rack, the scores, the
// counts and the bag. The human's rack is live: only this thread writes it then.
struct PaintedGame {
    bool computerThinks = false;
    // The three pointers are null until `settledGame` sets them; the paint helpers dereference
    // them unchecked.
    const Board* board = nullptr;
    const Rack* playerRack = nullptr;
    const Rack* computerRack = nullptr;
    int playerScore = 0;
    int computerScore = 0;
    std::array<int, kKindCount> unseenCounts{};
    int bagCount = 0;
    bool showComputerRack = false;
};

PaintedGame settledGame(const GameState& game) {
    PaintedGame shown;
    // Read once: the worker may clear it meanwhile, and one paint shows one state.
    shown.computerThinks = game.computerTurn != 0;
    shown.playerRack = &game.playerRack;
    // Read live in both cases; the flag only decides whether the computer's rack is drawn, not
    // which rack is used.
    shown.showComputerRack = game.showComputerRack == 1;
    if (shown.computerThinks) {
        const HandOverCopy& copy = game.handOver;
        // The board of the computer's turn is `priorBoard`, which sits in the record itself and
        // not in the hand-over copy.
        shown.board = &game.priorBoard;
        shown.computerRack = &copy.computerRack;
        shown.playerScore = copy.playerScore;
        shown.computerScore = copy.computerScore;
        for (int k = 0; k < kKindCount; ++k) shown.unseenCounts[k] = copy.unseenCounts[k];
        shown.bagCount = copy.bagCount;
    } else {
        shown.board = &game.board;
        shown.computerRack = &game.computerRack;
        shown.playerScore = game.playerScore;
        shown.computerScore = game.computerScore;
        for (int k = 0; k < kKindCount; ++k)
            shown.unseenCounts[k] = static_cast<int>(game.UnseenPool[k].size());
        shown.bagCount = bagCount(game);
    }
    return shown;
}

void paintCountPanel(QPainter& painter, const PaintedGame& game) {
    // Runs one step past the last kind: that extra line is the total, and `kTileKinds` must not be
    // indexed for it. Line k = 2 lands at y = 5 + 15 × 2 = 35.
    for (int k = 0; k <= kKindCount; ++k) {
        const int y = kPanelLabelsAt.y() + kPanelLinePitch * k;
        const bool total = k == kKindCount;
        const QString label =
            total ? QStringLiteral("Total")
                  : QString::fromUtf8(kTileKinds[k].label.data(), kTileKinds[k].label.size());
        // The total line shows the bag count, not the sum of the lines above it.
        const int count = total ? game.bagCount : game.unseenCounts[k];
        drawBoxedText(painter, kPanelLabelsAt.x(), y, label);
        drawBoxedText(painter, kPanelValuesX, y, QStringLiteral("-  ") + numberText(count));
    }
}

void paintScores(QPainter& painter, const PaintedGame& game) {
    drawBoxedText(painter, kYouLabelAt.x(), kYouLabelAt.y(), QStringLiteral("YOU"));
    drawBoxedText(painter, kYouScoreAt.x(), kYouScoreAt.y(), numberText(game.playerScore));
    drawBoxedText(painter, kComLabelAt.x(), kComLabelAt.y(), QStringLiteral("COM"));
    drawBoxedText(painter, kComScoreAt.x(), kComScoreAt.y(), numberText(game.computerScore));
}

void paintBoardTiles(QPainter& painter, PaintPictures& pictures, const PaintedGame& game) {
    const Board& shown = *game.board;
    for (int r = 0; r < kBoardSide; ++r)
        for (int c = 0; c < kBoardSide; ++c) {
            // Column comes first in `cellIndex`. The centre cell, column 7 and row 7, is drawn at
            // (78 + 210, 11 + 210) = (288, 221).
            const QPixmap& tile = pictures.pictureFor(shown[cellIndex(c, r)]);
            // A null picture means the code has none, as for an empty cell; the board picture
            // beneath stays visible.
            if (!tile.isNull())
                painter.drawPixmap(kBoardAt.x() + kCellPixels * c, kBoardAt.y() + kCellPixels * r,
                                   tile);
        }
}

void paintRacks(QPainter& painter, PaintPictures& pictures, const PaintedGame& game) {
    for (int i = 0; i < kRackSize; ++i) {
        // Slots are 38 pixels apart but tiles 30 wide, which leaves a gap of 8. Slot 7 starts at
        // 99 + 266 = 365.
        const QPixmap& tile = pictures.pictureFor((*game.playerRack)[i]);
        if (!tile.isNull())
            painter.drawPixmap(kPlayerRackAt.x() + kPlayerSlotPitch * i, kPlayerRackAt.y(), tile);
    }
    if (!game.showComputerRack) return;
    // This rack runs downwards, and its pitch equals the tile size, so the tiles touch.
    for (int i = 0; i < kRackSize; ++i) {
        const QPixmap& tile = pictures.pictureFor((*game.computerRack)[i]);
        if (!tile.isNull())
            painter.drawPixmap(kComputerRackAt.x(), kComputerRackAt.y() + kComputerSlotPitch * i,
                               tile);
    }
}

}  // namespace

void paintGame(QPainter& painter, const GameState& record) {
    const PaintedGame game = settledGame(record);
    PaintPictures pictures(painter.device()->devicePixelRatioF());
    // Pictures exist at one and two times the size only; at a ratio of 3 the double one is
    // enlarged, and this smooths it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(paintTextFont());

    painter.drawPixmap(kBoardAt, pictures.board());
    painter.drawPixmap(kRackPictureAt, pictures.rack());
    paintCountPanel(painter, game);
    paintScores(painter, game);
    paintBoardTiles(painter, pictures, game);
    paintRacks(painter, pictures, game);
    // Uses the flag read at the start, not the live field, so the status cannot contradict the
    // board just painted.
    if (game.computerThinks)
        drawBoxedText(painter, kWaitStatusAt.x(), kWaitStatusAt.y(), QStringLiteral("Please wait"));
    else
        drawBoxedText(painter, kReadyStatusAt.x(), kReadyStatusAt.y(), QStringLiteral("Ready"));
}

}  // namespace zelqor
