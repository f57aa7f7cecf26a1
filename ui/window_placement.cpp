#include "ui/window_placement.h"

#include <QFont>

namespace zelqor {

void placeWindow(QWidget& window, QPoint topLeft, QSize outer, QSize clientMinimum) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QSize frameExtra(frame.width() - client.width(), frame.height() - client.height());
    window.move(topLeft);
    window.setFixedSize((outer - frameExtra).expandedTo(clientMinimum));
}

QFont dialogFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

}  // namespace zelqor
