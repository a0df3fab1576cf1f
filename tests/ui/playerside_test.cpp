// The player's side window: how it opens from the main window and closes,
// its track bar, its figures, a sale of boxes with a set seed, and full
// screen.

#include "core/displays.h"
#include "front/layout.h"
#include "front/playerchart.h"
#include "front/playerlayout.h"
#include "front/screenfit.h"
#include "ui/mainform.h"
#include "ui/playerside.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>

#include <memory>

namespace {

// The layout specs hold their texts as string_view, which promises no terminating null, so the
// length goes along with the pointer. The bytes are read as UTF-8.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QRect ToQRect(const Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

} // namespace

// QtTest runs init() and cleanup() around each test function and each data row, so every one
// starts with a new main window and no player's side open. The private helpers find controls by
// the object names in the layout specs, inside whatever view window_->PlayerSide() gives at that
// moment. A test therefore has to open the view, mostly with OpenByKey(), before it calls Label(),
// ViewTrackBar() or Figures().
class PlayerSideTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keyOpensOneViewAndBringsItForward();
    void posterOpensTheView();
    void opensAtTheMainCountThenKeepsItsOwn();
    void trackBarKeys_data();
    void trackBarKeys();
    void figuresForOneTicket();
    void moneyAtTheChartsTicks_data();
    void moneyAtTheChartsTicks();
    void stepsLeaveOnScreenWhatAWholeRepaintPaints();
    void saleWithASetSeed();
    void escapeStopsASaleThenCloses();
    void changingTicketsDiscardsTheSale();
    void fullScreenFollowsTheMainWindow();
    void closingTheMainWindowClosesTheView();
    void smallerThanItsLayoutItScrolls();

private:
    TPlayerSide* OpenByKey();
    QLabel* Label(const PlayerLabelSpec& spec) const
    {
        return window_->PlayerSide()->findChild<QLabel*>(Text(spec.name));
    }
    QSlider* ViewTrackBar() const
    {
        return window_->PlayerSide()->findChild<QSlider*>(Text(PlayerTrackBarControl.name));
    }
    // The texts come in the order of the column's specs, so an index means the same row in the
    // exact and the simulated column: 0 is "Come out ahead" and 4 is "Average result".
    QStringList Figures(const std::array<PlayerLabelSpec, FigureRowCount>& column) const
    {
        QStringList texts;
        for (const PlayerLabelSpec& spec : column)
            texts << Label(spec)->text();
        return texts;
    }
    // The click only starts the sale. It goes on from the event loop after this returns, so
    // callers wait with the QTRY macros for boxes to be counted or for Selling() to turn false.
    void Sell(TPlayerSide* view)
    {
        QTest::mouseClick(view->findChild<QPushButton*>(Text(SellBoxesControl.name)), Qt::LeftButton);
    }

    // Owns the main window, and through Qt's parent and child rule the view opened from it.
    std::unique_ptr<TStubwell> window_;
};

// The style is set before the window is built, so that its controls are made and measured with
// Fusion whatever the platform's default. Waiting for activation matters because several tests
// rely on keyboard focus. If this check fails, QtTest skips the test function.
void PlayerSideTest::init()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    window_ = std::make_unique<TStubwell>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void PlayerSideTest::cleanup()
{
    // Destroying the main window also destroys a view still open, since the view is its child.
    // Nothing carries over into the next test.
    window_.reset();
}

// Presses P in the main window and waits until the view is exposed. Gives nullptr if no view was
// made or it did not appear in time, so a caller can check the result with QVERIFY.
TPlayerSide* PlayerSideTest::OpenByKey()
{
    QTest::keyClick(window_.get(), Qt::Key_P);
    TPlayerSide* view = window_->PlayerSide();
    return view && QTest::qWaitForWindowExposed(view) ? view : nullptr;
}

