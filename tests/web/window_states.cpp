// Plays the browser tests' seeded states in the desktop window and writes
// what the window shows, for the page to be compared with:
//
//   window_states STATES.json OUTDIR
//
// OUTDIR/window.json holds every label (place, text, colour, size) at a new
// box and, for each state, the label texts, the notices in the order they
// came, the last announcement, the track bar and the Buy caption. For each
// state NAME, NAME-board.png, NAME-winners.png and NAME-profit.png are the
// logical pictures (one pixel per layout pixel), and the same names with
// -device are the window's own pixels of those areas at the scale it runs
// at (QT_SCALE_FACTOR). new-box-window.png is the whole client area of a new
// box, for where its texts and controls sit.
#include "core/random.h"
#include "front/layout.h"
#include "front/texts.h"
#include "ui/boardpainting.h"
#include "ui/mainform.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

QLabel* LabelNamed(const TStubwell& window, std::string_view name)
{
    return window.findChild<QLabel*>(FromView(name));
}

QJsonObject LabelTexts(const TStubwell& window)
{
    QJsonObject texts;
    for (const LabelSpec& spec : Labels)
        texts[FromView(spec.name)] = LabelNamed(window, spec.name)->text();
    return texts;
}

// Every label as the window lays it out.
QJsonArray LabelLayout(const TStubwell& window)
{
    QJsonArray labels;
    for (const LabelSpec& spec : Labels) {
        const QLabel* label = LabelNamed(window, spec.name);
        labels.append(QJsonObject{
            {"name", FromView(spec.name)},
            {"left", label->x()},
            {"top", label->y()},
            {"width", label->width()},
            {"height", label->height()},
            {"text", label->text()},
            {"colour", Hex(label->palette().color(QPalette::WindowText).rgb())},
            {"background", Hex(label->palette().color(QPalette::Window).rgb())},
            {"pixelSize", label->font().pixelSize()},
            {"centred", bool(label->alignment() & Qt::AlignHCenter)},
        });
    }
    return labels;
}

// The pictures, controls and painted areas as the window places them.
QJsonObject WidgetPlaces(const TStubwell& window)
{
    QJsonObject places;
    auto place = [&](const QString& name, QRect r) {
        places[name] = QJsonObject{{"left", r.x()}, {"top", r.y()}, {"width", r.width()}, {"height", r.height()}};
    };
    for (const auto& spec : {PayoutImage, LogoImage})
        place(FromView(spec.name), window.findChild<QWidget*>(FromView(spec.name))->geometry());
    for (const auto& spec : {TrackBarControl, BuyControl, ResetControl, CloseControl})
        place(FromView(spec.name), window.findChild<QWidget*>(FromView(spec.name))->geometry());
    place(QStringLiteral("board"), BoardRect);
    place(QStringLiteral("WinnersGraph"), WinnersGraphRect);
    place(QStringLiteral("ProfitGraph"), ProfitGraphRect);
    return places;
}

// What screen readers get besides the labels' texts.
QJsonObject Accessible(const TStubwell& window)
{
    QJsonObject captions;
    for (int i = 0; i < DisplaySlotCount; ++i)
        if (!DisplayCaptions[i].empty())
            captions[FromView(DisplaySlotName(DisplaySlot(i)))] = FromView(DisplayCaptions[i]);
    using Area = TStubwell::PaintedArea;
    return {
        {"captions", captions},
        {"outcomeDescription", FromView(OutcomeDescription)},
        {"areaNames", QJsonObject{{"board", FromView(BoardName)}, {"WinnersGraph", FromView(WinnersGraphName)},
                                  {"ProfitGraph", FromView(ProfitGraphName)}}},
        {"areaDescriptions", QJsonObject{{"board", window.Description(Area::Board)},
                                         {"WinnersGraph", window.Description(Area::WinnersGraph)},
                                         {"ProfitGraph", window.Description(Area::ProfitGraph)}}},
    };
}

// The board as the window's ticket pictures make it, cell by cell.
QImage LogicalBoard(const TicketBox& box)
{
    static const TicketPictures bits = MakeBits();
    QImage board(BoardRect.size(), QImage::Format_RGB32);
    QPainter painter(&board);
    for (int p = 0; p < BoxSize; ++p)
        painter.drawImage(BoardCellOrigin(p), bits[box.TicketCodes[p]]);
    return board;
}

