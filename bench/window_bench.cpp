// The real window on the offscreen platform: PaintBoard as a sale calls it,
// and a whole 100-ticket B_Buy click, each against its floor; and the same
// click in full screen on a 1920 x 1080 screen, against the click at the
// window's own size. The player's side: a step of its track bar, from the
// key to the chart on screen, against the same texts and chart pixels,
// prepared beforehand, put into plain labels.

#include "bench/benchsupport.h"
#include "core/random.h"
#include "ui/mainform.h"
#include "ui/playerchartpainting.h"
#include "ui/playerside.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int RunLength = 100;
constexpr std::uint64_t Seed = 20240611;
const QRegion Painted = QRegion(BoardRect) + WinnersGraphRect + ProfitGraphRect;

// The real window; only the time spent in its own PaintBoard is added up,
// and only while a benchmark asks for it.
class TimedWindow : public TStubwell {
public:
    bool timing = false;
    double seconds = 0;
    int calls = 0;

    void PaintBoard() override
    {
        if (!timing) {
            TStubwell::PaintBoard();
            return;
        }
        const CpuTimer timer;
        TStubwell::PaintBoard();
        seconds += timer.Seconds();
        ++calls;
    }
};

// A notice would wait for a click that never comes: close any that opens and
// count it, so that a benchmark fails instead of hanging.
class NoticeWatch : public QObject {
public:
    int notices = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                ++notices;
                QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

NoticeWatch* watch = nullptr;
TStubwell* plainWindow = nullptr;
TStubwell* fullScreenWindow = nullptr;
TimedWindow* timedWindow = nullptr;

QPushButton* Button(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button)
        std::abort();
    return button;
}

// A fresh box, with the texts it sets already on screen, so that nothing but
// what is measured is left to paint.
void FreshBox(QWidget* window)
{
    Button(window, "B_Reset")->click();
    QCoreApplication::processEvents();
}

bool RunWentAsExpected(benchmark::State& state, const TStubwell& window)
{
    if (TicketsSold(window.Box()) != RunLength) {
        state.SkipWithError("the run did not sell 100 tickets");
        return false;
    }
    if (watch->notices != 0) {
        state.SkipWithError("a notice opened during the run");
        return false;
    }
    return true;
}

void CopyInto(QImage& frame, const QImage& picture, QPoint origin)
{
    const qsizetype rowBytes = picture.bytesPerLine();
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(frame.scanLine(origin.y() + y) + origin.x() * 4, picture.constScanLine(y), rowBytes);
}

// PaintBoard timed where it really runs: after each sale of a B_Buy run from
// a fresh box, with one new cell for the board cache and one new segment on
// each graph. Against the same pixels copied row by row into a window-sized
// image, what any frame of the board and both graphs costs at the least.
void BM_PaintBoard(benchmark::State& state)
{
    SeedRandomWith(Seed);
    QPushButton* buy = Button(timedWindow, "B_Buy");
    auto paintBoard = [&] {
        FreshBox(timedWindow);
        timedWindow->seconds = 0;
        timedWindow->calls = 0;
        timedWindow->timing = true;
        buy->click();
        timedWindow->timing = false;
        if (RunWentAsExpected(state, *timedWindow) && timedWindow->calls != RunLength)
            state.SkipWithError("PaintBoard was not called once per ticket");
        return timedWindow->seconds;
    };

    QImage frame(timedWindow->size(), QImage::Format_RGB32);
    frame.fill(Qt::black);
    QImage board(BoardRect.size(), QImage::Format_RGB32);
    board.fill(Qt::white);
    const QImage winners = timedWindow->WinnersGraph()->picture;
    const QImage profit = timedWindow->ProfitGraph()->picture;
    auto copyPixels = [&] {
        double seconds = 0;
        for (int i = 0; i < RunLength; ++i) {
            const CpuTimer timer;
            CopyInto(frame, board, BoardRect.topLeft());
            CopyInto(frame, winners, WinnersGraphRect.topLeft());
            CopyInto(frame, profit, ProfitGraphRect.topLeft());
            benchmark::ClobberMemory();
            seconds += timer.Seconds();
        }
        return seconds;
    };
    ComparePaired(state, paintBoard, copyPixels, RunLength);
}

