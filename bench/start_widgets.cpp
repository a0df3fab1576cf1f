// The floor of the program's start: the window it shows, made the plainest
// way Qt allows and with none of the program's code. The same labels from the
// same table (front/layout.h) with the texts of a new box, the same two
// pictures, three push buttons with their glyphs, a slider with 100 ticks,
// and the board and the two graphs painted with their axis texts; the same
// fonts, colours, style and accessible names. What the program takes beyond
// this window is its own.

#include "core/displays.h"
#include "front/graphs.h"
#include "front/layout.h"
#include "front/playertexts.h"
#include "front/texts.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QShortcut>
#include <QSlider>
#include <QWidget>
#include <QtEndian>

#include <string_view>
#include <tuple>
#include <utility>

namespace {

// Decodes exactly size() bytes as UTF-8 into a string of its own, so the view needs no terminating
// zero and may go away afterwards.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QRect ToQRect(const Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

// Sized in pixels, not points, so the text measures the same whatever resolution the screen
// reports.
QFont Face(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// A picture compiled in as the program has it: width, height and format as
// little-endian words, then the rows.
QImage Picture(const char* path)
{
    // The resource must exist and be stored uncompressed: data() hands out the stored bytes as
    // they are, and they are read directly.
    const QResource resource(QString::fromLatin1(path));
    const uchar* data = resource.data();
    // Words 0, 1 and 2 fill bytes 0 to 11, so the rows begin at byte 12.
    const auto word = [data](int i) { return qFromLittleEndian<quint32>(data + 4 * i); };
    const int width = int(word(0));
    // This wraps the resource's bytes without copying them. The row length of width * 4 holds only
    // for formats of 32 bits a pixel, and the third word must be the number of a QImage::Format.
    const QImage image(data + 12, width, int(word(1)), qsizetype(width) * 4, QImage::Format(word(2)));
    // QImage needs such rows on a 4-byte boundary. If data + 12 falls elsewhere, copy() moves the
    // pixels into an aligned buffer of their own.
    return reinterpret_cast<quintptr>(data + 12) % alignof(quint32) == 0 ? image : image.copy();
}

// A graph with the axis texts and lines the program paints, where it paints
// them.
QImage Graph(GraphKind kind)
{
    const GraphLayout layout = LayoutOf(kind);
    // Both kinds take the winners graph's size, and paintEvent draws them unscaled. A new image's
    // pixels are undefined until the fill below.
    QImage graph(WinnersGraphArea.width, WinnersGraphArea.height, QImage::Format_RGB32);
    graph.fill(QColor(100, 200, 100));
    QPainter painter(&graph);
    QFont font = Face(GraphFontPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // drawText places the baseline, while t.y is the top of the text: with y 10 and an ascent of
    // 12, the baseline goes to 22.
    for (const AxisText& t : layout.texts)
        painter.drawText(t.x, t.y + metrics.ascent(), Text(t.text));
    painter.setPen(QColor(0, 128, 0));
    painter.drawLine(0, layout.referenceY, 404, layout.referenceY);
    painter.setPen(QColor(0, 0, 255));
    painter.drawLine(0, 80, 401, 80);
    painter.drawLine(401, 80, 401, 1);
    return graph;
}

// The child widgets paint themselves; the board and graphs are finished images before the window
// is shown, so paintEvent only copies them.
class Window : public QWidget {
public:
    Window()
    {
        setWindowTitle(Text(WindowCaption));
        QPalette look = palette();
        look.setColor(QPalette::Window, QColor::fromRgb(WindowColour));
        setPalette(look);
        setFont(Face(WindowFontPixels));
        resize(ClientWidth, ClientHeight);
        board_.fill(Qt::white);

        for (const LabelSpec& spec : Labels) {
            QString text = Text(spec.caption);
            // A label with no entry among the initial displays keeps its caption from the table.
            for (const DisplayText& shown : InitialDisplays())
                if (DisplaySlotName(shown.slot) == spec.name)
                    text = Text(shown.text);
            auto* label = new QLabel(text, this);
            label->setObjectName(Text(spec.name));
            label->setFont(Face(spec.pixelSize));
            QPalette colour = palette();
            colour.setColor(QPalette::WindowText, QColor::fromRgb(spec.colour));
            label->setPalette(colour);
            label->setAutoFillBackground(true);
            const bool outcome = spec.name == DisplaySlotName(DisplaySlot::Label2);
            // Measured with the label's own font, so setFont must come first. The outcome label
            // alone has a fixed width, within which its text is centred.
            label->setGeometry(spec.left, spec.top,
                               outcome ? OutcomeWidth : label->fontMetrics().horizontalAdvance(text), spec.height);
            if (outcome) {
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                label->setAccessibleDescription(Text(OutcomeDescription));
            }
        }

        for (const auto& [spec, path] : {std::pair(PayoutImage, ":/assets/payout.raw"), std::pair(LogoImage, ":/assets/logo.raw")}) {
            auto* image = new QLabel(this);
            image->setObjectName(Text(spec.name));
            image->setPixmap(QPixmap::fromImage(Picture(path)));
            // Only the corner comes from the area; the size is the picture's, so it is neither
            // scaled nor cut.
            image->setGeometry(QRect(ToQRect(spec.area).topLeft(), image->pixmap().size()));
            image->setAccessibleName(Text(spec.accessibleName));
        }
        // Found by the object name set in the loop above, so this has to follow it.
        findChild<QLabel*>(Text(PayoutImage.name))
            ->setAccessibleDescription(QString::fromStdString(PayoutDescription() + ' ' + std::string(Tr(PosterPlayerHint))));

        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(Text(TrackBarControl.name));
        slider->setGeometry(ToQRect(TrackBarControl.area));
        slider->setRange(TrackBarMinimum, TrackBarMaximum);
        slider->setPageStep(TrackBarPageStep);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(1);
        slider->setBackgroundRole(QPalette::Button);
        slider->setAutoFillBackground(true);
        slider->setAccessibleName(Text(TrackBarControl.accessibleName));
        slider->setAccessibleDescription(Text(TrackBarControl.description));

        // Each setTabOrder call links one pair, so the chain grows in list order: slider, buy,
        // reset, close.
        QWidget* previous = slider;
        for (const auto& [spec, path, states] : {std::tuple(BuyControl, ":/assets/buy.raw", 1),
                                                 std::tuple(ResetControl, ":/assets/reset.raw", 2),
                                                 std::tuple(CloseControl, ":/assets/close.raw", 2)}) {
            // The states lie side by side: a sheet 40 pixels wide with 2 states gives a glyph 20
            // wide.
            const QImage sheet = Picture(path);
            // The glyph's first state, its lower-left pixel's colour showing
            // the button through.
            const QImage glyph = sheet.copy(0, 0, sheet.width() / states, sheet.height());
            QPixmap pixmap = QPixmap::fromImage(glyph);
            // The colour is matched exactly and all over the glyph, not just around its edge.
            pixmap.setMask(QBitmap::fromImage(glyph.createMaskFromColor(glyph.pixel(0, glyph.height() - 1))));
            auto* button = new QPushButton(QIcon(pixmap), Text(spec.caption), this);
            button->setObjectName(Text(spec.name));
            // Without this the style's default icon size would shrink a larger glyph.
            button->setIconSize(glyph.size());
            button->setGeometry(ToQRect(spec.area));
            button->setAccessibleDescription(Text(spec.description));
            setTabOrder(previous, button);
            previous = button;
        }
        // Nothing is connected to either shortcut, so the keys trigger no action here.
        new QShortcut(QKeySequence(Qt::Key_R), this);
        new QShortcut(QKeySequence(Qt::Key_B), this);
        slider->setFocus();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The background goes first, since it covers the whole window and would hide the images.
        painter.fillRect(rect(), palette().window());
        painter.drawImage(BoardArea.left, BoardArea.top, board_);
        painter.drawImage(WinnersGraphArea.left, WinnersGraphArea.top, winners_);
        painter.drawImage(ProfitGraphArea.left, ProfitGraphArea.top, profit_);
    }

private:
    QImage board_{BoardArea.width, BoardArea.height, QImage::Format_RGB32};
    // Both graphs are painted before the constructor's body runs, so they take nothing from the
    // window's font or palette, but the QApplication must already exist for their fonts.
    QImage winners_ = Graph(GraphKind::Winners);
    QImage profit_ = Graph(GraphKind::Profit);
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before the window is built, so that its widgets start out in this style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    Window window;
    window.move(OpeningLeft, OpeningTop);
    window.show();
    // When the preloaded hook calls quit(), exec returns 0, the exit status StartOnce requires.
    return app.exec();
}
