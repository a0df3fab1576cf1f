/*
 * Holds the window to fixed numbers: picture pixels, label texts, fonts, colours and positions,
 * stacking, focus order and the reaction to keys. Expected values come from the Labels and Tier
 * tables and the data slots; actual ones come from the picture functions, from widgets found by
 * object name and from grab() images read pixel by pixel. A single window is built and activated
 * at the start and shared by tests that just look at it, so it has to stay in its new-box state.
 * Tests that click, press keys or close the window build their own. Where a modal notice is
 * expected, a NoticeDismisser has to exist before the click or key that opens it, because that
 * call can block until the notice is answered.
 */
#include "ui/glyphbutton.h"
#include "ui/mainform.h"
#include "ui/pictures.h"

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

// qRgb sets the alpha byte to 255, so these constants equal pixel() of an opaque image as they
// stand. A pixel with another alpha byte has to have it forced to 0xff before the comparison.
constexpr QRgb WindowColour = qRgb(0, 64, 64);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Lime = qRgb(0, 255, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);

// Every label of the window in stacking order (back to front). Captions carry
// the width they have in Arial on the platform the window was laid out on;
// displays (nominalWidth 0) take the width of whatever text they show, and
// their text here is the one a new box starts with.
struct LabelRow {
    // Object name for findChild(). It also names the test row, and labels() picks out Label2 by
    // it.
    const char* name;
    // Left, top and height must match exactly. The nominal width is compared with a tolerance, and
    // Label2 leaves labels() before that comparison is reached.
    int left, top, nominalWidth, height;
    int pixelSize;
    QRgb colour;
    const char* text;
    bool display;
};

// The order of the rows is itself checked: stackingOrder() compares it with the window's children.
// A new label therefore goes in at its place in the stack, not simply at the end.
constexpr LabelRow Labels[] = {
    {"Label1", 541, 9, 222, 16, 13, White, "Move the trackbar to buy more tickets!", false},
    {"Label4", 544, 160, 97, 18, 16, White, "Tickets in Box", false},
    {"Label5", 555, 180, 86, 18, 16, White, "Tickets Sold", false},
    {"Label6", 512, 199, 129, 18, 16, White, "Tickets Remaining", false},
    {"Label3", 591, 246, 50, 18, 16, White, "Income", false},
    {"Label7", 560, 270, 81, 18, 16, White, "Prizes Paid", false},
    {"Label8", 604, 294, 37, 18, 16, White, "Profit", false},
    {"Label9", 484, 329, 157, 18, 16, White, "Winning Tickets in Box", false},
    {"Label10", 495, 353, 146, 18, 16, White, "Winning Tickets Sold", false},
    {"Label11", 501, 377, 140, 18, 16, White, "Winning Tickets Left", false},
    {"L_Box", 652, 160, 0, 18, 16, Lime, "400", true},
    {"L_Sold", 652, 180, 0, 18, 16, Lime, "000", true},
    {"L_Remaining", 652, 199, 0, 18, 16, Lime, "400", true},
    {"L_Sold_Percent", 720, 180, 0, 18, 16, Yellow, "Hello", true},
    {"L_Remaining_Percent", 720, 199, 0, 18, 16, Yellow, "Hello", true},
    {"L_Income", 652, 246, 0, 18, 16, Lime, "00000", true},
    {"L_Prizes", 652, 270, 0, 18, 16, Lime, "00000", true},
    {"L_Profit", 652, 294, 0, 18, 16, Lime, "00000", true},
    {"L_Prizes_Percent", 720, 270, 0, 18, 16, Yellow, "Hello", true},
    {"L_Profit_Percent", 720, 294, 0, 18, 16, Yellow, "Hello", true},
    {"L_Win_Box", 652, 329, 0, 18, 16, Lime, "86", true},
    {"L_Winners", 652, 353, 0, 18, 16, Lime, "00", true},
    {"L_Win_Remaining", 652, 377, 0, 18, 16, Lime, "86", true},
    {"L_Winners_Percent", 720, 353, 0, 18, 16, Yellow, "Hello", true},
    {"L_WinRem_Percent", 720, 377, 0, 18, 16, Yellow, "Hello", true},
    {"Label12", 526, 409, 115, 18, 16, White, "Odds of Winning", false},
    {"L_Odds", 652, 409, 0, 18, 16, Lime, "Good", true},
    {"L_Odds_Percent", 720, 409, 0, 18, 16, Yellow, "Hello", true},
    {"Label13", 23, 328, 368, 17, 15, Yellow, "Percent of Winning Tickets in the Box (Starting at 21.5%)", false},
    {"Label2", 518, 127, 268, 18, 13, Lime, "Ok, let's go!!", true},
    {"Label14", 62, 455, 279, 17, 15, Yellow, "Profit Percentage (End Payout will be 90%)", false},
};

