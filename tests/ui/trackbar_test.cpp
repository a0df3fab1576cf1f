#include "core/purchase.h"
#include "ui/mainform.h"
#include "ui/trackbar.h"

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace {

constexpr QSize ScreenSize{1280, 1024};

TrackBar* Bar(const TStubwell& window)
{
    auto* bar = window.findChild<TrackBar*>(QStringLiteral("TrackBar1"));
    Q_ASSERT(bar);
    return bar;
}

QImage Picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window shows right now: the offscreen platform keeps every
// window's last painted pixels in its backing store.
QImage OnScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QString Hex(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The thumb as drawn at the track bar's position: every pixel that changes
// when the thumb alone moves to the far end of the range.
QRect ThumbDrawn(TrackBar& bar)
{
    const int at = bar.value();
    const QImage here = Picture(bar);
    const bool farRight = at <= 50;
    bar.setValue(farRight ? bar.maximum() : bar.minimum());
    const QImage away = Picture(bar);
    bar.setValue(at);
    // Only the columns clear of the thumb at the far end.
    const int from = farRight ? 0 : 30, to = farRight ? bar.width() - 30 : bar.width();
    QRect thumb;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = from; x < to; ++x)
            if (here.pixel(x, y) != away.pixel(x, y))
                thumb |= QRect(x, y, 1, 1);
    return thumb;
}

// Answers the notice the window opens, from inside its exec(), after
// handing it to look.
class NoticeWatcher : public QObject {
public:
    explicit NoticeWatcher(std::function<void(QMessageBox&)> look) : look_(std::move(look))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            look_(*box);
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(0);
    }

private:
    std::function<void(QMessageBox&)> look_;
    QTimer timer_;
};

// Lines of text in a picture of a label: runs of rows with ink in them.
int TextLines(const QImage& label, QRgb background)
{
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < label.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < label.width() && !ink; ++x)
            ink = label.pixel(x, y) != background;
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

} // namespace

class TrackBarTest : public QObject {
    Q_OBJECT

public:
    // A screen of a common laptop size, which the notices wrap their texts to.
    static void initMain()
    {
        static QTemporaryFile config;
        if (!config.open())
            qFatal("no scratch file for the screen's configuration");
        config.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})")
                         .arg(ScreenSize.width()).arg(ScreenSize.height()).toUtf8());
        config.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    }

private slots:
    void initTestCase();

    void thumbSizeAndBorder_data();
    void thumbSizeAndBorder();
    void channelInOneTone();
    void clickBesideTheThumbPages_data();
    void clickBesideTheThumbPages();
    void focusMarkFromTheFirstFrame();
    void noticesWrapAtHalfTheScreen_data();
    void noticesWrapAtHalfTheScreen();

private:
    std::unique_ptr<TStubwell> window_;
};

void TrackBarTest::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), ScreenSize);
    window_ = std::make_unique<TStubwell>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TrackBarTest::thumbSizeAndBorder_data()
{
    QTest::addColumn<int>("position");
    for (int position : {1, 2, 50, 99, 100})
        QTest::addRow("at %d", position) << position;
}

// The thumb is 20 pixels across the channel and stays inside the border at
// both ends of the range.
void TrackBarTest::thumbSizeAndBorder()
{
    QFETCH(int, position);
    TrackBar* bar = Bar(*window_);
    bar->setValue(position);
    const QRect thumb = ThumbDrawn(*bar);
    QCOMPARE(thumb.height(), TrackBar::ThumbThickness);
    QVERIFY2(bar->rect().adjusted(1, 1, -1, -1).contains(thumb), qPrintable(QStringLiteral("thumb at %1,%2 %3 x %4")
        .arg(thumb.x()).arg(thumb.y()).arg(thumb.width()).arg(thumb.height())));

    const QImage picture = Picture(*bar);
    const QRgb border = bar->palette().mid().color().rgb();
    auto checkBorder = [&](int x, int y) {
        QVERIFY2(picture.pixel(x, y) == border,
                 qPrintable(QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(Hex(picture.pixel(x, y)))));
    };
    for (int x = 0; x < bar->width(); ++x) {
        checkBorder(x, 0);
        checkBorder(x, bar->height() - 1);
    }
    for (int y = 0; y < bar->height(); ++y) {
        checkBorder(0, y);
        checkBorder(bar->width() - 1, y);
    }
}