void PlayerSideTest::keyOpensOneViewAndBringsItForward()
{
    TPlayerSide* view = OpenByKey();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Stubwell Prize \u2014 The Player's Side"));
    QCOMPARE(view->parentWidget(), window_.get());
    // A widget with a parent is normally drawn inside it. This one is a top-level window and yet
    // owned by the main window.
    QVERIFY(view->isWindow());
    QCOMPARE(view->windowModality(), Qt::NonModal);
    QCOMPARE(view->size(), QSize(PlayerSideWidth, PlayerSideHeight));

    // The main window works meanwhile.
    window_->activateWindow();
    QTRY_VERIFY(window_->isActiveWindow());
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("B_Buy")), Qt::LeftButton);
    // The main track bar starts at 1, so a single press of Buy takes one ticket from the box of
    // 400.
    QCOMPARE(window_->Box().TicketsRemaining, 399);

    // P again brings the same view forward.
    QTest::keyClick(window_.get(), Qt::Key_P);
    QCOMPARE(window_->PlayerSide(), view);
    QTRY_VERIFY(view->isActiveWindow());
    // The search covers hidden children too, so a second view that was made but never shown would
    // also be caught.
    QCOMPARE(window_->findChildren<TPlayerSide*>().size(), 1);
}

void PlayerSideTest::posterOpensTheView()
{
    auto* poster = window_->findChild<QLabel*>(Text(PayoutImage.name));
    QCOMPARE(poster->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(poster->toolTip(), QStringLiteral("The player's side (P)"));
    QCOMPARE(poster->accessibleName(), Text(PayoutImage.accessibleName));
    // Only the start and the end of the description are fixed here; the prizes listed between them
    // are not checked by this test.
    QVERIFY2(poster->accessibleDescription().startsWith(QStringLiteral("Prizes in a box of 400 tickets: $100: 1 ticket, "))
                 && poster->accessibleDescription().endsWith(QStringLiteral(" Press P for the player's side.")),
             qPrintable(poster->accessibleDescription()));

    // A press that is let go outside the poster is no click.
    QTest::mousePress(poster, Qt::LeftButton, {}, QPoint(10, 10));
    // Positions are in the poster's own coordinates, so x = -5 lies just left of its edge.
    QTest::mouseRelease(poster, Qt::LeftButton, {}, QPoint(-5, 10));
    QVERIFY(!window_->PlayerSide());
    QTest::mouseClick(poster, Qt::LeftButton, {}, QPoint(90, 150));
    QVERIFY(window_->PlayerSide());
    QVERIFY(QTest::qWaitForWindowExposed(window_->PlayerSide()));
}

// The view copies the main count once, on opening. After that, neither track bar moves the other:
// main going to 35 leaves the view at 20, and the view going to 7 leaves main at 35.
void PlayerSideTest::opensAtTheMainCountThenKeepsItsOwn()
{
    auto* main = window_->findChild<QSlider*>(Text(TrackBarControl.name));
    main->setValue(20);
    TPlayerSide* view = OpenByKey();
    QCOMPARE(view->Tickets(), 20);
    QCOMPARE(ViewTrackBar()->value(), 20);
    QCOMPARE(Label(TicketsCaptionLabel)->text(), QStringLiteral("Each player buys 20 tickets."));
    main->setValue(35);
    QCOMPARE(view->Tickets(), 20);
    ViewTrackBar()->setValue(7);
    QCOMPARE(main->value(), 35);
    QCOMPARE(Label(TicketsCaptionLabel)->text(), QStringLiteral("Each player buys 7 tickets."));
}

// Each row sets the main track bar to "from" before the view opens, so the view starts there. An
// arrow key moves by 1 and a page key by 2, and the value stops at 1 and 100. The captions also
// cover the singular, "1 ticket".
void PlayerSideTest::trackBarKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("caption");
    QTest::newRow("right") << 1 << int(Qt::Key_Right) << 2 << "Each player buys 2 tickets.";
    QTest::newRow("left to one") << 2 << int(Qt::Key_Left) << 1 << "Each player buys 1 ticket.";
    QTest::newRow("left at one") << 1 << int(Qt::Key_Left) << 1 << "Each player buys 1 ticket.";
    QTest::newRow("page up") << 10 << int(Qt::Key_PageUp) << 12 << "Each player buys 12 tickets.";
    QTest::newRow("page down") << 10 << int(Qt::Key_PageDown) << 8 << "Each player buys 8 tickets.";
    QTest::newRow("home") << 50 << int(Qt::Key_Home) << 1 << "Each player buys 1 ticket.";
    QTest::newRow("end") << 3 << int(Qt::Key_End) << 100 << "Each player buys 100 tickets.";
    QTest::newRow("right at the end") << 100 << int(Qt::Key_Right) << 100 << "Each player buys 100 tickets.";
}