// Ticket figures as drawn on the board, X in the tier colour.
struct TierRows {
    QRgb colour;
    // Picture row on which rows[0] lies. With firstRow 4 and six strings the figure covers rows 4
    // to 9; the rest of the picture is plain background.
    int firstRow;
    // Each string holds 16 characters, one per pixel column, since ticketPictures() indexes it
    // with x from 0 to 15.
    QStringList rows;
};

// Takes a tier from 0 to 7, which is a ticket code divided by two; the index is not checked.
const TierRows& Tier(int tier)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for the caller.
    static const TierRows tiers[8] = {
        {qRgb(255, 128, 0), 4, {"...X..XX...XX...", "..XX.X..X.X..X..", "...X.X..X.X..X..",
                                "...X.X..X.X..X..", "...X.X..X.X..X..", "...X..XX...XX..."}},
        {qRgb(0, 0, 255), 4, {"....XX...XX.....", "...X..X.X..X....", "......X.X..X....",
                              "....XX..X..X....", "...X....X..X....", "...XXXX..XX....."}},
        {qRgb(0, 64, 128), 4, {"......X.XXX.....", ".....XX.X.......", "......X.XX......",
                               "......X...X.....", "......X...X.....", "......X.XX......"}},
        {qRgb(128, 128, 0), 5, {".....X..XX......", "....XX.X..X.....", ".....X.X..X.....",
                                ".....X.X..X.....", ".....X.X..X.....", ".....X..XX......"}},
        {qRgb(128, 0, 128), 5, {"......XXX.......", "......X.........", "......XX........",
                                "........X.......", "........X.......", "......XX........"}},
        {qRgb(0, 128, 128), 5, {".......XX.......", "......X..X......", ".........X......",
                                ".......XX.......", "......X.........", "......XXXX......"}},
        {qRgb(255, 0, 128), 5, {".......X........", "......XX........", ".......X........",
                                ".......X........", ".......X........", ".......X........"}},
        {qRgb(192, 192, 192), 7, {".....X.XX.X....."}},
    };
    return tiers[tier];
}

// Writes the channels in decimal, so WindowColour reads "(0,64,64)". Alpha is dropped: two colours
// that differ just in alpha compare equal through this text, and a failed QCOMPARE prints
// something readable.
QString Hex(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// Focus and key events depend on the window being active, which the platform may bring about some
// time after show(). This waits for it and returns false if the wait times out, so callers wrap it
// in QVERIFY.
bool ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Accepts every modal message box that opens while it lives, noting what it
// said and whether the window behind it was still on screen.
class NoticeDismisser : public QObject {
public:
    // The window is not owned and is read whenever a notice is handled, so it has to outlive this
    // object.
    explicit NoticeDismisser(const QWidget* window) : window_(window)
    {
        // A modal box runs its own event loop inside the call that opened it. The timer keeps
        // firing in that loop, which is how the box gets answered while the test is still blocked
        // in click() or keyClick().
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box that is not on screen yet is left for a later tick, so a notice is recorded
            // once it can really be seen.
            if (!box || !box->isVisible())
                return;
            titles << box->windowTitle();
            texts << box->text();
            // Read before the click below, because answering the notice lets the window go on to
            // close.
            windowVisible << window_->isVisible();
            // The click goes through the default button, so a notice handled here must have one.
            box->defaultButton()->click();
        });
        timer_.start(10);
    }

    // One entry per notice, at the same index as in the two lists below; its size serves the tests
    // as the number of notices.
    QStringList titles;
    QStringList texts;
    QList<bool> windowVisible;

private:
    const QWidget* window_;
    QTimer timer_;
};

// A button's face colour on each row, taken left of anything drawn on it;
// Fusion's bevel shades by row only.
QRgb FaceAt(const QImage& button, int y)
{
    // Column 4 lies just inside the three-pixel border that glyphLeftOfCaption() leaves out, so
    // the sample is face and not frame. It holds only while no glyph or caption reaches that
    // column.
    return button.pixel(4, y);
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase() first and cleanupTestCase() last. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void ticketPictures_data();
    void ticketPictures();
    void ticketPairsDifferOnlyInBackground();
    void glyphs_data();
    void glyphs();
    void payoutAndLogoPictures();

    void window();
    void labels_data();
    void labels();
    void captionColumnEndsAtOneEdge();
    void newBoxTexts_data();
    void newBoxTexts();
    void pictures();
    void stackingOrder();
    void frontControlsCoverLabelAndLogo();
    void controls();
    void tabOrderAndOpeningFocus();
    void glyphLeftOfCaption_data();
    void glyphLeftOfCaption();
    void keys_data();
    void keys();
    void byeShowsNoticeThenCloses_data();
    void byeShowsNoticeThenCloses();

private:
    // The shared window. Tests may grab and query it, but moving its slider, its focus or its box
    // would upset others, such as controls(), which expects the slider at 1.
    std::unique_ptr<TStubwell> shown_;
};

