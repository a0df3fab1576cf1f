#pragma once

#include "core/playerchances.h"
#include "core/playersale.h"
#include "front/pixels.h"
#include "front/playerchart.h"
#include "ui/boardpainting.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <vector>

// The chart of one player's net results, painted rather than made of
// widgets: its columns, zero line and ticks as the shared drawing makes them
// on a picture of the layout's size, shown at the window's scale as the
// board and graphs are, and the money labels at the ticks in the window's
// own text.
class PlayerChart : public QWidget {
    Q_OBJECT
public:
    explicit PlayerChart(QWidget* parent = nullptr);

    // The exact distribution, and the tally's over it where there is one.
    void Show(const PlayerChances& chances, const PlayerTally* tally);
    void SetScale(double scale);

    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Where the chart was last painted whole: on which pixels of the
    // window, at which place in it and at which size.
    struct PaintedOn {
        const uchar* pixels = nullptr;
        QSize windowSize;
        QPoint origin;
        QSize size;
        bool operator==(const PaintedOn&) const = default;
    };

    // The image reads the chart's pixels in place: drawing into an image of
    // its own would copy it whenever Qt still held on to the last one.
    Pixels pixels_;
    PlayerChartDrawing drawing_;
    QImage picture_;
    double scale_ = 1;
    // The picture as the scale shows it, made again when either changes.
    QPixmap filled_;
    // The areas drawn since the last painting, and the rectangle around
    // them that the painting was asked for. Where the window still holds
    // the rest as it was last painted, only those areas are painted again:
    // a step of the track bar changes a small part of the rectangle.
    std::vector<QRect> drawn_;
    QRect drawnBounds_;
    PaintedOn paintedOn_;
};

// The image a widget's painter paints on, where it paints on one: the
// window's own pixels, or a picture the widget is rendered into.
const QImage* PaintedImage(const QPainter& painter);

// A money label under the chart: a QLabel in every way but its painting,
// which puts a picture of its text made once for its text, font, colours and
// the screen's pixels. A step of the track bar moves every label with the
// chart's ticks, and a move then costs a copy rather than laying out the
// text again. Where the background behind it is not one plain colour, or the
// label is painted onto anything but an image, it paints as a QLabel does.
class MoneyLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Key {
        QString text;
        QFont font;
        QRgb colour = 0, background = 0;
        QSize size;
        qreal ratio = 1;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    QImage picture_;
};
