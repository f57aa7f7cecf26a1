/*
 * Builds two modal boxes of fixed size from positions given in dialog units, which `dialogRect`
 * turns into pixels. The shared setup must run before any text is measured, because it sets the
 * font that the how-to-play box uses to widen its labels. Labels and the button are children of
 * their dialog and are deleted with it.
 */
#include "ui/info_dialogs.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/dialog_units.h"
#include "ui/pictures.h"
#include "ui/window_placement.h"
#include "zelqor_version.h"

namespace zelqor {

namespace {
// CustomizeWindowHint drops the default decorations, so the frame asks only for the title, system
// menu and close button listed here.
constexpr Qt::WindowFlags kInfoDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint;

void setUpInfoDialog(QDialog& dialog, int widthUnits, int heightUnits) {
    dialog.setWindowTitle(QStringLiteral("Pallador Zelqor"));
    dialog.setFont(dialogFont());
    dialog.setModal(true);
    // For example, 170 × 91 units become 255 × 148 pixels, the height being 147.875 rounded.
    dialog.setFixedSize(dialogRect(0, 0, widthUnits, heightUnits).size());
}
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent, kInfoDialogFlags) {
    setUpInfoDialog(*this, 170, 91);

    // The icon shows at the usual 32 × 32.
    icon_ = new QLabel(this);
    icon_->setPixmap(applicationIcon().pixmap(QSize(32, 32)));
    // Only the corner is converted from dialog units, to (21, 23); the size stays in pixels so the
    // icon is not stretched or cut.
    icon_->setGeometry(QRect(dialogRect(14, 14, 0, 0).topLeft(), QSize(32, 32)));

    versionText_ =
        new QLabel(QStringLiteral("Pallador Zelqor, Version %1").arg(kShortVersion), this);
    versionText_->setGeometry(dialogRect(42, 14, 114, 8));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(dialogRect(113, 70, 50, 14));
    // As the default button, OK also answers Enter, so this box needs no key handler.
    ok_->setDefault(true);
    ok_->setFocus();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

CHowToPlay::CHowToPlay(QWidget* parent) : QDialog(parent, kInfoDialogFlags) {
    setUpInfoDialog(*this, 236, 64);

    // One-line texts widen to fit this font rather than be cut off, and the box with them.
    const QFontMetrics metrics(font());
    // The given width is a minimum: the first box is 117 pixels wide, and a text of 150 would make
    // it 152, with 2 pixels to spare.
    const auto oneLine = [&](const QString& text, QRect box) {
        auto* label = new QLabel(text, this);
        box.setWidth(std::max(box.width(), metrics.horizontalAdvance(text) + 2));
        label->setGeometry(box);
        return label;
    };
    address_ = oneLine(QString::fromLatin1(kHowToPlayAddress), dialogRect(17, 18, 78, 8));
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    wait_ = oneLine(QStringLiteral("Please wait about no more than 9 minutes when computer plays"),
                    dialogRect(17, 33, 205, 8));
    const int margin = horizontalPixels(14);
    // `right()` is the last pixel inside the label, hence the + 1 for a width. A label ending at
    // pixel 365 with the 21-pixel margin widens the box from 354 to 387.
    if (wait_->geometry().right() + margin > width())
        setFixedWidth(wait_->geometry().right() + 1 + margin);
}

void CHowToPlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zelqor