// The whole click from a fresh box: 100 sales, each painted, and the texts
// shown at the end, including the painting of the labels they change.
// Against 100 repaints of the same regions with nothing changed.
// One B_Buy click of 100 on a fresh box, timed with what it leaves to paint.
double TimedBuyRun(benchmark::State& state, TStubwell* window)
{
    QPushButton* buy = Button(window, "B_Buy");
    FreshBox(window);
    const CpuTimer timer;
    buy->click();
    QCoreApplication::processEvents();
    const double seconds = timer.Seconds();
    RunWentAsExpected(state, *window);
    return seconds;
}

void BM_BuyRun(benchmark::State& state)
{
    SeedRandomWith(Seed);
    auto buyRun = [&] { return TimedBuyRun(state, plainWindow); };
    auto bareRepaints = [&] {
        FreshBox(plainWindow);
        const CpuTimer timer;
        for (int i = 0; i < RunLength; ++i)
            plainWindow->repaint(Painted);
        QCoreApplication::processEvents();
        return timer.Seconds();
    };
    ComparePaired(state, buyRun, bareRepaints, RunLength);
}

// The click in full screen, where every sale scales the board's and graphs'
// changed pixels, against the same click at the window's own size.
void BM_FullScreenRun(benchmark::State& state)
{
    SeedRandomWith(Seed);
    ComparePaired(state, [&] { return TimedBuyRun(state, fullScreenWindow); },
                  [&] { return TimedBuyRun(state, plainWindow); }, RunLength);
}

// The player's side's every label copied, in place, font and colour, into a
// window of plain labels, its chart a label showing a picture; and what each
// shows at every number of tickets, read from the view beforehand.
class PreparedView {
public:
    explicit PreparedView(TPlayerSide* view) : view_(view), floor_(std::make_unique<QWidget>())
    {
        floor_->resize(view->size());
        floor_->setPalette(view->palette());
        floor_->setAutoFillBackground(true);
        for (QLabel* label : view->findChildren<QLabel*>()) {
            auto* copy = new QLabel(floor_.get());
            copy->setGeometry(label->geometry());
            copy->setFont(label->font());
            copy->setPalette(label->palette());
            copy->setAutoFillBackground(label->autoFillBackground());
            copy->setAlignment(label->alignment());
            copy->setVisible(label->isVisible());
            sources_.push_back(label);
            labels_.push_back(copy);
        }
        chart_ = new QLabel(floor_.get());
        chart_->setGeometry(Chart()->geometry());
        QSlider* trackBar = TrackBar();
        for (int tickets = 1; tickets <= MaxPlayerTickets; ++tickets) {
            trackBar->setValue(tickets);
            std::vector<QString> texts;
            for (const QLabel* label : sources_)
                texts.push_back(label->text());
            texts_.push_back(texts);
            charts_.push_back(QPixmap::fromImage(Chart()->Picture().copy()));
        }
        Show(1);
        floor_->show();
    }

    bool Exposed() { return QTest::qWaitForWindowExposed(floor_.get()); }
    QSlider* TrackBar() const { return view_->findChild<QSlider*>(QStringLiteral("PlayerTrackBar")); }

    // What the view shows at tickets, put into the plain labels and shown.
    void Show(int tickets)
    {
        const std::vector<QString>& texts = texts_[std::size_t(tickets - 1)];
        for (std::size_t i = 0; i < labels_.size(); ++i)
            labels_[i]->setText(texts[i]);
        chart_->setPixmap(charts_[std::size_t(tickets - 1)]);
    }

private:
    PlayerChart* Chart() const { return view_->findChild<PlayerChart*>(QStringLiteral("Chart1")); }

    TPlayerSide* view_;
    std::unique_ptr<QWidget> floor_;
    std::vector<QLabel*> sources_, labels_;
    QLabel* chart_ = nullptr;
    std::vector<std::vector<QString>> texts_;
    std::vector<QPixmap> charts_;
};

PreparedView* preparedView = nullptr;