void PlayerSideTest::trackBarKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QString, caption);
    window_->findChild<QSlider*>(Text(TrackBarControl.name))->setValue(from);
    TPlayerSide* view = OpenByKey();
    QSlider* trackBar = ViewTrackBar();
    // The key is sent straight to the track bar and would reach it without the focus. This wait is
    // what shows that the view opens with its track bar focused.
    QTRY_COMPARE(QApplication::focusWidget(), trackBar);
    QTest::keyClick(trackBar, Qt::Key(key));
    QCOMPARE(trackBar->value(), to);
    QCOMPARE(view->Tickets(), to);
    QCOMPARE(Label(TicketsCaptionLabel)->text(), caption);
}

void PlayerSideTest::figuresForOneTicket()
{
    OpenByKey();
    // The first three figures add up to 100%: of 400 tickets, 36 are 9.00%, 50 are 12.50% and 314
    // are 78.50%. The average of $-0.10 agrees with the seller keeping $40 of a box, which is 40 /
    // 400 = $0.10 a ticket.
    QCOMPARE(Figures(ExactFigureLabels),
             QStringList({"9.00%", "12.50%", "78.50%", "78.50%", "$-0.10"}));
    QCOMPARE(Figures(SimulatedFigureLabels), QStringList({"", "", "", "", ""}));
    QCOMPARE(Label(ExactHeadingLabel)->text(), QStringLiteral("Exact"));
    QCOMPARE(Label(SellerKeepsLabel)->text(),
             QStringLiteral("The seller keeps $40 of every box of 400: 10%, whoever wins."));
    // The accessible name joins the row's caption and its figure, so the figure is not read out
    // without its meaning. After a sale the simulated figure is added to it, as saleWithASetSeed
    // checks.
    QCOMPARE(Label(ExactFigureLabels[0])->accessibleName(), QStringLiteral("Come out ahead: 9.00%"));
    QCOMPARE(Label(ExactFigureLabels[4])->accessibleName(), QStringLiteral("Average result: $-0.10"));
    // Each text where the layout puts it, in its room.
    for (const PlayerLabelSpec& spec : PlayerLabels)
        QCOMPARE(Label(spec)->geometry(), QRect(spec.left, spec.top, spec.room, spec.height));

    QWidget* chart = window_->PlayerSide()->findChild<QWidget*>(QStringLiteral("Chart1"));
    QCOMPARE(chart->geometry(), ToQRect(ChartArea));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chart);
    QCOMPARE(accessible->role(), QAccessible::Chart);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("What one player ends with"));
    QVERIFY2(accessible->text(QAccessible::Description).startsWith(QStringLiteral("Net results from $-1 to $99.")),
             qPrintable(accessible->text(QAccessible::Description)));
}

void PlayerSideTest::moneyAtTheChartsTicks_data()
{
    QTest::addColumn<int>("tickets");
    for (const int tickets : {1, 36, 100})
        QTest::addRow("%d", tickets) << tickets;
}

