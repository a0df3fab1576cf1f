// Loaded into a Qt program with LD_PRELOAD by start_bench: ends the program
// once its window has painted its first frame, and tells start_bench when
// through the descriptor named in STUBWELL_BENCH_FRAME_FD. The program itself
// is not changed or rebuilt for it.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstFrame : public QObject {
public:
    explicit FirstFrame(int fd) : fd_(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            // Queued: it runs once the paint that triggered it has finished
            // and been flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const char done = 'f';
                    [[maybe_unused]] const auto written = write(fd_, &done, 1);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    int fd_;
    bool seen_ = false;
};

void WatchForFirstFrame()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("STUBWELL_BENCH_FRAME_FD", &ok);
    if (ok)
        QCoreApplication::instance()->installEventFilter(new FirstFrame(fd));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstFrame)