void LayoutTest::initTestCase()
{
    // The style is set before the window is built because the pixel checks depend on it: FaceAt()
    // relies on Fusion shading a button by row.
    QApplication::setStyle(QStringLiteral("Fusion"));
    shown_ = std::make_unique<TStubwell>();
    // A failure here makes Qt Test skip the test functions, so they need not check shown_
    // themselves.
    QVERIFY(ShowActive(*shown_));
}

void LayoutTest::cleanupTestCase()
{
    // Destroys the window while the application object still exists, instead of leaving it to the
    // destructor of the test object.
    shown_.reset();
}

void LayoutTest::ticketPictures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QRgb>("background");
    // Even codes have a white background and odd ones black, and two neighbouring codes share a
    // tier: 6 and 7 both show tier 3.
    for (int code = 0; code < TicketPictureCount; ++code)
        QTest::addRow("code %d", code) << code << (code % 2 == 0 ? White : Black);
}

void LayoutTest::ticketPictures()
{
    QFETCH(int, code);
    QFETCH(QRgb, background);
    const TierRows& tier = Tier(code / 2);
    const TicketPictures bits = MakeBits();
    const QImage& picture = bits[code];
    QCOMPARE(picture.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y) {
        // Row within the figure. With firstRow 5, y = 7 gives r = 2, while y = 4 gives -1 and
        // falls back to a row of 16 dots, meaning background throughout.
        const int r = y - tier.firstRow;
        const QString row = r >= 0 && r < tier.rows.size() ? tier.rows[r] : QString(16, QLatin1Char('.'));
        for (int x = 0; x < 16; ++x) {
            const QRgb expected = row[x] == QLatin1Char('X') ? tier.colour : background;
            QVERIFY2(picture.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                    .arg(x).arg(y).arg(Hex(picture.pixel(x, y)), Hex(expected))));
        }
    }
}

// Compares the two pictures of a tier with each other and not with the Tier table, so it also
// holds for figures changed in both pictures alike.
void LayoutTest::ticketPairsDifferOnlyInBackground()
{
    const TicketPictures bits = MakeBits();
    for (int tier = 0; tier < 8; ++tier) {
        const QImage& unsold = bits[2 * tier];
        const QImage& sold = bits[2 * tier + 1];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb a = unsold.pixel(x, y), b = sold.pixel(x, y);
                // White turning black is the one change allowed; any other pixel must be equal. A
                // pixel left white in both would pass here, but ticketPictures() rejects it
                // because it expects black behind the odd codes.
                const bool background = a == White && b == Black;
                QVERIFY2(background || a == b,
                         qPrintable(QStringLiteral("tier %1 pixel %2,%3: %4 vs %5")
                                        .arg(tier).arg(x).arg(y).arg(Hex(a), Hex(b))));
            }
    }
}

void LayoutTest::glyphs_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QSize>("sheetSize");
    QTest::addColumn<int>("states");
    QTest::addColumn<QRgb>("key");
    // Columns are the sheet size, the number of button states side by side in it, and the colour
    // that stands for transparent.
    QTest::newRow("buy") << Glyph::Buy << QSize(32, 32) << 1 << qRgb(0, 255, 0);
    QTest::newRow("reset") << Glyph::Reset << QSize(32, 16) << 2 << qRgb(128, 0, 128);
    QTest::newRow("close") << Glyph::Close << QSize(36, 18) << 2 << qRgb(128, 128, 0);
}

