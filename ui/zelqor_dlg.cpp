/*
 * Builds the main window and joins the player's input to the turn controller. Button clicks go to
 * the controller or open a modal dialog, while left presses on the board change the shared game
 * state directly and ask for a redraw. In the other direction the controller calls back through
 * the view methods for messages, progress, the timer and tile choices. Calls meant for the
 * interface thread are queued through wakeInterfaceThread and end in the controller again.
 */
#include "ui/zelqor_dlg.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <cmath>
#include <memory>

#include "ui/board_clicks.h"
#include "ui/choice_dialogs.h"
#include "ui/dialog_units.h"
#include "ui/game_painter.h"
#include "ui/info_dialogs.h"
#include "ui/layout.h"
#include "ui/pictures.h"
#include "ui/window_placement.h"

namespace zelqor {

namespace {
constexpr Qt::WindowFlags kMainWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}  // namespace

// The controller gets this object twice, as view and as chooser, while the window is still being
// built: progress_ is null until the body creates it. Since controller_ is declared last, it is
// destroyed before the timer and the other members it reaches through the view.
CZelqorDlg::CZelqorDlg(GameState& game, Clock& clock, TurnBudget budget, QWidget* parent)
    : QDialog(parent, kMainWindowFlags),
      game_(game),
      controller_(game, *this, *this, clock, budget) {
    setWindowTitle(QStringLiteral("Pallador Zelqor"));
    setWindowIcon(applicationIcon());
    setFont(dialogFont());

    // In tab order.
    const auto onClick = [this](QPushButton* button, auto handler) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    onClick(addButton(kNewGameButton, QStringLiteral("New Game"), dialogRect(367, 14, 50, 14)),
            [this] { controller_.onNewGame(); });
    onClick(addButton(kHowToPlayButton, QStringLiteral("How To Play"), dialogRect(367, 33, 50, 14)),
            [this] { onHowToPlay(); });
    onClick(addButton(kAboutButton, QStringLiteral("About"), dialogRect(367, 52, 50, 14)),
            [this] { onAbout(); });
    onClick(addButton(kSubmitButton, QStringLiteral("Submit"), dialogRect(367, 244, 50, 14)),
            [this] { controller_.onSubmit(); });
    onClick(addButton(kExchangeButton, QStringLiteral("Exchange"), dialogRect(367, 263, 50, 14)),
            [this] { controller_.onExchange(); });
    onClick(addButton(kCallBackButton, QStringLiteral("Call Back"), dialogRect(290, 293, 50, 14)),
            [this] { controller_.onCallBack(); });
    onClick(addButton(kShowButton, QStringLiteral("Show"), dialogRect(367, 281, 50, 14)),
            [this] { controller_.onShow(); });

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setGeometry(dialogRect(2, 299, 49, 14));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    connect(&timer_, &QTimer::timeout, this, [this] { controller_.onTimerTick(); });

    auto* menuKey = new QShortcut(QKeySequence(QStringLiteral("Alt+Space")), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        QMenu* menu = createSystemMenu();
        menu->popup(mapToGlobal(QPoint(0, 0)));
    });

    placeFrame(*this, kMainWindowAt, kMainWindowSize, kMainClientMinimum);
}

// Runs while the members and this class's overrides still exist. After reject() this is a second
// call, so shutdown() has to tolerate being repeated.
CZelqorDlg::~CZelqorDlg() { controller_.shutdown(); }

QPushButton* CZelqorDlg::addButton(ControlId id, const QString& text, QRect place) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(place);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    button->setAutoDefault(false);
    buttons_[id - kNewGameButton] = button;
    return button;
}

QPushButton* CZelqorDlg::button(ControlId id) const {
    const int index = id - kNewGameButton;
    // Slots count from kNewGameButton: 1007 gives slot 7, the last one. 1006 has no button, so its
    // slot stays null, and kProgressBar gives 9, which is out of range and also yields null.
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

QMenu* CZelqorDlg::createSystemMenu() {
    auto* menu = new QMenu(this);
    // Each call builds a new menu, which would otherwise stay a child of the window until the
    // window goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Mi&nimize"), this, &QWidget::showMinimized);
    menu->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&About Zelqor..."), this,
                    [this] { OnSysCommand(kAboutCommand); });
    return menu;
}

