#include "ui/info_dialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "ui/dialog_units.h"
#include "ui/pictures.h"
#include "ui/window_placement.h"

namespace zelqor {

namespace {
constexpr Qt::WindowFlags kInfoDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint;

void setUpInfoDialog(QDialog& dialog, int widthUnits, int heightUnits) {
    dialog.setWindowTitle(QStringLiteral("Pallador Zelqor"));
    dialog.setFont(dialogFont());
    dialog.setModal(true);
    dialog.setFixedSize(dialogRect(0, 0, widthUnits, heightUnits).size());
}
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent, kInfoDialogFlags) {
    setUpInfoDialog(*this, 170, 91);

    // An icon control takes the system icon size whatever its template size.
    icon_ = new QLabel(this);
    icon_->setPixmap(applicationIcon().pixmap(QSize(32, 32)));
    icon_->setGeometry(QRect(dialogRect(14, 14, 0, 0).topLeft(), QSize(32, 32)));

    versionText_ = new QLabel(QStringLiteral("Pallador Zelqor, Version 1.1"), this);
    versionText_->setGeometry(dialogRect(42, 14, 114, 8));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(dialogRect(113, 70, 50, 14));
    ok_->setDefault(true);
    ok_->setFocus();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

CHowToPlay::CHowToPlay(QWidget* parent) : QDialog(parent, kInfoDialogFlags) {
    setUpInfoDialog(*this, 236, 64);

    // One line; it widens to the address rather than cut it off.
    address_ = new QLabel(QString::fromLatin1(kHowToPlayAddress), this);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QRect addressBox = dialogRect(17, 18, 78, 8);
    addressBox.setWidth(
        std::max(addressBox.width(), QFontMetrics(font()).horizontalAdvance(address_->text()) + 2));
    address_->setGeometry(addressBox);

    wait_ = new QLabel(
        QStringLiteral("Please wait about no more than 9 minutes when computer plays"), this);
    QRect waitBox = dialogRect(17, 33, 205, 8);
    waitBox.setWidth(
        std::max(waitBox.width(), QFontMetrics(font()).horizontalAdvance(wait_->text()) + 2));
    wait_->setGeometry(waitBox);
}

}  // namespace zelqor
