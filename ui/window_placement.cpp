#include "ui/window_placement.h"

#include <QEvent>
#include <QFont>
#include <QTimer>
#include <QWindow>

namespace zelqor {

namespace {

// Watches a window's events until its frame is known, places it once more and goes.
// A window manager sets the frame's size on the window before it maps it, so it is known
// by the time the window moves into its frame, is first exposed or is activated.
class FrameWatcher : public QObject {
public:
    FrameWatcher(QWidget& window, QPoint topLeft, QSize outer, QSize clientMinimum)
        : QObject(&window),
          window_(window),
          topLeft_(topLeft),
          outer_(outer),
          clientMinimum_(clientMinimum) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                // The native window exists from now on; its exposure is not the widget's.
                if (watched == &window_ && window_.windowHandle() != nullptr)
                    window_.windowHandle()->installEventFilter(this);
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Expose:
            case QEvent::ActivationChange:
                if (!placing_ && frameKnown()) {
                    placing_ = true;
                    // Not inside the window system's own event.
                    QTimer::singleShot(0, this, [this] {
                        placeWindow(window_, topLeft_, outer_, clientMinimum_);
                        deleteLater();
                    });
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    bool frameKnown() const { return window_.frameGeometry() != window_.geometry(); }

    QWidget& window_;
    QPoint topLeft_;
    QSize outer_;
    QSize clientMinimum_;
    bool placing_ = false;
};

}  // namespace

void placeWindow(QWidget& window, QPoint topLeft, QSize outer, QSize clientMinimum) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QSize frameExtra(frame.width() - client.width(), frame.height() - client.height());
    window.move(topLeft);
    window.setFixedSize((outer - frameExtra).expandedTo(clientMinimum));
}

void placeFrame(QWidget& window, QPoint topLeft, QSize outer, QSize clientMinimum) {
    placeWindow(window, topLeft, outer, clientMinimum);
    new FrameWatcher(window, topLeft, outer, clientMinimum);
}

QFont dialogFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

}  // namespace zelqor
