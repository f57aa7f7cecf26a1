// The outer frames of the main window and the choosers on a real X display, measured from
// outside with xwininfo: the window manager's frame when there is one, else the window.
// Run by on_x_display.sh, once on a bare display and once under a window manager.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "game/game_state.h"
#include "ui/choice_dialogs.h"
#include "ui/zelqor_dlg.h"

using namespace zelqor;

namespace {

constexpr int kWaitMs = 10000;

QString xwininfo(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xwininfo"), arguments);
    if (!tool.waitForFinished(kWaitMs) || tool.exitCode() != 0) return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The number after `label` in xwininfo's output; -1 when it is missing.
long long field(const QString& output, const QString& label) {
    const QRegularExpression pattern(QRegularExpression::escape(label) +
                                     QStringLiteral(":\\s*(0x[0-9a-f]+|-?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch()) return -1;
    bool ok = false;
    const long long value = match.captured(1).toLongLong(&ok, 0);
    return ok ? value : -1;
}

QString windowId(long long id) { return QStringLiteral("0x%1").arg(id, 0, 16); }

// The outermost window that holds `window` below the root, border included; an empty
// rectangle when the X server cannot tell.
QRect outerFrame(WId window) {
    long long current = static_cast<long long>(window);
    for (;;) {
        const QString tree =
            xwininfo({QStringLiteral("-tree"), QStringLiteral("-id"), windowId(current)});
        const long long root = field(tree, QStringLiteral("Root window id"));
        const long long parent = field(tree, QStringLiteral("Parent window id"));
        if (root < 0 || parent < 0) return {};
        if (parent == root) break;
        current = parent;
    }
    const QString info = xwininfo({QStringLiteral("-id"), windowId(current)});
    const long long border = field(info, QStringLiteral("Border width"));
    return QRect(field(info, QStringLiteral("Absolute upper-left X")) - border,
                 field(info, QStringLiteral("Absolute upper-left Y")) - border,
                 field(info, QStringLiteral("Width")) + 2 * border,
                 field(info, QStringLiteral("Height")) + 2 * border);
}

// Waits until the frame of `window` is `wanted` and returns what it last measured.
QRect frameOnceSettled(QWidget& window, QRect wanted) {
    QRect measured;
    QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        measured = outerFrame(window.winId());
        if (measured == wanted) break;
        QTest::qWait(20);
    }
    return measured;
}

}  // namespace

class FramesOnDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindow() {
        GameState game;
        newGame(game, 1);
        SystemClock clock;
        CZelqorDlg window(game, clock);
        window.show();
        QCOMPARE(frameOnceSettled(window, QRect(150, 50, 650, 543)), QRect(150, 50, 650, 543));
    }

    void choosers_data() {
        QTest::addColumn<int>("laid");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("blank") << int(kBlank) << QRect(200, 100, 306, 118);
        QTest::newRow("+/-") << int(kPlusMinus) << QRect(200, 100, 66, 58);
        QTest::newRow("x/%") << int(kTimesDivide) << QRect(200, 100, 66, 58);
    }
    // Opened by the main window, as Submit opens them, wherever the main window is.
    void choosers() {
        QFETCH(int, laid);
        QFETCH(QRect, frame);
        GameState game;
        newGame(game, 1);
        SystemClock clock;
        CZelqorDlg window(game, clock);
        window.show();
        frameOnceSettled(window, QRect(150, 50, 650, 543));
        window.move(420, 260);

        QRect measured;
        QTimer::singleShot(0, [&] {
            QWidget* chooser = QApplication::activeModalWidget();
            if (qobject_cast<ChoiceDialog*>(chooser) == nullptr) return;
            measured = frameOnceSettled(*chooser, frame);
            chooser->close();
        });
        const std::span<const TileCode> choices =
            laid == kBlank       ? std::span<const TileCode>(kBlankChoices)
            : laid == kPlusMinus ? std::span<const TileCode>(kPlusMinusChoices)
                                 : std::span<const TileCode>(kTimesDivideChoices);
        QCOMPARE(window.choose(laid, choices), 0);
        QCOMPARE(measured, frame);
    }
};

QTEST_MAIN(FramesOnDesktopTest)
#include "frames_on_desktop.moc"
