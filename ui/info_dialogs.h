#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace zelqor {

// The About box: icon, name and version, OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    QLabel* versionText() const { return versionText_; }
    QLabel* iconLabel() const { return icon_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* icon_;
    QLabel* versionText_;
    QPushButton* ok_;
};

// The About button opens the same box as the window menu's "About Zelqor...".
using About = CAboutDlg;

// Where to read the rules, and how long the computer may take.
class CHowToPlay : public QDialog {
    Q_OBJECT
public:
    explicit CHowToPlay(QWidget* parent = nullptr);
    QLabel* addressLabel() const { return address_; }
    QLabel* waitText() const { return wait_; }

protected:
    // Enter closes the box as Escape does, though it has no button to press.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* address_;
    QLabel* wait_;
};

// The placeholder page of the project's rules.
inline constexpr const char* kHowToPlayAddress = "https://zelqor.example.org/how-to-play";

}  // namespace zelqor