// From 1 to 100 tickets a Right arrow at a time, each step shown: the view's
// whole step (the chances looked up, its texts formatted and set, its chart
// drawn and painted), against the same texts and chart pixels put into plain
// labels and painted.
void BM_PlayerStep(benchmark::State& state)
{
    QSlider* trackBar = preparedView->TrackBar();
    constexpr int Steps = MaxPlayerTickets - 1;
    auto steps = [&] {
        trackBar->setValue(1);
        QCoreApplication::processEvents();
        const CpuTimer timer;
        for (int i = 0; i < Steps; ++i) {
            QTest::keyClick(trackBar, Qt::Key_Right);
            QCoreApplication::processEvents();
        }
        const double seconds = timer.Seconds();
        if (trackBar->value() != MaxPlayerTickets)
            state.SkipWithError("the track bar did not reach 100");
        return seconds;
    };
    auto prepared = [&] {
        preparedView->Show(1);
        QCoreApplication::processEvents();
        const CpuTimer timer;
        for (int tickets = 2; tickets <= MaxPlayerTickets; ++tickets) {
            preparedView->Show(tickets);
            QCoreApplication::processEvents();
        }
        return timer.Seconds();
    };
    ComparePaired(state, steps, prepared, Steps);
}

void Register(const char* name, void (*function)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, function)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.1);
}

bool ShowAndExpose(TStubwell* window, bool fullScreen = false)
{
    if (fullScreen)
        window->ShowFullScreen();
    else
        window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(RunLength);
    QCoreApplication::processEvents();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" STUBWELL_PROJECTOR_SCREEN);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    NoticeWatch noticeWatch;
    app.installEventFilter(&noticeWatch);
    watch = &noticeWatch;
    // Two windows: the run and its floor use the program's own class, the
    // repaint benchmark the one with the timed PaintBoard.
    TStubwell plain;
    TimedWindow timed;
    TStubwell fullScreen;
    plainWindow = &plain;
    timedWindow = &timed;
    fullScreenWindow = &fullScreen;
    if (!ShowAndExpose(&plain) || !ShowAndExpose(&timed) || !ShowAndExpose(&fullScreen, true)) {
        std::fprintf(stderr, "window_bench: the window was never exposed\n");
        return 1;
    }
    if (fullScreen.Fit().scale != 1080.0 / 570) {
        std::fprintf(stderr, "window_bench: full screen at %g, not at 1920 x 1080's scale\n", fullScreen.Fit().scale);
        return 1;
    }

    plain.OpenPlayerSide();
    if (!QTest::qWaitForWindowExposed(plain.PlayerSide())) {
        std::fprintf(stderr, "window_bench: the player's side was never exposed\n");
        return 1;
    }
    PreparedView prepared(plain.PlayerSide());
    preparedView = &prepared;
    if (!prepared.Exposed()) {
        std::fprintf(stderr, "window_bench: the prepared view was never exposed\n");
        return 1;
    }

    Register("Repaint/PaintBoard_vs_CopyPixels", BM_PaintBoard);
    Register("Run/BuyClick100_vs_BareRepaints", BM_BuyRun);
    Register("Run/FullScreenBuyClick100_vs_BuyClick100", BM_FullScreenRun);
    Register("Player/TrackBarStep_vs_PreparedTexts", BM_PlayerStep);
    const Figures figures = RunInterleaved(argc, argv, 15);
    const bool repaint = PrintRatio(figures, "Repaint/PaintBoard_vs_CopyPixels",
                                    "repaint: PaintBoard after a sale / memcpy of the same pixels", 3.0);
    const bool run = PrintRatio(figures, "Run/BuyClick100_vs_BareRepaints",
                                "run: B_Buy click of 100 / 100 bare repaints, per ticket", 1.5);
    const bool fullScreenRun = PrintRatio(figures, "Run/FullScreenBuyClick100_vs_BuyClick100",
                                          "run in full screen at 1920 x 1080: B_Buy click of 100 / the same at 1x, per ticket", 2.0);
    const bool playerStep = PrintRatio(figures, "Player/TrackBarStep_vs_PreparedTexts",
                                       "player's side: a track bar step to the chart on screen / the same texts and chart pixels prepared, per step", 1.5);
    return repaint && run && fullScreenRun && playerStep ? 0 : 1;
}
