/*
 * Drives the real window and asks Qt's accessibility interfaces what a screen reader would be
 * told: names, roles, relations, places, texts and the descriptions of the painted board and
 * graphs. One ObservedWindow is shared by the tests, and init brings it back to a new box before
 * each of them. Purchases go through BuyRun after SeedRandomWith, so that a run can be repeated.
 * What is heard during a run is noted by ObservedWindow whenever the board is painted, and by
 * NoticeAnswerer while a notice holds the run up.
 */
#include "core/displays.h"
#include "core/random.h"
#include "ui/boardpainting.h"
#include "ui/mainform.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

// Every interface below root, depth first.
QList<QAccessibleInterface*> Descendants(QAccessibleInterface* root)
{
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < root->childCount(); ++i) {
        // A null child is skipped together with whatever lies below it.
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        found << child << Descendants(child);
    }
    return found;
}

// Callers use the result unchecked, so the object must have an interface. Qt hands out the same
// interface for an object as long as it lives, which is why tests may compare these pointers.
QAccessibleInterface* Interface(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    Q_ASSERT(iface);
    return iface;
}

// The one interface of the window with this name, or null.
QAccessibleInterface* Named(const TStubwell& window, const QString& name)
{
    QAccessibleInterface* match = nullptr;
    for (QAccessibleInterface* iface : Descendants(Interface(const_cast<TStubwell*>(&window)))) {
        if (iface->text(QAccessible::Name) != name)
            continue;
        // A second match is answered like no match at all, so a name used twice fails the tests
        // that look it up.
        if (match)
            return nullptr;
        match = iface;
    }
    return match;
}

// A missing or repeated name gives a text that no description equals, so the comparison fails and
// shows the name that was asked for.
QString Description(const TStubwell& window, const char* name)
{
    QAccessibleInterface* iface = Named(window, QString::fromLatin1(name));
    return iface ? iface->text(QAccessible::Description)
                 : QStringLiteral("<no single %1>").arg(QString::fromLatin1(name));
}

// What a screen reader reviews: the whole of an interface's text.
QString ReadText(QAccessibleInterface* iface)
{
    // Null is accepted, so the result of Named can be passed straight in.
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

QLabel* DisplayLabel(const TStubwell& window, DisplaySlot slot)
{
    const std::string_view name = DisplaySlotName(slot);
    // The length is passed along because a string_view need not end in a null character.
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
    Q_ASSERT(label);
    return label;
}

// The count is set first, as the purchase takes it from the track bar, which bounds it to its own
// range. The click runs its handler before it returns, so callers can check the box and the
// displays right after.
void BuyRun(TStubwell& window, int count)
{
    window.findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(count);
    window.findChild<QPushButton*>(QStringLiteral("B_Buy"))->click();
}

// The window, noting what a screen reader would hear of the board and the
// sold-tickets display each time a ticket is shown.
class ObservedWindow : public TStubwell {
public:
    // The base class paints first; then one entry is added, such as "400 of 400 tickets left, 86
    // of 86 winning tickets left / 000".
    void PaintBoard() override
    {
        TStubwell::PaintBoard();
        const auto* sold = findChild<QLabel*>(QStringLiteral("L_Sold"));
        // Inside the class, Description is the window's own method taking a PaintedArea, not the
        // helper above.
        perTicket << Description(PaintedArea::Board) + QStringLiteral(" / ")
                         + ReadText(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(sold)));
    }

    QStringList perTicket;
};

// Answers every notice the window opens, noting the board's description at
// that moment.
class NoticeAnswerer : public QObject {
public:
    // The window is held by reference and must outlive this object.
    explicit NoticeAnswerer(const TStubwell& window)
    {
        connect(&timer_, &QTimer::timeout, this, [this, &window] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The notice may not be up yet; a later tick looks again. Once answered it is hidden,
            // so it is not noted twice.
            if (!box || !box->isVisible())
                return;
            // Noted before the click, which closes the notice and lets the purchase go on.
            boardWhenOpen << Description(window, "Ticket board");
            box->button(QMessageBox::Ok)->click();
        });
        // At interval 0 the timer fires whenever the event loop has nothing else to do. The
        // notice's own event loop keeps it going while the purchase is still waiting inside the
        // click on Buy.
        timer_.start(0);
    }

    QStringList boardWhenOpen;

