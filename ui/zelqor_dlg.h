#pragma once
#include <QDialog>
#include <QTimer>
#include <array>
#include <span>
#include <string_view>

#include "game/clock.h"
#include "game/game_state.h"
#include "game/interfaces.h"
#include "game/turn_budget.h"
#include "game/turn_controller.h"

class QMenu;
class QProgressBar;
class QPushButton;

namespace zelqor {

// Control identifiers of the main window.
enum ControlId : int {
    kNewGameButton = 1000,
    kHowToPlayButton = 1001,
    kAboutButton = 1002,
    kSubmitButton = 1003,
    kExchangeButton = 1004,
    kCallBackButton = 1005,
    kShowButton = 1007,
    kProgressBar = 1009,
};

// The main window: paints the game, takes the clicks, carries the buttons and the
// progress bar, and is the turn controller's view and the human's chooser.
class CZelqorDlg : public QDialog, public TurnView, public Chooser {
    Q_OBJECT
public:
    // The window menu's "About Zelqor..." command.
    static constexpr unsigned kAboutCommand = 16;

    // The clock and budget are handed to the computer's search.
    CZelqorDlg(GameState& game, Clock& clock, TurnBudget budget = {}, QWidget* parent = nullptr);
    ~CZelqorDlg() override;

    TurnController& controller() { return controller_; }
    QPushButton* button(ControlId id) const;
    QProgressBar* progressBar() const { return progress_; }

    // The nearest thing to the caption's system menu that every platform offers: the
    // window's context menu, also on Alt+Space: Minimize, Close, a separator and
    // "&About Zelqor...".
    QMenu* createSystemMenu();
    void OnSysCommand(unsigned id);
    void onAbout();
    void onHowToPlay();

    // TurnView
    void showMessage(std::string_view text) override;
    void repaint() override;
    void setProgressRange(int low, int high) override;
    void setProgressStep(int step) override;
    void stepProgress() override;
    int progressPosition() override;
    void setProgressPosition(int position) override;
    void startTimer(int periodMs) override;
    void wakeInterfaceThread() override;

    // Chooser: opens the picture dialog for a blank or dual operator; 0 when it was
    // closed without a choice.
    TileCode choose(TileCode laid, std::span<const TileCode> choices) override;

public slots:
    // Escape and the close box: the program ends at once, also while the computer thinks.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The queued end of wakeInterfaceThread.
    Q_INVOKABLE void deliverWorkerMessages();

    void OnPaint();
    void OnLButtonDown(QPoint point);
    QPushButton* addButton(ControlId id, const QString& text, QRect place);

    GameState& game_;
    std::array<QPushButton*, 8> buttons_{};
    QProgressBar* progress_ = nullptr;
    int progressStep_ = 1;
    QTimer timer_;
    TurnController controller_;
};

}  // namespace zelqor