void LayoutTest::glyphs()
{
    QFETCH(Glyph, glyph);
    QFETCH(QSize, sheetSize);
    QFETCH(int, states);
    QFETCH(QRgb, key);

    const QImage sheet = GlyphSheet(glyph);
    QCOMPARE(sheet.size(), sheetSize);
    // A state is a square as high as the sheet, so the 36 × 18 sheet holds two states of 18 × 18.
    const int side = sheetSize.height();
    QCOMPARE(sheetSize.width(), states * side);
    // The bottom left pixel of each state must have the key colour: for the 36 × 18 sheet these
    // are (0,17) and (18,17).
    for (int s = 0; s < states; ++s)
        QCOMPARE(Hex(sheet.pixel(s * side, side - 1)), Hex(key));

    // The picture shows the first state alone, so it is one square in size and is compared below
    // with the leftmost square of the sheet.
    const QImage picture = GlyphPicture(glyph).toImage();
    QCOMPARE(picture.size(), QSize(side, side));
    int transparent = 0, opaque = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb source = sheet.pixel(x, y);
            const QRgb shown = picture.pixel(x, y);
            // Putting the channels through qRgb again sets alpha to 255, so the source is matched
            // against the key by colour alone.
            if (qRgb(qRed(source), qGreen(source), qBlue(source)) == key) {
                QVERIFY2(qAlpha(shown) == 0, qPrintable(QStringLiteral("key pixel %1,%2 shows").arg(x).arg(y)));
                ++transparent;
            } else {
                QVERIFY2(qAlpha(shown) == 255 && qRgb(qRed(shown), qGreen(shown), qBlue(shown)) == source,
                         qPrintable(QStringLiteral("pixel %1,%2 is %3 alpha %4, not opaque %5")
                                        .arg(x).arg(y).arg(Hex(shown)).arg(qAlpha(shown)).arg(Hex(source))));
                ++opaque;
            }
        }
    QVERIFY(transparent > 0);
    // A first state filled entirely with the key colour would satisfy the loop above; this demands
    // that some of the glyph is visible.
    QVERIFY(opaque > 0);
}

void LayoutTest::payoutAndLogoPictures()
{
    const QImage payout = PayoutPicture();
    QCOMPARE(payout.size(), QSize(189, 320));
    bool posterDrawn = false;
    for (int y = 0; y < 320; ++y) {
        // Rows 0 to 39 and 269 to 319 must be pure white. The 229 rows between hold the poster.
        const bool band = y < 40 || y >= 269;
        for (int x = 0; x < 189; ++x) {
            if (band)
                QVERIFY2(payout.pixel(x, y) == White,
                         qPrintable(QStringLiteral("payout %1,%2 is %3").arg(x).arg(y).arg(Hex(payout.pixel(x, y)))));
            else
                posterDrawn = posterDrawn || payout.pixel(x, y) != White;
        }
    }
    // One pixel that is not white between the bands is enough: this shows that something is drawn
    // there, not what it is.
    QVERIFY(posterDrawn);

    const QImage logo = LogoPicture();
    QCOMPARE(logo.size(), QSize(323, 114));
    // The outermost ring of the logo has the window's colour, so the picture meets the window
    // around it without a visible edge.
    for (int y = 0; y < 114; ++y)
        for (int x = 0; x < 323; ++x)
            if (x == 0 || y == 0 || x == 322 || y == 113)
                QVERIFY2(logo.pixel(x, y) == WindowColour,
                         qPrintable(QStringLiteral("logo %1,%2 is %3").arg(x).arg(y).arg(Hex(logo.pixel(x, y)))));
}

