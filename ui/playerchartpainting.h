#pragma once

#include "core/playerchances.h"
#include "core/playersale.h"
#include "front/pixels.h"
#include "front/playerchart.h"
#include "ui/boardpainting.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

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

private:
    // The image reads the chart's pixels in place: drawing into an image of
    // its own would copy it whenever Qt still held on to the last one.
    Pixels pixels_;
    PlayerChartDrawing drawing_;
    QImage picture_;
    double scale_ = 1;
    // The picture as the scale shows it, made again when either changes.
    QPixmap filled_;
};