void CZelqorDlg::contextMenuEvent(QContextMenuEvent* event) {
    createSystemMenu()->popup(event->globalPos());
}

void CZelqorDlg::OnSysCommand(unsigned id) {
    // The low four bits are ignored, so ids 16 to 31 all match: 31 & 0xFFF0 is 16.
    if ((id & 0xFFF0u) == kAboutCommand) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CZelqorDlg::onAbout() {
    About about(this);
    about.exec();
}

void CZelqorDlg::onHowToPlay() {
    CHowToPlay howToPlay(this);
    howToPlay.exec();
}

void CZelqorDlg::reject() {
    // Comes before the base call, which ends the dialog's exec() loop.
    controller_.shutdown();
    QDialog::reject();
}

void CZelqorDlg::paintEvent(QPaintEvent*) { OnPaint(); }

void CZelqorDlg::OnPaint() {
    QPainter painter(this);
    paintGame(painter, game_);
}

void CZelqorDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // Rounds down instead of towards zero: -0.5 becomes -1 and stays outside the window, where a
    // plain cast would give 0.
    OnLButtonDown(QPoint(static_cast<int>(std::floor(event->position().x())),
                         static_cast<int>(std::floor(event->position().y()))));
}

void CZelqorDlg::OnLButtonDown(QPoint point) {
    if (applyLeftClick(game_, point.x(), point.y(), controller_.computerBusy())) repaint();
}

void CZelqorDlg::showMessage(std::string_view text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zelqor"),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, this);
    // Blocks the caller but runs a nested event loop, so timer ticks and queued worker messages
    // can still arrive while the box is open.
    box.exec();
}

// Only schedules a paint; the new picture appears once control returns to the event loop.
void CZelqorDlg::repaint() { update(); }

// Qt resets the bar if its value lies outside the new range, so set the range before the position.
void CZelqorDlg::setProgressRange(int low, int high) { progress_->setRange(low, high); }

void CZelqorDlg::setProgressStep(int step) { progressStep_ = step; }

void CZelqorDlg::stepProgress() {
    // Past the end the bar starts again from the beginning, as a stepped bar does.
    int next = progress_->value() + progressStep_;
    // The excess is dropped: with range 0 to 100 and step 30, 90 goes to 0, not 20.
    if (next > progress_->maximum()) next = progress_->minimum();
    progress_->setValue(next);
}

int CZelqorDlg::progressPosition() { return progress_->value(); }

void CZelqorDlg::setProgressPosition(int position) { progress_->setValue(position); }

void CZelqorDlg::startTimer(int periodMs) { timer_.start(periodMs); }

void CZelqorDlg::wakeInterfaceThread() {
    // By name and without arguments: the call carries no data of ours across threads.
    // Qt drops it if the window is gone first.
    QMetaObject::invokeMethod(this, "deliverWorkerMessages", Qt::QueuedConnection);
}

void CZelqorDlg::deliverWorkerMessages() { controller_.deliverWorkerMessages(); }

TileCode CZelqorDlg::choose(TileCode laid, std::span<const TileCode> choices) {
    int answer = 0;
    if (laid == kBlank) {
        CChooseTile dialog(answer, this);
        dialog.exec();
    } else if (laid == kPlusMinus || laid == kTimesDivide) {
        // Both codes are read below, so a shorter list gives the same 0 as a dialog closed without
        // a choice.
        if (choices.size() < 2) return 0;
        std::unique_ptr<TwoChoiceDialog> dialog;
        if (laid == kPlusMinus)
            dialog = std::make_unique<CChoosePlusMin>(answer, this);
        else
            dialog = std::make_unique<CChooseMulDiv>(answer, this);
        dialog->choiceCodes = {choices[0], choices[1]};
        dialog->exec();
    }
    return answer;
}

}  // namespace zelqor