void LayoutTest::window()
{
    TStubwell window;
    QCOMPARE(window.objectName(), QStringLiteral("Stubwell"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Stubwell Prize.  A pull-tab demonstration by Quarnby."));
    QVERIFY(ShowActive(window));
    QCOMPARE(window.pos(), QPoint(192, 107));
    // Lower bounds, so a larger window passes too. The last point sampled below, (786,569), is the
    // far corner of a 787 × 570 area and needs at least this size to exist.
    QVERIFY(window.width() >= 787);
    QVERIFY(window.height() >= 570);

    // Points that neither a control, a picture, the board nor a graph covers.
    const QImage grab = window.grab().toImage();
    for (const QPoint p : {QPoint(470, 330), QPoint(2, 460), QPoint(520, 560), QPoint(786, 569)})
        QCOMPARE(Hex(grab.pixel(p)), Hex(WindowColour));
}

void LayoutTest::labels_data()
{
    QTest::addColumn<int>("row");
    // Passes the index instead of the row's values, so labels() reads the table directly while a
    // failure is still reported under the label's name.
    for (int i = 0; i < int(std::size(Labels)); ++i)
        QTest::newRow(Labels[i].name) << i;
}

void LayoutTest::labels()
{
    QFETCH(int, row);
    const LabelRow& spec = Labels[row];
    auto* label = shown_->findChild<QLabel*>(QString::fromLatin1(spec.name));
    QVERIFY(label);
    // Label2 is the exception among the labels: it has a fixed width and centred text, where the
    // others are as wide as their text.
    const bool outcome = QByteArray(spec.name) == "Label2";

    QCOMPARE(label->text(), QString::fromLatin1(spec.text));
    QCOMPARE(label->pos(), QPoint(spec.left, spec.top));
    QCOMPARE(label->height(), spec.height);

    // QFontInfo describes the font that was really matched, not the one asked for, so this fails
    // on a machine where the family is missing and another is substituted.
    const QFontInfo info(label->font());
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(info.pixelSize(), spec.pixelSize);
    QCOMPARE(info.weight(), int(QFont::Normal));
    QVERIFY(!info.italic());

    QVERIFY(label->autoFillBackground());
    QCOMPARE(Hex(label->palette().color(label->backgroundRole()).rgb()), Hex(WindowColour));
    QCOMPARE(Hex(label->palette().color(label->foregroundRole()).rgb()), Hex(spec.colour));
    // The text is drawn in that colour: its stems reach the full colour.
    const QImage grab = label->grab().toImage();
    // The search stops at the first match. The alpha byte is forced to 0xff because the table's
    // colours have full alpha and a grabbed pixel may not.
    bool colourDrawn = false;
    for (int y = 0; y < grab.height() && !colourDrawn; ++y)
        for (int x = 0; x < grab.width() && !colourDrawn; ++x)
            colourDrawn = QRgb(grab.pixel(x, y) | 0xff000000) == spec.colour;
    QVERIFY(colourDrawn);

    if (outcome) {
        QCOMPARE(label->width(), 268);
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    // The mask takes out the horizontal part, so the vertical alignment of these labels is left
    // open.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // The width must equal the text's advance exactly. Against the nominal width the slack is
    // three percent in whole pixels plus one: 222 allows 7 pixels and 37 allows 2.
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    // The metric twin of Arial measures with kerning and without hinting, so a
    // caption may come out a few pixels off the width it was laid out for.
    if (spec.nominalWidth > 0)
        QVERIFY2(qAbs(label->width() - spec.nominalWidth) <= spec.nominalWidth * 3 / 100 + 1,
                 qPrintable(QStringLiteral("%1 px wide, laid out for %2").arg(label->width()).arg(spec.nominalWidth)));
}

// The captions beside the statistics are laid out to end at one edge, short
// of the displays' column; the replacement font keeps their left edges and
// moves the right ones by a few pixels at most.
void LayoutTest::captionColumnEndsAtOneEdge()
{
    // Collects every caption outside the range, so that one failure message shows the whole
    // column.
    QStringList ragged;
    for (const char* name : {"Label4", "Label5", "Label6", "Label3", "Label7", "Label8", "Label9", "Label10",
                             "Label11", "Label12"}) {
        auto* label = shown_->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY(label);
        const int rightEdge = label->x() + label->width();
        // Left plus nominal width is 641 for these ten captions, for example 544 + 97 for Label4
        // and 604 + 37 for Label8. The range 640 to 646 leaves room for the replacement font.
        if (rightEdge < 640 || rightEdge > 646)
            ragged << QStringLiteral("%1 ends at %2").arg(QString::fromLatin1(name)).arg(rightEdge);
        // The displays start at x = 652, so a caption reaching that far would run into its value.
        // This fails at once, before the collected list is reported.
        QVERIFY2(rightEdge < 652, name);
    }
    QVERIFY2(ragged.isEmpty(), qPrintable(ragged.join(QStringLiteral(", "))));
}

void LayoutTest::newBoxTexts_data()
{
    QTest::addColumn<QString>("phase");
    QTest::newRow("constructed") << QStringLiteral("constructed");
    QTest::newRow("shown") << QStringLiteral("shown");
    QTest::newRow("after a purchase and a reset") << QStringLiteral("reset");
}

void LayoutTest::newBoxTexts()
{
    QFETCH(QString, phase);
    TStubwell window;
    // The reset phase shows the window as well; just the constructed phase reads the texts of a
    // window that was not shown.
    if (phase != QLatin1String("constructed"))
        QVERIFY(ShowActive(window));
    if (phase == QLatin1String("reset")) {
        auto* buy = window.findChild<QPushButton*>(QStringLiteral("B_Buy"));
        auto* reset = window.findChild<QPushButton*>(QStringLiteral("B_Reset"));
        QVERIFY(buy && reset);
        buy->click();
        // Shows that the purchase really changed the text, from "000" to "1". Without this the
        // reset could do nothing and the texts below would still match.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("L_Sold"))->text(), QStringLiteral("1"));
        reset->click();
    }

    // The statistics column from the top, then every percentage beside it.
    const QStringList column{"L_Box", "L_Sold", "L_Remaining", "L_Income", "L_Prizes",
                             "L_Profit", "L_Win_Box", "L_Winners", "L_Win_Remaining", "L_Odds"};
    QStringList texts;
    for (const QString& name : column) {
        auto* label = window.findChild<QLabel*>(name);
        QVERIFY2(label, qPrintable(name));
        texts << label->text();
        // Checked again here because a display has to follow its text in width after the text has
        // changed, as it has in the reset phase.
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    // The ten texts are compared as one string, so a failure prints the whole column at once.
    QCOMPARE(texts.join(QLatin1Char(' ')), QStringLiteral("400 000 400 00000 00000 00000 86 00 86 Good"));

    for (const char* name : {"L_Sold_Percent", "L_Remaining_Percent", "L_Prizes_Percent", "L_Profit_Percent",
                             "L_Winners_Percent", "L_WinRem_Percent", "L_Odds_Percent"}) {
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        // The percentages hold this text in all three phases, so a reset has to put it back after
        // a purchase.
        QCOMPARE(label->text(), QStringLiteral("Hello"));
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    auto* outcome = window.findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(outcome);
    QCOMPARE(outcome->text(), QStringLiteral("Ok, let's go!!"));
    QCOMPARE(outcome->size(), QSize(268, 18));
}

void LayoutTest::pictures()
{
    // One grab serves both pictures. Widget coordinates index it directly, which holds at a device
    // pixel ratio of 1.
    const QImage grab = shown_->grab().toImage();
    struct {
        const char* name;
        QRect rect;
        QImage picture;
    } const images[] = {
        {"Image1", QRect(320, 0, 189, 320), PayoutPicture()},
        {"Image2", QRect(464, 437, 323, 114), LogoPicture()},
    };
    auto* close = shown_->findChild<QWidget*>(QStringLiteral("B_Close"));
    QVERIFY(close);
    for (const auto& image : images) {
        auto* label = shown_->findChild<QLabel*>(QString::fromLatin1(image.name));
        QVERIFY2(label, image.name);
        QCOMPARE(label->geometry(), image.rect);
        // On screen wherever no control lies over it.
        for (int y = 0; y < image.rect.height(); ++y)
            for (int x = 0; x < image.rect.width(); ++x) {
                const QPoint at = image.rect.topLeft() + QPoint(x, y);
                // The Bye! button covers part of the logo: its rows start at 544 and the logo's
                // end at 550. Those pixels belong to the button and are checked in
                // frontControlsCoverLabelAndLogo().
                if (close->geometry().contains(at))
                    continue;
                QVERIFY2(grab.pixel(at) == image.picture.pixel(x, y),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(QString::fromLatin1(image.name)).arg(x).arg(y)));
            }
    }
}

void LayoutTest::stackingOrder()
{
    QStringList expected;
    for (const LabelRow& row : Labels)
        expected << QString::fromLatin1(row.name);
    expected << QStringLiteral("Image1") << QStringLiteral("Image2");
    const QStringList controls{"TrackBar1", "B_Buy", "B_Reset", "B_Close"};

    // children() runs from the back of the stack to the front.
    QStringList stacked, controlsSeen;
    for (QObject* child : shown_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Children that are not widgets, and dialogs that are windows of their own, have no place
        // in this stack.
        if (!widget || widget->isWindow())
            continue;
        // Once a control has been met, any other widget behind it in the list would lie in front
        // of that control, so it fails. The order of the controls among themselves is left open.
        if (controls.contains(widget->objectName()))
            controlsSeen << widget->objectName();
        else if (controlsSeen.isEmpty())
            stacked << widget->objectName();
        else
            QFAIL(qPrintable(widget->objectName() + QStringLiteral(" lies over a control")));
    }
    QCOMPARE(stacked, expected);
    QCOMPARE(controlsSeen.size(), controls.size());
}

// Where a control overlaps a label or picture, the control is what shows.
void LayoutTest::frontControlsCoverLabelAndLogo()
{
    const QImage window = shown_->grab().toImage();

    auto* track = shown_->findChild<QWidget*>(QStringLiteral("TrackBar1"));
    auto* label1 = shown_->findChild<QWidget*>(QStringLiteral("Label1"));
    QVERIFY(track && label1);
    // QRect::bottom() is top + height - 1, so Label1 ends on row 9 + 16 - 1 = 24, the slider's
    // first row. The two share exactly that row, and the loop below compares it with row 0 of the
    // slider.
    QCOMPARE(label1->geometry().bottom(), track->geometry().top());
    const QImage trackFace = track->grab().toImage();
    for (int x = label1->x(); x <= label1->geometry().right(); ++x)
        QVERIFY2(window.pixel(x, 24) == trackFace.pixel(x - track->x(), 0),
                 qPrintable(QStringLiteral("x = %1: %2").arg(x).arg(Hex(window.pixel(x, 24)))));

    auto* close = shown_->findChild<QWidget*>(QStringLiteral("B_Close"));
    auto* logo = shown_->findChild<QWidget*>(QStringLiteral("Image2"));
    QVERIFY(close && logo);
    // The button starts at row 544 and the logo ends at row 550, so the overlap is seven rows
    // high.
    const QRect overlap = close->geometry() & logo->geometry();
    QVERIFY(!overlap.isEmpty());
    const QImage button = close->grab().toImage();
    // Inside the bevel's rounded corners, where the button is opaque.
    for (int y = overlap.top(); y <= overlap.bottom(); ++y)
        for (int x = overlap.left() + 3; x <= overlap.right() - 3; ++x) {
            const QPoint inButton = QPoint(x, y) - close->pos();
            // Skips the top three rows of the button, leaving rows 547 to 550. The bottom corners
            // need no such margin because they lie below the logo.
            if (inButton.y() < 3)
                continue;
            QVERIFY2(window.pixel(x, y) == button.pixel(inButton),
                     qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(Hex(window.pixel(x, y)))));
        }
}

void LayoutTest::controls()
{
    auto* slider = shown_->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    QVERIFY(slider);
    QCOMPARE(slider->geometry(), QRect(525, 24, 254, 45));
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 100);
    // Depends on no other test having moved the slider of the shared window.
    QCOMPARE(slider->value(), 1);
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->pageStep(), 2);
    QCOMPARE(slider->tickInterval(), 1);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBothSides);

    const struct {
        const char* name;
        QRect geometry;
        const char* caption;
    } buttons[] = {
        {"B_Buy", QRect(527, 72, 129, 49), "Buy a ticket"},
        {"B_Reset", QRect(656, 72, 129, 49), "&Reset"},
        {"B_Close", QRect(704, 544, 75, 25), "&Bye!"},
    };
    for (const auto& b : buttons) {
        // Searching for the class as well as the name makes this fail if the button is of a
        // plainer type. The captions compared below include the ampersand that marks the mnemonic.
        auto* button = shown_->findChild<GlyphButton*>(QString::fromLatin1(b.name));
        QVERIFY2(button, b.name);
        QCOMPARE(button->geometry(), b.geometry);
        QCOMPARE(button->text(), QString::fromLatin1(b.caption));
    }
}

