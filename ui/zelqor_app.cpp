#include "ui/zelqor_app.h"

#include "ui/pictures.h"
#include "ui/zelqor_dlg.h"
#include "zelqor_version.h"

namespace zelqor {

CZelqorApp::CZelqorApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Zelqor"));
    setApplicationVersion(QString::fromLatin1(kVersion));
    // Only named: the program stores no settings.
    setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    // Lets the desktop match the window to its menu entry and icon.
    setDesktopFileName(QStringLiteral("org.example.zelqor"));
    setWindowIcon(applicationIcon());
}

int CZelqorApp::InitInstance(GameState& game) {
    SystemClock clock;
    CZelqorDlg dialog(game, clock);
    dialog.exec();
    return 0;
}

}  // namespace zelqor