// Each tick's amount centred on it under the chart, and no label left over
// from a number of tickets with more ticks.
void PlayerSideTest::moneyAtTheChartsTicks()
{
    QFETCH(int, tickets);
    OpenByKey();
    // Goes to the opposite end first, so that the second setValue() is a real change and labels
    // from another count exist to be left over. For 1 and 36 the detour is 100, for 100 it is 1.
    // Without it, the row for 1 would change nothing, as the view already opens at 1.
    ViewTrackBar()->setValue(tickets == MaxPlayerTickets ? 1 : MaxPlayerTickets);
    ViewTrackBar()->setValue(tickets);
    // The expected ticks come from the chart functions themselves, so this test covers how the
    // view labels them and not whether the ticks are well chosen.
    const std::vector<ChartTick> ticks = ChartTicks(ChancesFor(tickets));
    QVERIFY(ticks.size() > 2);
    QList<QLabel*> shown;
    for (QLabel* label : window_->PlayerSide()->findChildren<QLabel*>())
        if (label->objectName().startsWith(QStringLiteral("Money")) && label->isVisible())
            shown << label;
    QCOMPARE(shown.size(), qsizetype(ticks.size()));
    // findChildren() does not return the labels by position, so they are sorted from left to right
    // to pair them with the ticks by index.
    std::ranges::sort(shown, {}, [](const QLabel* label) { return label->x(); });
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        QLabel* label = shown[qsizetype(i)];
        QCOMPARE(label->text(), Text(AmountText(ticks[i].amount)));
        QCOMPARE(label->geometry(), QRect(ChartArea.left + ticks[i].x - MoneyLabelRoom / 2, MoneyLabelTop,
                                          MoneyLabelRoom, MoneyLabelHeight));
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }
}

// A step repaints only the chart's changed pixels, the track bar's thumb
// and the labels that change or move, from pictures kept of the chart, the
// track bar and the money: each step leaves on screen what the view paints
// when rendered whole without them. The money labels paint what plain
// labels would.
void PlayerSideTest::stepsLeaveOnScreenWhatAWholeRepaintPaints()
{
    TPlayerSide* view = OpenByKey();
    QSlider* trackBar = ViewTrackBar();
    QTRY_COMPARE(QApplication::focusWidget(), trackBar);
    // QImage's comparison takes the format into account, so both pictures are brought to the same
    // one first.
    const auto inRgb = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
    // Renders a label without its window background onto a fill of the view's own window colour.
    // The money label, which sits in the view, and the parentless plain label are then compared on
    // the same ground.
    const auto painted = [view](QLabel* label) {
        QImage picture(label->size(), QImage::Format_RGB32);
        picture.fill(view->palette().color(QPalette::Window));
        label->render(&picture, {}, {}, QWidget::DrawChildren);
        return picture;
    };
    // Tab takes the focus off the track bar, whose look changes with it.
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left,  Qt::Key_PageUp, Qt::Key_End,
                            Qt::Key_Left,  Qt::Key_Tab,   Qt::Key_Home,  Qt::Key_Right, Qt::Key_PageUp,
                            Qt::Key_PageDown};
    // From 1 the track bar runs through 2, 3, 2, 4, 100 and 99. Tab then moves the focus away, but
    // keyClick() still hands the later keys to the track bar, so it goes on to 1, 2, 4 and 2 while
    // drawn unfocused.
    for (const Qt::Key key : keys) {
        QTest::keyClick(trackBar, key);
        // Repaints asked for by the step may still be queued. They have to run before the screen
        // is read, or the old picture would be compared.
        QCoreApplication::processEvents();
        // grabWindow() reads the pixels already on screen, whereas grab() has the view paint
        // itself anew. A region that a step forgot to repaint shows up as a difference.
        QCOMPARE(inRgb(view->screen()->grabWindow(view->winId()).toImage()), inRgb(view->grab().toImage()));
        for (QLabel* money : view->findChildren<QLabel*>()) {
            if (!money->objectName().startsWith(QStringLiteral("Money")) || !money->isVisible())
                continue;
            QLabel plain(money->text());
            plain.setFont(money->font());
            plain.setPalette(money->palette());
            plain.setAlignment(money->alignment());
            plain.resize(money->size());
            QCOMPARE(painted(money), painted(&plain));
        }
    }
}

