/*
 * Loads the compiled-in pictures and the application icon, and keeps what one paint has already
 * loaded. Both loaders register the resources first, since a lookup before that would find
 * nothing.
 */
#include "ui/pictures.h"

#include <QIcon>

// The resources live in a static library, so their registration must be pulled in.
static void registerResources() { Q_INIT_RESOURCE(zelqor); }

namespace zelqor {
namespace {
void ensureResources() {
    // A local static is initialised once, on the first call, so later calls cost only a check.
    static const bool registered = (registerResources(), true);
    (void)registered;
}
}  // namespace

QPixmap loadPicture(const QString& name, qreal devicePixelRatio) {
    ensureResources();
    const bool sharp = devicePixelRatio > 1.0;
    QPixmap picture(QStringLiteral(":/pictures/%1%2.png").arg(name, sharp ? "@2x" : ""));
    // Marks the double-size file as such, so a 60-pixel tile still measures 30 logical pixels.
    picture.setDevicePixelRatio(sharp ? 2.0 : 1.0);
    return picture;
}

QString tilePictureName(int pictureIndex) {
    return QStringLiteral("tile_%1").arg(pictureIndex, 2, 10, QChar('0'));
}

QIcon applicationIcon() {
    ensureResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zelqor_%1.png").arg(size), QSize(size, size));
    return icon;
}

const QPixmap& PaintPictures::board() {
    if (board_.isNull()) board_ = loadPicture("board", ratio_);
    return board_;
}

const QPixmap& PaintPictures::rack() {
    if (rack_.isNull()) rack_ = loadPicture("rack", ratio_);
    return rack_;
}

const QPixmap& PaintPictures::pictureFor(TileCode code) {
    const int index = pictureIndexFor(code);
    // Callers get a reference to a shared null pixmap, never a dangling one.
    return index < 0 ? none_ : tilePicture(index);
}

const QPixmap& PaintPictures::tilePicture(int pictureIndex) {
    // The index is not checked and must lie in 0 to 58.
    QPixmap& tile = tiles_[pictureIndex];
    if (tile.isNull()) tile = loadPicture(tilePictureName(pictureIndex), ratio_);
    return tile;
}

}  // namespace zelqor