private:
    QTimer timer_;
};

// The 86 winners follow from the prizes: 1 + 2 + 2 + 6 + 10 + 15 + 50. A change to the prize
// schedule changes this text.
QString NewBoard()
{
    return QStringLiteral("400 of 400 tickets left, 86 of 86 winning tickets left");
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot it is named after, which then runs once per row.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everythingHasAName();
    void window();
    void displays_data();
    void displays();
    void controls_data();
    void controls();
    void paintedAreas_data();
    void paintedAreas();
    void paintedAreasAreFoundByPosition();
    void purchaseRunUpdatesOnceAtItsEnd();
    void oneTicketSold();
    void soldOutBox();
    void resetDescribesANewBox();

private:
    // Lives from initTestCase to cleanupTestCase; what a test leaves behind in it has to be undone
    // by init.
    std::unique_ptr<ObservedWindow> window_;
};

void AccessibilityTest::initTestCase()
{
    // A fixed style, set before the window is made, keeps the widgets from following the
    // desktop's.
    QApplication::setStyle(QStringLiteral("Fusion"));
    window_ = std::make_unique<ObservedWindow>();
    window_->show();
    // Later tests compare places on the screen and the invisible state, so the window has to be up
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void AccessibilityTest::cleanupTestCase()
{
    window_.reset();
}

// Runs before each test and also before each data row. The list is cleared last, so that nothing
// painted by the reset counts among a test's tickets.
void AccessibilityTest::init()
{
    window_->findChild<QPushButton*>(QStringLiteral("B_Reset"))->click();
    window_->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(1);
    window_->perTicket.clear();
}

// A screen reader has something to say for every part of the window.
void AccessibilityTest::everythingHasAName()
{
    QList<QAccessibleInterface*> all = Descendants(Interface(window_.get()));
    // Every label, picture and control, then the board, both graphs and the
    // announcement, which is hidden until the first purchase or reset shows
    // it with its message.
    const QList<QWidget*> widgets = window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The interfaces were gathered at all depths but the widgets only directly below the window,
    // so an interface nested under a child would upset the count too.
    QCOMPARE(all.size(), widgets.size() + TStubwell::PaintedAreaCount + 1);
    for (QWidget* w : widgets)
        QVERIFY2(all.contains(Interface(w)), qPrintable(w->objectName()));
    // The announcement has to be the window's last child. Taking it out spares it the loop below,
    // which demands a name.
    QAccessibleInterface* announcement = all.takeLast();
    QCOMPARE(announcement->role(), QAccessible::Notification);
    QVERIFY(announcement->state().invisible);
    QVERIFY(announcement->rect().isEmpty());
    for (QAccessibleInterface* iface : all) {
        // A painted area has no object behind it and is reported by its name instead.
        const QString id = iface->object() ? iface->object()->objectName() : iface->text(QAccessible::Name);
        QVERIFY2(iface->isValid(), qPrintable(id));
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(id + QStringLiteral(" has no name")));
    }
}

void AccessibilityTest::window()
{
    QAccessibleInterface* iface = Interface(window_.get());
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), TStubwell::Caption());
}

