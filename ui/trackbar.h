#pragma once

#include <QMouseEvent>
#include <QSlider>
#include <QStyleOptionSlider>

// A slider that reports every user operation on it, also one that leaves the
// position where it was (an arrow key at the end of the range, a click on
// the thumb), as well as every change of position. It is drawn in Fusion's
// manner inside a 1-pixel border, with a thumb 20 pixels across the channel
// and the channel in one tone.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget* parent = nullptr);

    static constexpr int ThumbThickness = 20;

    // Draws the track bar as it is at the layout's own size, enlarged by the
    // scale to the widget's size: ticks, thumb and border grow with it, and
    // the mouse is read at the same scale.
    void SetScale(double scale);

signals:
    void changeNotified();

protected:
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionSlider* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // What Paint draws at the layout's size, in two layers: everything but
    // the thumb, which a step leaves as it was, and the thumb over it.
    void PaintTrack(QPainter& painter) const;
    void PaintThumb(QPainter& painter) const;
    QSize LayoutSize() const;

private:
    void Paint(QPainter& painter) const;
    QStyleOptionSlider StyleOptionFromOrigin(QPainter& painter) const;
    // The position of a mouse event in the layout's pixels.
    QMouseEvent AtLayoutScale(const QMouseEvent& event) const;

    double scale_ = 1;
};