void PlayerSideTest::saleWithASetSeed()
{
    window_->findChild<QSlider*>(Text(TrackBarControl.name))->setValue(20);
    TPlayerSide* view = OpenByKey();
    QStringList first;
    for (int round = 0; round < 2; ++round) {
        // The seed is set again in each round, before the sale starts. The same seed has to give
        // the same five figures both times.
        view->SeedSale(2027);
        Sell(view);
        QVERIFY(view->Selling());
        // The count moves while the view stays responsive, and ends at 1,000.
        QTRY_VERIFY(view->Tally() && view->Tally()->boxes > 0 && view->Tally()->boxes < 1000);
        QVERIFY(Label(BoxesSoldLabel)->text().endsWith(QStringLiteral(" boxes sold")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->Selling(), 10000);
        QCOMPARE(view->Tally()->boxes, 1000);
        // 400 tickets in purchases of 20: 20 players a box.
        QCOMPARE(view->Tally()->players, 20000);
        QCOMPARE(Label(BoxesSoldLabel)->text(), QStringLiteral("1,000 boxes sold"));
        QCOMPARE(Label(SimulatedHeadingLabel)->text(), QStringLiteral("In 1,000 boxes"));
        QCOMPARE(Label(SellerKeptLabel)->text(), QStringLiteral("The seller kept $40 in every one of the 1,000 boxes."));
        const QStringList simulated = Figures(SimulatedFigureLabels);
        for (const QString& figure : simulated)
            QVERIFY2(!figure.isEmpty(), qPrintable(simulated.join(u' ')));
        // With a sale done, the accessible name carries both figures of the row, the exact one
        // first.
        QCOMPARE(Label(ExactFigureLabels[0])->accessibleName(),
                 QStringLiteral("Come out ahead: %1, in 1,000 boxes %2").arg(Label(ExactFigureLabels[0])->text(), simulated[0]));
        if (round == 0)
            first = simulated;
        else
            QCOMPARE(simulated, first);
    }
    // Another seed has to change at least one of the five figures; otherwise equal rounds above
    // would prove nothing about the seed.
    view->SeedSale(2028);
    Sell(view);
    QTRY_VERIFY_WITH_TIMEOUT(!view->Selling(), 10000);
    QVERIFY2(Figures(SimulatedFigureLabels) != first, qPrintable(first.join(u' ')));
}

void PlayerSideTest::escapeStopsASaleThenCloses()
{
    TPlayerSide* view = OpenByKey();
    // The QPointer turns null when the view is deleted, which lets the test see the deletion
    // without touching a dangling pointer.
    QPointer<TPlayerSide> guard(view);
    Sell(view);
    QTRY_VERIFY(view->Tally()->boxes > 0);
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->Selling());
    QVERIFY(view->isVisible());
    const std::int64_t sold = view->Tally()->boxes;
    QVERIFY(sold > 0 && sold < 1000);
    // The count is below 1,000 here, so the plain number matches the label without a thousands
    // separator.
    const QString count = QStringLiteral("%1 boxes sold").arg(sold);
    // Lets the event loop run for a while, so that a sale not really stopped would get the chance
    // to count further boxes.
    QTest::qWait(100);
    QCOMPARE(view->Tally()->boxes, sold);
    QCOMPARE(Label(BoxesSoldLabel)->text(), count);
    QVERIFY(!Label(SimulatedFigureLabels[0])->text().isEmpty());

    // With no sale running, Escape closes the view. The main window stays open and no longer holds
    // a view.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QVERIFY(!window_->PlayerSide());
    QVERIFY(window_->isVisible());
}

