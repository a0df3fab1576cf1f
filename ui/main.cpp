#include "core/catalogue.h"
#include "front/language.h"
#include "ui/mainform.h"
#include "ui/pictures.h"
#include "ui/qttranslations.h"
#ifdef STUBWELL_X11
#include "ui/destroyedwindows.h"
#endif

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QTranslator>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr char Usage[] =
    "Usage: stubwell [--full-screen] [--players] [--help | --version]\n"
    "Stubwell Prize, a pull-tab lottery demonstration: buy 1 to 100 tickets at a\n"
    "time from a box of 400 and watch the board, the statistics and two trend\n"
    "graphs change as the box empties.\n"
    "\n"
    "Options (any other argument is ignored):\n"
    "  --full-screen  start in full screen\n"
    "  --players      start with the player's side open\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "In the window, F11 toggles full screen: the layout is scaled to fill the\n"
    "screen and centred. F11 or Esc leaves it. P opens the player's side: what\n"
    "buying N tickets does for a player, exactly and over 1,000 boxes sold.\n"
    "Keys, screen readers and environment: man stubwell\n";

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

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// The one line said when no window can be opened, by what the environment
// names: the platform the user chose, or the displays the session offers.
std::string NoWindowLine()
{
    std::string line = "stubwell: cannot open a window: ";
    if (IsSet("QT_QPA_PLATFORM"))
        return line + "the platform QT_QPA_PLATFORM=" + std::getenv("QT_QPA_PLATFORM") + " could not be started";
    const bool x = IsSet("DISPLAY"), wayland = IsSet("WAYLAND_DISPLAY");
    if (!x && !wayland)
        return line + "no display found (start it from a desktop session)";
    line += "cannot connect to ";
    if (x)
        line += std::string("the display ") + std::getenv("DISPLAY");
    if (x && wayland)
        line += " or ";
    if (wayland)
        line += std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY");
    return line;
}

// While Qt connects to the window system, what it (and the libraries it
// loads) would print goes aside: if no window can be opened, Qt ends the
// program with a message of its own about reinstalling and a core dump; this
// ends it instead with one line and status 1. Once connected, whatever was
// set aside is printed after all.
class WindowSystemConnection {
public:
    WindowSystemConnection()
    {
        aside_ = memfd_create("stubwell-start", MFD_CLOEXEC);
        if (aside_ >= 0 && (stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) >= 0) {
            dup2(aside_, STDERR_FILENO);
            ReportSanitizerErrorsTo(stderr_);
        }
        current_ = this;
        previous_ = qInstallMessageHandler(Message);
    }

    ~WindowSystemConnection()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
        if (stderr_ >= 0) {
            dup2(stderr_, STDERR_FILENO);
            ReportSanitizerErrorsTo(STDERR_FILENO);
            close(stderr_);
            Replay(STDERR_FILENO);
        }
        if (aside_ >= 0)
            close(aside_);
    }

    WindowSystemConnection(const WindowSystemConnection&) = delete;
    WindowSystemConnection& operator=(const WindowSystemConnection&) = delete;

private:
    // A sanitizer build's reports are never set aside: the sanitizer ends
    // the program after one.
    static void ReportSanitizerErrorsTo([[maybe_unused]] int fd)
    {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(fd)));
#endif
    }

    static void Message(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        WindowSystemConnection* self = current_;
        if (type != QtFatalMsg) {
            if (self->previous_)
                self->previous_(type, context, text);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
            return;
        }
        // Qt's only fatal message while it starts: no platform could be set
        // up. Exiting here, before Qt aborts.
        if (self->stderr_ >= 0) {
            dup2(self->stderr_, STDERR_FILENO);
            // Qt's own account, for whoever asked Qt for it.
            if (IsSet("QT_DEBUG_PLUGINS"))
                self->Replay(STDERR_FILENO);
        }
        const std::string line = NoWindowLine() + "\n";
        [[maybe_unused]] const auto written = write(STDERR_FILENO, line.data(), line.size());
        _exit(1);
    }

    void Replay(int to) const
    {
        char buffer[4096];
        off_t at = 0;
        for (ssize_t n; (n = pread(aside_, buffer, sizeof buffer, at)) > 0; at += n)
            if (write(to, buffer, size_t(n)) != n)
                break;
    }

    static inline WindowSystemConnection* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    int aside_ = -1;
    int stderr_ = -1;
};

} // namespace

int main(int argc, char* argv[])
{
    // Read before Qt starts, so that --help and --version answer without a
    // display.
    bool fullScreen = false, players = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--full-screen")
            fullScreen = true;
        if (argument == "--players")
            players = true;
        if (argument == "--help") {
            std::fputs(Usage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            std::printf("stubwell (Stubwell Prize) %s\n", STUBWELL_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    // Qt gets the program's name only, so that its own options (-platform,
    // -reverse, -stylesheet FILE, ...) do nothing. Its environment variables
    // still apply.
    char name[] = "stubwell";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : name, nullptr};
    int qtArgc = 1;
    std::optional<WindowSystemConnection> connecting(std::in_place);
    QApplication app(qtArgc, qtArgv);
    connecting.reset();

    // No display name: the window system would append it to the caption.
    QApplication::setDesktopFileName(QStringLiteral(STUBWELL_APP_ID));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(QStringLiteral("Fusion"));
#ifdef STUBWELL_X11
    DestroyedWindowFilter destroyedWindows;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        app.installNativeEventFilter(&destroyedWindows);
#endif
    // Every text is read after this, the window's caption included. Qt's own
    // translations give the notices' OK in the same language.
    SetLanguage(LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                        std::getenv("LANG")));
    QTranslator qtTranslations;
    InstallQtTranslations(qtTranslations, CurrentLanguage());
    TStubwell window;
    if (fullScreen)
        window.ShowFullScreen();
    else
        window.show();
    if (players)
        window.OpenPlayerSide();
    return app.exec();
}
