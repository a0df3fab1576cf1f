// Loaded into the real program with LD_PRELOAD by check.sh: once the
// program's event loop runs, with its window shown, it prints what Qt made of
// the start and quits. The program itself is not changed for it.
//   arguments: ARG|ARG|...   what QApplication kept of the command line
//   platform: NAME           the platform Qt opened the window on
//   direction: ltr|rtl       the layout direction (-reverse turns it)
//   stylesheet: TEXT         the application's style sheet (-stylesheet FILE)
//   window: full screen|normal   the state the window was shown in
//   titled: TITLE (full screen|normal)   the same, with the window's title

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void Report()
{
    QTimer::singleShot(0, [] {
        const QString arguments = QCoreApplication::arguments().join(QLatin1Char('|'));
        std::printf("arguments: %s\n", qPrintable(arguments));
        std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
        std::printf("direction: %s\n", QGuiApplication::layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr");
        std::printf("stylesheet: %s\n", qPrintable(qApp->styleSheet()));
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            const char* state = window->isFullScreen() ? "full screen" : "normal";
            std::printf("window: %s\n", state);
            std::printf("titled: %s (%s)\n", qPrintable(window->windowTitle()), state);
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Report)
