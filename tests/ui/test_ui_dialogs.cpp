// The picture choosers, the About and How To Play boxes, and the main window's shell:
// control places, window menu, and closing with Escape or the close box.
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "game/bag.h"
#include "ui/choice_dialogs.h"
#include "ui/info_dialogs.h"
#include "ui/layout.h"
#include "ui/zelqor_dlg.h"
#include "ui_test_support.h"

using namespace zelqor;
using namespace zelqor::uitest;

// Opens the real dialogs and the main window, drives them with clicks and keys, and compares
// results, pixels and geometry. Qt Test runs the private slots in turn, and a slot whose name ends
// in _data fills the table that its namesake reads one row at a time through QFETCH. The choosers
// write a code into an int the test hands them, so a 0 left there means that nothing was chosen.
// Tests that make the main window open a box create a ModalAnswerer first, because the opening
// call returns only after the box has been answered.
class DialogsTest : public QObject {
    Q_OBJECT

    static bool showsPicture(QWidget& dialog, int k, int pictureIndex) {
        // Pictures sit in rows of ten, 30 pixels square, counted from 0. For k = 25 the column is
        // 5 and the row 2, so the square starts at (150, 60). A chooser with two pictures fits the
        // same rule, with k = 0 and k = 1 in the first row.
        const QImage image = dialog.grab().toImage();
        return regionEquals(image, QRect((k % 10) * 30, (k / 10) * 30, 30, 30),
                            tileImage(pictureIndex));
    }

private slots:
    // The clicks probe the edges of the grid. (299, 59) is the last pixel of column 9, row 1,
    // which is k = 19, while x = 300 already lies past the columns. The third row holds only k =
    // 20 to 25, so (180, 75), which would be k = 26, must hit nothing.
    void tileChooser_data() {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<int>("code");
        QTest::newRow("first picture") << QPoint(1, 1) << 100;  // (0, 0) means the centre to QTest
        QTest::newRow("20th, end of row 2") << QPoint(299, 59) << 219;
        QTest::newRow("22nd: divide") << QPoint(45, 75) << 434;
        QTest::newRow("equals") << QPoint(75, 75) << 999;
        QTest::newRow("26th: plus") << QPoint(165, 89) << 331;
        QTest::newRow("right of the 26th") << QPoint(180, 75) << 0;
        QTest::newRow("below the rows") << QPoint(15, 95) << 0;
        QTest::newRow("right of the columns") << QPoint(300, 15) << 0;
    }
    void tileChooser() {
        QFETCH(QPoint, click);
        QFETCH(int, code);
        // The dialog keeps a reference to this variable and writes the code through it, so the
        // variable must outlive the dialog. Starting at 0 makes a miss recognisable afterwards.
        int result = 0;
        CChooseTile dialog(result);
        dialog.show();
        clickAt(&dialog, click);
        QCOMPARE(result, code);
        // A click that hits no picture must leave the chooser open, so the player can try again.
        QCOMPARE(dialog.isVisible(), code == 0);  // a choice closes it
    }

    void tileChooserShowsItsPictures() {
        int result = 0;
        CChooseTile dialog(result);
        dialog.show();
        // Each pair is a position in the chooser and the index of the picture expected there. The
        // two agree up to 20; after that the chooser leaves out pictures 21 and 26, so position 21
        // shows 22 and position 25 shows 27.
        const std::pair<int, int> pictures[] = {{0, 0},   {9, 9},   {20, 20}, {21, 22},
                                                {22, 23}, {23, 24}, {24, 25}, {25, 27}};
        for (auto [k, index] : pictures)
            QVERIFY2(showsPicture(dialog, k, index), qPrintable(QString::number(k)));
    }