void LayoutTest::tabOrderAndOpeningFocus()
{
    TStubwell window;
    QVERIFY(ShowActive(window));
    QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>(QStringLiteral("TrackBar1")));
    QStringList visited;
    // There are four controls, so the fourth Tab must come back to the slider. The key goes to
    // whichever widget has the focus at that moment, which makes every step start where the last
    // one ended.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited.join(QLatin1Char(' ')), QStringLiteral("B_Buy B_Reset B_Close TrackBar1"));
}

void LayoutTest::glyphLeftOfCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QRgb>("key");
    QTest::newRow("B_Buy") << QStringLiteral("B_Buy") << Glyph::Buy << qRgb(0, 255, 0);
    QTest::newRow("B_Reset") << QStringLiteral("B_Reset") << Glyph::Reset << qRgb(128, 0, 128);
    QTest::newRow("B_Close") << QStringLiteral("B_Close") << Glyph::Close << qRgb(128, 128, 0);
}

void LayoutTest::glyphLeftOfCaption()
{
    QFETCH(QString, name);
    QFETCH(Glyph, glyph);
    QFETCH(QRgb, key);
    auto* button = shown_->findChild<GlyphButton*>(name);
    QVERIFY(button);
    // A focus frame would add pixels that the checks below take for stray marks. The shared window
    // opens with the focus on its slider, and it has to stay off these buttons.
    QVERIFY(!button->hasFocus());
    const QImage face = button->grab().toImage();
    const QImage picture = GlyphPicture(glyph).toImage();

    // The key colour must not appear anywhere on the button, the caption and bevel included; if it
    // did, the transparent pixels would be showing.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            QVERIFY2(QRgb(face.pixel(x, y) | 0xff000000) != key,
                     qPrintable(QStringLiteral("key colour at %1,%2").arg(x).arg(y)));

    // The glyph is drawn whole where the button says, with the face showing
    // through its key pixels.
    const QRect glyphRect(button->GlyphOrigin(), picture.size());
    // The glyph has to stay clear of a three-pixel border. On the 75 × 25 button that leaves 69 ×
    // 19, just enough for the 18 × 18 glyph.
    QVERIFY(QRect(QPoint(3, 3), face.size() - QSize(6, 6)).contains(glyphRect));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const QPoint at = glyphRect.topLeft() + QPoint(x, y);
            // Through a transparent pixel the face colour of that row has to show; any other pixel
            // must appear in its own colour with full alpha.
            const QRgb expected = qAlpha(p) == 0 ? FaceAt(face, at.y()) : QRgb(p | 0xff000000);
            QVERIFY2(face.pixel(at) == expected, qPrintable(QStringLiteral("glyph pixel %1,%2 shows %3, not %4")
                                                                .arg(x).arg(y).arg(Hex(face.pixel(at)), Hex(expected))));
        }

    // Nothing else is drawn left of the glyph; the caption lies right of it.
    int captionLeft = face.width(), captionRight = -1;
    for (int y = 3; y < face.height() - 3; ++y)
        for (int x = 3; x < face.width() - 3; ++x) {
            // Whatever is outside the glyph and differs from the face colour of its row counts as
            // part of the caption.
            if (glyphRect.contains(x, y) || face.pixel(x, y) == FaceAt(face, y))
                continue;
            QVERIFY2(x > glyphRect.right(), qPrintable(QStringLiteral("mark at %1,%2").arg(x).arg(y)));
            captionLeft = qMin(captionLeft, x);
            captionRight = qMax(captionRight, x);
        }
    QVERIFY2(captionRight >= captionLeft, "no caption drawn");
    // QRect::right() is the glyph's last column, so this demands at least one empty column between
    // glyph and caption.
    QVERIFY(captionLeft > glyphRect.right() + 1);
}

void LayoutTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed");

    const QStringList focuses{"TrackBar1", "B_Buy", "B_Reset", "B_Close"};
    const struct {
        const char* label;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"R", Qt::Key_R, Qt::NoModifier},     {"Alt+R", Qt::Key_R, Qt::AltModifier},
        {"B", Qt::Key_B, Qt::NoModifier},     {"Alt+B", Qt::Key_B, Qt::AltModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier}, {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
    };
    for (const QString& focus : focuses)
        for (const auto& k : keys) {
            // R and B work with or without Alt, whichever control has the focus. Return and Enter
            // press the focused button and do nothing on the slider. Escape does nothing anywhere,
            // which leaves this string empty. Four controls and seven keys give 28 rows.
            QString pressed;
            if (k.key == Qt::Key_R)
                pressed = QStringLiteral("B_Reset");
            else if (k.key == Qt::Key_B)
                pressed = QStringLiteral("B_Close");
            else if (k.key != Qt::Key_Escape && focus != QLatin1String("TrackBar1"))
                pressed = focus;
            QTest::addRow("%s on %s", k.label, qPrintable(focus)) << focus << k.key << int(k.modifiers) << pressed;
        }
}

void LayoutTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);

    TStubwell window;
    QVERIFY(ShowActive(window));
    auto* target = window.findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    QVERIFY(target->hasFocus());

    const QStringList names{"B_Buy", "B_Reset", "B_Close"};
    QList<QAbstractButton*> buttons;
    // Held by pointer because a QSignalSpy can be neither copied nor moved into a vector. Entry i
    // watches the button names[i].
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QString& name : names) {
        buttons << window.findChild<QAbstractButton*>(name);
        QVERIFY(buttons.last());
        spies.push_back(std::make_unique<QSignalSpy>(buttons.last(), &QAbstractButton::clicked));
    }
    // Created before the key is sent, since B opens a modal notice that would otherwise wait for
    // an answer.
    NoticeDismisser dismisser(&window);

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (pressed.isEmpty()) {
        // A press through the mnemonic would show as a held button at once.
        for (QAbstractButton* b : buttons)
            QVERIFY2(!b->isDown(), qPrintable(b->objectName()));
    } else {
        // The click may come some time after keyClick() has returned, so this polls for it instead
        // of looking once.
        QTRY_COMPARE(spies[names.indexOf(pressed)]->count(), 1);
    }
    // The expected button must have been clicked exactly once and the others not at all, so a key
    // that triggers two buttons fails too.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(spies[i]->count(), names[i] == pressed ? 1 : 0);
    // Only Bye! raises a notice.
    QCOMPARE(dismisser.titles.size(), pressed == QLatin1String("B_Close") ? 1 : 0);
}

void LayoutTest::byeShowsNoticeThenCloses_data()
{
    QTest::addColumn<bool>("viaMnemonic");
    QTest::newRow("click") << false;
    QTest::newRow("Alt+B") << true;
}

void LayoutTest::byeShowsNoticeThenCloses()
{
    QFETCH(bool, viaMnemonic);
    TStubwell window;
    QVERIFY(ShowActive(window));
    auto* close = window.findChild<QPushButton*>(QStringLiteral("B_Close"));
    QVERIFY(close);
    NoticeDismisser dismisser(&window);
    // The mnemonic is sent to the focused widget, which exists because ShowActive() has waited for
    // the window to become active.
    if (viaMnemonic)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    else
        close->click();
    // Polled because the notice may open after the key call has returned. The list entries read
    // below exist only once this has passed.
    QTRY_COMPARE(dismisser.titles.size(), 1);
    QCOMPARE(dismisser.titles.first(), QStringLiteral("Information"));
    QCOMPARE(dismisser.texts.first(), TStubwell::FarewellText());
    // Checks the order of events: the window was still on screen while the notice was open, and it
    // disappears after the notice has been answered.
    QVERIFY(dismisser.windowVisible.first());
    QTRY_VERIFY(!window.isVisible());
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
