#pragma once
#include <QPoint>
#include <QSize>

namespace zelqor {

// Where the main window paints and takes clicks, in logical pixels of its client area.
constexpr QPoint kBoardAt{78, 11};
constexpr int kCellPixels = 30;
constexpr int kBoardPixels = 450;
constexpr QPoint kRackPictureAt{79, 465};
constexpr QPoint kPlayerRackAt{99, 470};
constexpr int kPlayerSlotPitch = 38;
constexpr int kPlayerRackRight = 402;  // the last pixel of slot 7's area
constexpr int kPlayerRackBottom = 500;
constexpr QPoint kComputerRackAt{610, 135};
constexpr int kComputerSlotPitch = 30;
constexpr QPoint kPanelLabelsAt{5, 5};
constexpr int kPanelValuesX = 42;
constexpr int kPanelLinePitch = 15;
constexpr QPoint kYouLabelAt{569, 145};
constexpr QPoint kYouScoreAt{572, 170};
constexpr QPoint kComLabelAt{569, 220};
constexpr QPoint kComScoreAt{572, 245};
constexpr QPoint kWaitStatusAt{3, 465};
constexpr QPoint kReadyStatusAt{20, 465};

constexpr QPoint kMainWindowAt{150, 50};
constexpr QSize kMainWindowSize{650, 543};
// The client area never shrinks below what is painted and placed in it.
constexpr QSize kMainClientMinimum{642, 512};
constexpr QPoint kChoiceWindowAt{200, 100};

}  // namespace zelqor