void AccessibilityTest::displays_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("caption");
    // A figure and its percentage stand in one row and share that row's caption, as L_Sold and
    // L_Sold_Percent share Label5.
    const std::pair<DisplaySlot, const char*> rows[] = {
        {DisplaySlot::L_Box, "Label4"},
        {DisplaySlot::L_Sold, "Label5"},
        {DisplaySlot::L_Remaining, "Label6"},
        {DisplaySlot::L_Sold_Percent, "Label5"},
        {DisplaySlot::L_Remaining_Percent, "Label6"},
        {DisplaySlot::L_Income, "Label3"},
        {DisplaySlot::L_Prizes, "Label7"},
        {DisplaySlot::L_Prizes_Percent, "Label7"},
        {DisplaySlot::L_Profit, "Label8"},
        {DisplaySlot::L_Profit_Percent, "Label8"},
        {DisplaySlot::L_Win_Box, "Label9"},
        {DisplaySlot::L_Winners, "Label10"},
        {DisplaySlot::L_Win_Remaining, "Label11"},
        {DisplaySlot::L_Winners_Percent, "Label10"},
        {DisplaySlot::L_WinRem_Percent, "Label11"},
        {DisplaySlot::L_Odds, "Label12"},
        {DisplaySlot::L_Odds_Percent, "Label12"},
    };
    for (const auto& [slot, caption] : rows)
        QTest::newRow(DisplaySlotName(slot).data()) << int(slot) << QString::fromLatin1(caption);
    // The empty caption sends displays() down its branch for a label without a relation.
    QTest::newRow("Label2") << int(DisplaySlot::Label2) << QString();
}

// Named and read by its text, like any label, and labelled by the caption in
// its row; the outcome line, which has none, is described instead.
void AccessibilityTest::displays()
{
    QFETCH(int, slot);
    QFETCH(QString, caption);
    QLabel* label = DisplayLabel(*window_, DisplaySlot(slot));
    QAccessibleInterface* iface = Interface(label);
    QVERIFY(Descendants(Interface(window_.get())).contains(iface));
    QCOMPARE(iface->role(), QAccessible::StaticText);
    // Asks for the interfaces that label this one; each entry pairs such an interface with the
    // kind of relation.
    const auto labels = iface->relations(QAccessible::Label);
    if (caption.isEmpty()) {
        QVERIFY(labels.isEmpty());
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Outcome of the last ticket"));
    } else {
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first, Interface(window_->findChild<QLabel*>(caption)));
    }

    // The first pass checks the texts of a new box, and the purchase at its end gives the second
    // pass the texts after 30 tickets.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(iface->text(QAccessible::Name), label->text());
        QCOMPARE(ReadText(iface), label->text());
        // Each character where the label shows it.
        QAccessibleTextInterface* text = iface->textInterface();
        // Taken in screen coordinates, as characterRect answers in them.
        const QRect shown(label->mapToGlobal(QPoint(0, 0)), label->size());
        for (int i = 0; i < text->characterCount(); ++i) {
            QVERIFY2(shown.contains(text->characterRect(i)), qPrintable(label->text()));
            // The way back must agree: the centre of a character's rectangle leads to that
            // character's index.
            QCOMPARE(text->offsetAtPoint(text->characterRect(i).center()), i);
        }
        SeedRandomWith(7);
        BuyRun(*window_, 30);
    }
}

void AccessibilityTest::controls_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("track bar") << "TrackBar1" << int(QAccessible::Slider) << "Tickets to buy";
    // This name holds for one ticket only, which is what init sets the track bar to.
    QTest::newRow("buy") << "B_Buy" << int(QAccessible::Button) << "Buy a Ticket";
    QTest::newRow("reset") << "B_Reset" << int(QAccessible::Button) << "Reset";
    QTest::newRow("bye") << "B_Close" << int(QAccessible::Button) << "Bye!";
    QTest::newRow("payout picture") << "Image1" << int(QAccessible::Graphic) << "Probability/Payout Schedule";
    QTest::newRow("logo") << "Image2" << int(QAccessible::Graphic) << "Quarnby logo";
}

void AccessibilityTest::controls()
{
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface* iface = Interface(window_->findChild<QWidget*>(object));
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Looking the name up has to lead back to the same interface, so this also fails when two
    // parts of the window share a name.
    QCOMPARE(Named(*window_, name), iface);
}

void AccessibilityTest::paintedAreas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QRect>("rect");
    // The rectangles are in the window's coordinates; paintedAreas() maps them to the screen
    // before comparing.
    QTest::newRow("board") << "Ticket board" << int(QAccessible::Graphic) << BoardRect;
    QTest::newRow("winners graph") << "Percent of Winning Tickets in the Box" << int(QAccessible::Chart) << WinnersGraphRect;
    QTest::newRow("profit graph") << "Profit Percentage" << int(QAccessible::Chart) << ProfitGraphRect;
}