void PlayerSideTest::changingTicketsDiscardsTheSale()
{
    TPlayerSide* view = OpenByKey();
    Sell(view);
    QTRY_VERIFY(view->Tally()->boxes > 0);
    // The tally was gathered for players buying 1 ticket, and this key makes it 2. The old figures
    // would no longer match the exact ones beside them, so the sale stops and its tally, figures
    // and captions all go.
    QTest::keyClick(ViewTrackBar(), Qt::Key_Right);
    QVERIFY(!view->Selling());
    QVERIFY(!view->Tally());
    QCOMPARE(Figures(SimulatedFigureLabels), QStringList({"", "", "", "", ""}));
    QCOMPARE(Label(BoxesSoldLabel)->text(), QString());
    QCOMPARE(Label(SellerKeptLabel)->text(), QString());
}

void PlayerSideTest::fullScreenFollowsTheMainWindow()
{
    // The main window goes full screen before the view is opened, because the view takes up that
    // state as it opens.
    QTest::keyClick(window_.get(), Qt::Key_F11);
    QTRY_VERIFY(window_->isFullScreen());
    TPlayerSide* view = OpenByKey();
    QTRY_VERIFY(view->isFullScreen());
    QTRY_COMPARE(view->geometry(), view->screen()->geometry());
    const QSize screen = view->screen()->geometry().size();
    QCOMPARE(view->Fit(), FitToScreen(screen.width(), screen.height(), view->devicePixelRatioF()));
    // The screen has to be larger than the layout. At a scale of 1 the two checks below could not
    // tell scaled controls from unscaled ones.
    QVERIFY(view->Fit().scale > 1);
    const double scale = view->Fit().scale;
    QCOMPARE(ViewTrackBar()->geometry(), view->MapAreaFromLayout(ToQRect(PlayerTrackBarControl.area)));
    QCOMPARE(Label(TicketsCaptionLabel)->font().pixelSize(), ScaledEdge(TicketsCaptionLabel.pixelSize, scale));

    QPointer<TPlayerSide> guard(view);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    // Escape closes only the view; it does not also take the main window out of full screen.
    QVERIFY(window_->isFullScreen());
}

void PlayerSideTest::closingTheMainWindowClosesTheView()
{
    QPointer<TPlayerSide> view = OpenByKey();
    window_->close();
    // Either outcome passes: the view may be deleted already, or merely hidden and awaiting
    // deletion.
    QVERIFY(!view || !view->isVisible());
}

// Made smaller than its layout, it keeps every control's size and shows
// scroll bars that move the layout, as the main window does.
void PlayerSideTest::smallerThanItsLayoutItScrolls()
{
    TPlayerSide* view = OpenByKey();
    view->resize(500, 400);
    QTRY_COMPARE(view->size(), QSize(500, 400));
    QScrollBar* across = nullptr;
    QScrollBar* down = nullptr;
    // Only direct children are searched, so a scroll bar inside some nested widget is not mistaken
    // for one of the view's own. The orientation decides which pointer each bar goes to.
    for (QScrollBar* bar : view->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        (bar->orientation() == Qt::Horizontal ? across : down) = bar;
    QVERIFY(across && down && across->isVisible() && down->isVisible());
    // Before any scrolling the layout sits at its origin, so a label keeps exactly the place and
    // size from its spec although the window is smaller.
    QCOMPARE(Label(SellerKeptLabel)->geometry(), QRect(SellerKeptLabel.left, SellerKeptLabel.top,
                                                        SellerKeptLabel.room, SellerKeptLabel.height));
    down->setValue(down->maximum());
    across->setValue(across->maximum());
    // Scrolling right and down moves the controls left and up, hence the minus signs: a bar at
    // value 30 would put every control 30 pixels back along its direction.
    const QPoint scrolled(-across->maximum(), -down->maximum());
    QCOMPARE(ViewTrackBar()->geometry(), ToQRect(PlayerTrackBarControl.area).translated(scrolled));
    QCOMPARE(view->findChild<QWidget*>(QStringLiteral("Chart1"))->geometry(), ToQRect(ChartArea).translated(scrolled));
    // At its full layout size the view has nothing left to scroll, so both bars go away again.
    view->resize(PlayerSideWidth, PlayerSideHeight);
    QTRY_VERIFY(!across->isVisible() && !down->isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(PlayerSideTest)
#include "playerside_test.moc"
