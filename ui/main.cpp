#include "ui/mainform.h"
#include "ui/pictures.h"
#ifdef STUBWELL_X11
#include "ui/destroyedwindows.h"
#endif

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

namespace {

// Every size of the icon compiled into the program, so that title bars and
// task switchers need not scale one picture.
QIcon ApplicationIcon()
{
    QIcon icon;
    QDirIterator it(QStringLiteral(":/appicon"), QDir::Files);
    while (it.hasNext())
        icon.addPixmap(QPixmap::fromImage(RawPicture(it.next())));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // No display name: the window system would append it to the caption.
    QApplication::setDesktopFileName(QStringLiteral(STUBWELL_APP_ID));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(QStringLiteral("Fusion"));
#ifdef STUBWELL_X11
    DestroyedWindowFilter destroyedWindows;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        app.installNativeEventFilter(&destroyedWindows);
#endif
    TStubwell window;
    window.show();
    return app.exec();
}