    // Two pictures of 30 pixels make a row 60 wide: x = 59 is the last pixel of the right one and
    // x = 60 is already beside it. The codes expected here depend on the choiceCodes that the test
    // sets.
    void dualChoosers_data() {
        QTest::addColumn<bool>("plusMinus");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("code");
        QTest::newRow("+/- left: minus") << true << 15 << 1332;
        QTest::newRow("+/- right: plus") << true << 59 << 1331;
        QTest::newRow("+/- beside") << true << 60 << 0;
        QTest::newRow("x/% left: divide") << false << 1 << 1434;
        QTest::newRow("x/% right: times") << false << 45 << 1433;
        QTest::newRow("x/% beside") << false << 63 << 0;
    }
    void dualChoosers() {
        QFETCH(bool, plusMinus);
        QFETCH(int, x);
        QFETCH(int, code);
        int result = 0;
        std::unique_ptr<TwoChoiceDialog> dialog;
        if (plusMinus) {
            dialog = std::make_unique<CChoosePlusMin>(result);
            // The codes go from left to right, matching the pictures checked below. They are set
            // after construction, which takes only the result, and must be in place before the
            // click that reads them.
            dialog->choiceCodes = {1332, 1331};
        } else {
            dialog = std::make_unique<CChooseMulDiv>(result);
            dialog->choiceCodes = {1434, 1433};
        }
        dialog->show();
        // Pictures 24 and 27 are the minus and plus that the tile chooser also shows, at its
        // positions 23 and 25; 22 and 25 are its divide and times, at positions 21 and 24.
        QVERIFY(showsPicture(*dialog, 0, plusMinus ? 24 : 22));
        QVERIFY(showsPicture(*dialog, 1, plusMinus ? 27 : 25));
        clickAt(dialog.get(), x, 15);
        QCOMPARE(result, code);
    }

    // Qt has separate codes for the main Enter key (Key_Return) and the one on the keypad
    // (Key_Enter), so each needs its own row.
    void enterOrEscapeChoosesNothing_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    // Enter must not pick some preset picture: it closes the chooser just as Escape does and
    // leaves the result at 0.
    void enterOrEscapeChoosesNothing() {
        QFETCH(int, key);
        int result = 0;
        CChooseTile dialog(result);
        dialog.show();
        QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(result, 0);
    }

    void choosersOpenAtTheSamePlaceWhereverTheWindowIs() {
        GameState game;
        resetGame(game);
        SystemClock clock;
        CZelqorDlg window(game, clock);
        window.show();
        // The window opens at (150, 50), so a chooser placed relative to it could land on (200,
        // 100) by coincidence. Moving the window first shows that the position is fixed on the
        // screen.
        window.move(400, 300);
        // With no script queued, the answerer closes each chooser without a choice, hence the
        // three zeros below.
        ModalAnswerer answerer;
        QCOMPARE(window.choose(kBlank, kBlankChoices), 0);
        QCOMPARE(window.choose(kPlusMinus, kPlusMinusChoices), 0);
        QCOMPARE(window.choose(kTimesDivide, kTimesDivideChoices), 0);
        QCOMPARE(answerer.windows, QStringList({"zelqor::CChooseTile", "zelqor::CChoosePlusMin",
                                                "zelqor::CChooseMulDiv"}));
        // The frame adds 6 pixels across and 28 down to the pictures: 10 × 3 squares take 300 × 90
        // and give 306 × 118, and a row of two takes 60 × 30 and gives 66 × 58.
        QCOMPARE(answerer.windowFrames[0], QRect(200, 100, 306, 118));
        QCOMPARE(answerer.windowFrames[1], QRect(200, 100, 66, 58));
        QCOMPARE(answerer.windowFrames[2], QRect(200, 100, 66, 58));
    }

    void theWindowAsksThroughTheChoosers() {
        GameState game;
        resetGame(game);
        SystemClock clock;
        CZelqorDlg window(game, clock);
        window.show();
        ModalAnswerer answerer;
        // Scripts are queued before the first call and used up in order, one for each chooser
        // opened. The second clicks the right-hand picture, plus, and the third the left-hand one,
        // divide.
        answerer.scriptChooser({QPoint(75, 15)});  // the third picture: 2
        answerer.scriptChooser({QPoint(45, 15)});
        answerer.scriptChooser({QPoint(15, 15)});
        QCOMPARE(window.choose(kBlank, kBlankChoices), 102);
        QCOMPARE(window.choose(kPlusMinus, kPlusMinusChoices), 1331);
        QCOMPARE(window.choose(kTimesDivide, kTimesDivideChoices), 1434);
    }