// No selection range is shown: left and right of the thumb, each row of the
// thumb's band has one colour all along the channel.
void TrackBarTest::channelInOneTone()
{
    TrackBar* bar = Bar(*window_);
    bar->setValue(50);
    const QRect thumb = ThumbDrawn(*bar);
    const QImage picture = Picture(*bar);
    // Clear of the channel's rounded ends and of the thumb's shadow.
    const int left = 10, right = bar->width() - 11;
    for (int y = thumb.top(); y <= thumb.bottom(); ++y) {
        const QRgb tone = picture.pixel(left, y);
        for (int x = left; x <= right; ++x)
            if (x < thumb.left() - 1 || x > thumb.right() + 1)
                QVERIFY2(picture.pixel(x, y) == tone,
                         qPrintable(QStringLiteral("%1,%2 is %3, %4,%2 is %5").arg(x).arg(y)
                                        .arg(Hex(picture.pixel(x, y))).arg(left).arg(Hex(tone))));
    }
}

void TrackBarTest::clickBesideTheThumbPages_data()
{
    QTest::addColumn<bool>("rightOfThumb");
    QTest::addColumn<bool>("topRow");
    QTest::addColumn<int>("expected");
    QTest::newRow("right, top row") << true << true << 52;
    QTest::newRow("right, bottom row") << true << false << 52;
    QTest::newRow("left, top row") << false << true << 48;
    QTest::newRow("left, bottom row") << false << false << 48;
}

// Anywhere in the thumb's band, a click beside the thumb moves it by 2, and
// the caption of Buy follows.
void TrackBarTest::clickBesideTheThumbPages()
{
    QFETCH(bool, rightOfThumb);
    QFETCH(bool, topRow);
    QFETCH(int, expected);
    TrackBar* bar = Bar(*window_);
    bar->setValue(50);
    const QRect thumb = ThumbDrawn(*bar);
    const QPoint at(rightOfThumb ? thumb.right() + 40 : thumb.left() - 40, topRow ? thumb.top() : thumb.bottom());

    QSignalSpy reports(bar, &TrackBar::changeNotified);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    QCOMPARE(bar->value(), expected);
    QVERIFY(reports.count() > 0);
    QCOMPARE(window_->findChild<QPushButton*>(QStringLiteral("B_Buy"))->text(),
             QStringLiteral("Buy %1 tickets.").arg(expected));
}

// The track bar has the focus when the window opens, and shows it at once
// as it does after the focus has gone round the window by Tab.
void TrackBarTest::focusMarkFromTheFirstFrame()
{
    TStubwell window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The repaint that activation asks for.
    QCoreApplication::processEvents();
    TrackBar* bar = Bar(window);
    QVERIFY(bar->hasFocus());
    const QRect place = bar->geometry();
    const QImage first = OnScreen(window).copy(place);

    QTest::keyClick(bar, Qt::Key_Tab);
    QVERIFY(!bar->hasFocus());
    const QImage unfocused = Picture(*bar);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(bar->hasFocus());
    const QImage afterTab = Picture(*bar);

    QVERIFY2(first != unfocused, "the track bar looks the same with and without the focus");
    QCOMPARE(first, afterTab);
}

void TrackBarTest::noticesWrapAtHalfTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    // About 520 and 900 pixels of text in the message font.
    QTest::newRow("sold out") << QString::fromLatin1(SoldOutNotice.data(), qsizetype(SoldOutNotice.size())) << 1;
    QTest::newRow("farewell") << TStubwell::FarewellText() << 2;
}

void TrackBarTest::noticesWrapAtHalfTheScreen()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    bool seen = false;
    NoticeWatcher watcher([&](QMessageBox& box) {
        seen = true;
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QVERIFY2(label->width() <= ScreenSize.width() / 2, qPrintable(QString::number(label->width())));
        QCOMPARE(TextLines(Picture(*label), label->palette().window().color().rgb()), lines);
        QCOMPARE(box.minimumSize(), box.size());
        QCOMPARE(box.maximumSize(), box.size());
    });
    window_->ShowNotice(text.toStdString());
    QVERIFY(seen);
}

QTEST_MAIN(TrackBarTest)
#include "trackbar_test.moc"
