#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

#include "game/tiles.h"
#include "ui/tile_pictures.h"

namespace zelqor {

// A picture compiled into the program, e.g. "board" or "tile_07"; the twice-size drawing
// when the screen has more than one device pixel per logical pixel. The size in logical
// pixels is the same either way.
QPixmap loadPicture(const QString& name, qreal devicePixelRatio);

QString tilePictureName(int pictureIndex);

// The application icon at all its sizes.
QIcon applicationIcon();

// The pictures one paint needs, loaded on first use and released with the object.
class PaintPictures {
public:
    explicit PaintPictures(qreal devicePixelRatio) : ratio_(devicePixelRatio) {}
    const QPixmap& board();
    const QPixmap& rack();
    // The tile picture of a code; a null pixmap when the code has none.
    const QPixmap& pictureFor(TileCode code);
    const QPixmap& tilePicture(int pictureIndex);

private:
    qreal ratio_;
    QPixmap board_, rack_, none_;
    std::array<QPixmap, kTilePictureCount> tiles_;
};

}  // namespace zelqor