    void aboutBox() {
        CAboutDlg about;
        QCOMPARE(about.windowTitle(), QString("Pallador Zelqor"));
        QCOMPARE(about.size(), QSize(255, 148));
        QCOMPARE(about.versionText()->text(), QString("Pallador Zelqor, Version 1.1"));
        QCOMPARE(about.versionText()->geometry(), QRect(63, 23, 171, 13));
        QCOMPARE(about.iconLabel()->geometry(), QRect(21, 23, 32, 32));
        QCOMPARE(about.okButton()->geometry(), QRect(170, 114, 75, 23));
        QVERIFY(about.okButton()->isDefault());
        about.show();
        QTest::mouseClick(about.okButton(), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    void howToPlayBox() {
        CHowToPlay howToPlay;
        // 236 × 64 units, wider when this font's texts need it; no text is cut off.
        QCOMPARE(howToPlay.height(), 104);
        // The units convert at 1.5 pixels across and 1.625 down: 236 × 1.5 = 354 and 64 × 1.625 =
        // 104. The height is exact, but the width is only a lower bound because it grows with the
        // font.
        QVERIFY(howToPlay.width() >= 354);
        for (QLabel* label : {howToPlay.addressLabel(), howToPlay.waitText()}) {
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            // QRect::right() is the last pixel inside the label, so it has to be strictly less
            // than the width of the box.
            QVERIFY(label->geometry().right() < howToPlay.width());
        }
        QCOMPARE(howToPlay.addressLabel()->text(),
                 QString("https://zelqor.example.org/how-to-play"));
        QCOMPARE(howToPlay.addressLabel()->pos(), QPoint(26, 29));
        QCOMPARE(howToPlay.waitText()->text(),
                 QString("Please wait about no more than 9 minutes when computer plays"));
        QCOMPARE(howToPlay.waitText()->pos(), QPoint(26, 54));
    }

    void infoBoxesClose_data() {
        QTest::addColumn<bool>("about");
        QTest::addColumn<int>("key");  // 0: the close box
        // Two boxes with four ways of closing give eight rows, and the prefix keeps their names
        // distinct in the test output.
        for (const bool about : {true, false}) {
            const char* box = about ? "About: " : "How To Play: ";
            QTest::newRow(qPrintable(QString(box) + "Enter")) << about << int(Qt::Key_Return);
            QTest::newRow(qPrintable(QString(box) + "keypad Enter")) << about << int(Qt::Key_Enter);
            QTest::newRow(qPrintable(QString(box) + "Escape")) << about << int(Qt::Key_Escape);
            QTest::newRow(qPrintable(QString(box) + "close box")) << about << 0;
        }
    }
    void infoBoxesClose() {
        QFETCH(bool, about);
        QFETCH(int, key);
        std::unique_ptr<QDialog> box;
        if (about)
            box = std::make_unique<CAboutDlg>();
        else
            box = std::make_unique<CHowToPlay>();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // No key has the code 0, so it can stand for the close box without clashing with a real
        // key.
        if (key == 0)
            box->close();
        else
            QTest::keyClick(box.get(), static_cast<Qt::Key>(key));
        QVERIFY(!box->isVisible());
    }

    void mainWindowShell() {
        GameState game;
        resetGame(game);
        SystemClock clock;
        CZelqorDlg window(game, clock);
        window.show();
        // frameGeometry() includes the title bar and borders, which may be known only once the
        // window system has shown the window, so the test waits before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Pallador Zelqor"));
        QCOMPARE(window.frameGeometry(), QRect(150, 50, 650, 543));

        struct Control {
            ControlId id;
            const char* text;
            QRect place;
        };
        // The order of the entries matters: it is the expected tab order, not only a list of
        // places. Call Back therefore comes between Exchange and Show, although it stands
        // elsewhere in the window.
        const Control controls[] = {
            {kNewGameButton, "New Game", {551, 23, 75, 23}},
            {kHowToPlayButton, "How To Play", {551, 54, 75, 22}},
            {kAboutButton, "About", {551, 85, 75, 22}},
            {kSubmitButton, "Submit", {551, 397, 75, 22}},
            {kExchangeButton, "Exchange", {551, 427, 75, 23}},
            {kCallBackButton, "Call Back", {435, 476, 75, 23}},
            {kShowButton, "Show", {551, 457, 75, 22}},
        };
        QWidget* previous = nullptr;
        for (const auto& control : controls) {
            QPushButton* button = window.button(control.id);
            QVERIFY(button != nullptr);
            QCOMPARE(button->text(), QString(control.text));
            QCOMPARE(button->geometry(), control.place);
            QVERIFY(!button->isDefault());
            // Each button must follow the previous one directly in the focus chain, so another
            // widget inserted between two of them would fail here. The first button has no
            // predecessor to compare.
            if (previous) QCOMPARE(previous->nextInFocusChain(), button);  // tab order
            previous = button;
        }
        QCOMPARE(window.progressBar()->geometry(), QRect(3, 486, 74, 23));
    }

    void windowMenuOpensTheAboutBox() {
        GameState game;
        resetGame(game);
        SystemClock clock;
        CZelqorDlg window(game, clock);
        window.show();
        QMenu* menu = window.createSystemMenu();
        const auto actions = menu->actions();
        // QCOMPARE leaves the test on failure, so this check also guards the indexing of entries 2
        // and 3 below.
        QCOMPARE(actions.size(), 4);
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(actions[3]->text(), QString("&About Zelqor..."));
        ModalAnswerer answerer;
        actions[3]->trigger();
        QTest::mouseClick(window.button(kAboutButton), Qt::LeftButton);
        QTest::mouseClick(window.button(kHowToPlayButton), Qt::LeftButton);
        QCOMPARE(answerer.windows,
                 QStringList({"zelqor::CAboutDlg", "zelqor::CAboutDlg", "zelqor::CHowToPlay"}));
        // The menu comes from createSystemMenu() and is deleted here by the caller.
        delete menu;
    }

    void escapeOrTheCloseBoxEndsTheProgramAlsoWhileTheComputerThinks_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("thinking");
        QTest::newRow("Escape") << false << false;
        QTest::newRow("Escape while thinking") << false << true;
        QTest::newRow("close box while thinking") << true << true;
    }
    void escapeOrTheCloseBoxEndsTheProgramAlsoWhileTheComputerThinks() {
        QFETCH(bool, closeBox);
        QFETCH(bool, thinking);
        GameState game;
        resetGame(game);
        // Declared before the window and so destroyed after it, because the window's worker reads
        // this clock.
        GatedClock clock;  // never opened: the computer thinks until stopped
        CZelqorDlg window(game, clock);
        window.show();
        ModalAnswerer answerer;
        if (thinking) {
            window.controller().onNewGame();
            QTest::mouseClick(window.button(kExchangeButton), Qt::LeftButton);  // a pass
            QCOMPARE(answerer.messages, QStringList({"Exchange"}));
            // Waits until the worker has really reached the clock; closing earlier could miss the
            // case of stopping a search in progress.
            QVERIFY(QTest::qWaitFor([&] { return clock.waiting(); }));
            QCOMPARE(game.computerTurn, 1);
        }
        if (closeBox)
            window.close();
        else
            QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        // Nothing waits between the closing and these checks, so the search must have been stopped
        // while the key or the close was being handled. In the row without thinking no search was
        // started, and both checks hold anyway.
        QVERIFY(!searchRunning);
        QVERIFY(!clock.waiting());  // the worker has been joined
    }
};

// Generates a main() that creates the application object and runs the test slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DialogsTest)
#include "test_ui_dialogs.moc"