// Children of the window with no widget of their own, where they are painted.
void AccessibilityTest::paintedAreas()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QRect, rect);
    QAccessibleInterface* iface = Named(*window_, name);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->rect(), QRect(window_->mapToGlobal(rect.topLeft()), rect.size()));
    QVERIFY(!iface->state().focusable);
    QVERIFY(!iface->state().invisible);
    // Reviewed as a line of text where it is painted.
    QCOMPARE(ReadText(iface), name + QStringLiteral(": ") + iface->text(QAccessible::Description));
    // The line is not divided into characters: even the first one has the whole area as its
    // rectangle.
    QCOMPARE(iface->textInterface()->characterRect(0), iface->rect());
    QAccessibleInterface* parent = iface->parent();
    QCOMPARE(parent, Interface(window_.get()));
    // Parent and child must agree both ways, so the index the parent gives for the area has to
    // lead back to the area.
    const int index = parent->indexOfChild(iface);
    QVERIFY(index >= 0);
    QCOMPARE(parent->child(index), iface);
}

void AccessibilityTest::paintedAreasAreFoundByPosition()
{
    QAccessibleInterface* iface = Interface(window_.get());
    // childAt expects screen coordinates. A point that hits nothing gives an empty name, which
    // fails the comparison instead of reading through null.
    const auto at = [&](QPoint local) {
        const QPoint p = window_->mapToGlobal(local);
        QAccessibleInterface* hit = iface->childAt(p.x(), p.y());
        return hit ? hit->text(QAccessible::Name) : QString();
    };
    // QRect's bottom right is the last pixel inside it, so this is still the board, while one
    // pixel further right, checked at the end, is the picture beside it.
    QCOMPARE(at(BoardRect.bottomRight()), QStringLiteral("Ticket board"));
    QCOMPARE(at(WinnersGraphRect.center()), QStringLiteral("Percent of Winning Tickets in the Box"));
    QCOMPARE(at(ProfitGraphRect.topLeft()), QStringLiteral("Profit Percentage"));
    // Widgets are still found beside them.
    QCOMPARE(at(window_->findChild<QWidget*>(QStringLiteral("B_Buy"))->geometry().center()), QStringLiteral("Buy a Ticket"));
    QCOMPARE(at(BoardRect.bottomRight() + QPoint(1, 0)), QStringLiteral("Probability/Payout Schedule"));
}

// The board and graphs describe the box as the statistics show it, and,
// like the statistics, change once the run has ended rather than per ticket.
void AccessibilityTest::purchaseRunUpdatesOnceAtItsEnd()
{
    QCOMPARE(Description(*window_, "Ticket board"), NewBoard());
    QCOMPARE(Description(*window_, "Percent of Winning Tickets in the Box"), QStringLiteral("No tickets sold yet"));
    QCOMPARE(Description(*window_, "Profit Percentage"), QStringLiteral("No tickets sold yet"));

    SeedRandomWith(12);
    BuyRun(*window_, 40);
    const TicketBox& box = window_->Box();
    QCOMPARE(box.TicketsRemaining, 360);
    // The seed has to bring at least one winner, or the count of winners below would still be 86
    // and show no change. Another seed must keep this true.
    QVERIFY(box.WinnersSold > 0);
    QCOMPARE(Description(*window_, "Ticket board"),
             QStringLiteral("360 of 400 tickets left, %1 of 86 winning tickets left").arg(86 - box.WinnersSold));
    // Winners left as a share of the tickets left: with 6 winners sold, 80 × 100 / 360 would give
    // 22.22%.
    const QString winnersLeft = QString::fromStdString(PercentText((86 - box.WinnersSold) * 100, 360));
    // Forty tickets bring in 40; with 30 paid in prizes the share kept would be 10 × 100 / 40,
    // 25.00%.
    const QString profit = QString::fromStdString(PercentText((40 - box.PrizesPaid) * 100, 40));
    QCOMPARE(Description(*window_, "Percent of Winning Tickets in the Box"),
             QStringLiteral("Last point %1, after 40 tickets sold").arg(winnersLeft));
    QCOMPARE(Description(*window_, "Profit Percentage"), QStringLiteral("Last point %1, after 40 tickets sold").arg(profit));

    // One painting per ticket, and at each of them the board's description and the sold display
    // still told of the box before the run.
    QCOMPARE(window_->perTicket.size(), 40);
    QCOMPARE(window_->perTicket.count(NewBoard() + QStringLiteral(" / 000")), 40);
}