bool Save(const QImage& image, const QString& path)
{
    if (image.convertToFormat(QImage::Format_RGB32).save(path, "PNG"))
        return true;
    std::fprintf(stderr, "window_states: cannot write %s\n", qPrintable(path));
    return false;
}

// Answers every notice the window opens with OK, noting its text.
class NoticeAnswerer : public QObject {
public:
    explicit NoticeAnswerer(QStringList& seen) : seen_(seen)
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen_ << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(0);
    }

private:
    QStringList& seen_;
    QTimer timer_;
};

// Plays one state in a new window and writes what it shows; false on failure.
bool PlayState(const QJsonObject& state, const QDir& out, QJsonObject& result)
{
    TStubwell window;
    window.show();
    const QJsonArray seed = state["seed"].toArray();
    SeedRandomWith((std::uint64_t(seed[0].toInteger()) << 32) | std::uint64_t(seed[1].toInteger()));

    auto* bar = window.findChild<QSlider*>(FromView(TrackBarControl.name));
    auto* buy = window.findChild<QPushButton*>(FromView(BuyControl.name));
    QStringList notices;
    NoticeAnswerer answerer(notices);
    QJsonValue announcement;
    for (const QJsonValue run : state["runs"].toArray()) {
        bar->setValue(run[0].toInt());
        for (int press = 0; press < run[1].toInt(); ++press) {
            const int before = window.Box().TicketsRemaining;
            buy->click();
            const std::string outcome = LabelNamed(window, "Label2")->text().toStdString();
            announcement = QString::fromStdString(RunAnnouncement(outcome, before - window.Box().TicketsRemaining,
                                                                  window.Box()));
        }
    }
    QApplication::processEvents();

    const QString name = state["name"].toString();
    result = {
        {"name", name},
        {"texts", LabelTexts(window)},
        {"notices", QJsonArray::fromStringList(notices)},
        {"announcement", announcement},
        {"trackBar", bar->value()},
        {"buyCaption", buy->text()},
        {"ticketsLeft", window.Box().TicketsRemaining},
        {"accessible", Accessible(window)},
    };

    const std::pair<const char*, QRect> areas[] = {
        {"board", BoardRect}, {"winners", WinnersGraphRect}, {"profit", ProfitGraphRect}};
    const QImage logical[] = {LogicalBoard(window.Box()), window.WinnersGraph()->picture,
                              window.ProfitGraph()->picture};
    for (int i = 0; i < 3; ++i) {
        const QString base = out.filePath(name + '-' + areas[i].first);
        if (!Save(logical[i], base + ".png") || !Save(window.grab(areas[i].second).toImage(), base + "-device.png"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_states STATES.json OUTDIR\n");
        return 2;
    }
    // The page writes decimal points; so does the window in this locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QFile statesFile(QString::fromLocal8Bit(argv[1]));
    if (!statesFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "window_states: cannot read %s\n", argv[1]);
        return 1;
    }
    const QJsonArray states = QJsonDocument::fromJson(statesFile.readAll()).array();
    QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    QJsonObject window;
    {
        TStubwell fresh;
        window["caption"] = fresh.windowTitle();
        window["clientWidth"] = fresh.width();
        window["clientHeight"] = fresh.height();
        window["background"] = Hex(fresh.palette().color(QPalette::Window).rgb());
        window["labels"] = LabelLayout(fresh);
        window["places"] = WidgetPlaces(fresh);
        window["accessible"] = Accessible(fresh);
        window["buyCaption"] = fresh.findChild<QPushButton*>(FromView(BuyControl.name))->text();
        window["newBoxAnnouncement"] = QString::fromStdString(NewBoxAnnouncement());
        window["farewell"] = TStubwell::FarewellText();
        window["devicePixelRatio"] = fresh.devicePixelRatio();
        if (!Save(fresh.grab().toImage(), out.filePath(QStringLiteral("new-box-window.png"))))
            return 1;
    }
    QJsonArray results;
    for (const QJsonValue state : states) {
        QJsonObject result;
        if (!PlayState(state.toObject(), out, result))
            return 1;
        results.append(result);
    }
    window["states"] = results;

    QFile json(out.filePath(QStringLiteral("window.json")));
    if (!json.open(QIODevice::WriteOnly) || json.write(QJsonDocument(window).toJson()) < 0) {
        std::fprintf(stderr, "window_states: cannot write %s\n", qPrintable(json.fileName()));
        return 1;
    }
    return 0;
}