void AccessibilityTest::oneTicketSold()
{
    SeedRandomWith(9);
    BuyRun(*window_, 1);
    // Taken from the display, so the test holds whether or not the ticket wins; what matters is
    // the singular "1 ticket".
    const QString profit = DisplayLabel(*window_, DisplaySlot::L_Profit_Percent)->text();
    QCOMPARE(Description(*window_, "Profit Percentage"), QStringLiteral("Last point %1, after 1 ticket sold").arg(profit));
    QCOMPARE(ReadText(Named(*window_, QStringLiteral("Profit Percentage"))),
             QStringLiteral("Profit Percentage: Last point %1, after 1 ticket sold").arg(profit));
}

// Nothing left to divide by: the descriptions follow the displays' 00.00%,
// and a notice in the middle of a run sees the board as the statistics do.
void AccessibilityTest::soldOutBox()
{
    // Must exist before the first run: a notice keeps the click on Buy from returning until it is
    // answered.
    NoticeAnswerer notices(*window_);
    SeedRandomWith(3);
    for (int run = 0; run < 4; ++run)
        BuyRun(*window_, 100);
    QCOMPARE(window_->Box().TicketsRemaining, 0);

    // One notice comes when the last winner is sold and one when the box is empty. Tickets may
    // still be left at the first, so only the end of its text is fixed.
    QCOMPARE(notices.boardWhenOpen.size(), 2);
    QVERIFY2(notices.boardWhenOpen.front().endsWith(QStringLiteral(" 0 of 86 winning tickets left")),
             qPrintable(notices.boardWhenOpen.front()));
    QCOMPARE(notices.boardWhenOpen.back(), QStringLiteral("0 of 400 tickets left, 0 of 86 winning tickets left"));
    QCOMPARE(Description(*window_, "Percent of Winning Tickets in the Box"),
             QStringLiteral("Last point 00.00%, after 400 tickets sold"));
    // Holds for any order of tickets: 400 come in, 100 + 40 + 30 + 60 + 50 + 30 + 50 = 360 go out,
    // and 40 × 100 / 400 is 10.00%.
    QCOMPARE(Description(*window_, "Profit Percentage"), QStringLiteral("Last point 10.00%, after 400 tickets sold"));
}

void AccessibilityTest::resetDescribesANewBox()
{
    SeedRandomWith(5);
    BuyRun(*window_, 10);
    // Shows that the purchase did change the description, without which the check after Reset
    // would prove nothing.
    QVERIFY(Description(*window_, "Ticket board") != NewBoard());
    window_->findChild<QPushButton*>(QStringLiteral("B_Reset"))->click();
    QCOMPARE(Description(*window_, "Ticket board"), NewBoard());
    QCOMPARE(Description(*window_, "Percent of Winning Tickets in the Box"), QStringLiteral("No tickets sold yet"));
    QCOMPARE(Description(*window_, "Profit Percentage"), QStringLiteral("No tickets sold yet"));
    QCOMPARE(DisplayLabel(*window_, DisplaySlot::L_Sold)->text(), QStringLiteral("000"));
    QCOMPARE(ReadText(Interface(DisplayLabel(*window_, DisplaySlot::L_Sold))), QStringLiteral("000"));
}

// Supplies main with a QApplication. The class with Q_OBJECT is declared in a source file rather
// than a header, so its moc file has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
