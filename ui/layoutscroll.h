#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWheelEvent;
class QWidget;

// The scroll bars a client area needs to show a layout, bars of the given
// extent included: each takes room from the other direction.
struct ScrollBars {
    bool across = false;
    bool down = false;
};
ScrollBars ScrollBarsNeeded(QSize client, QSize layout, int extent);
// How wide the window's scroll bars are, in its style.
int ScrollBarExtent(const QWidget* window);

// Scrolling for a window whose layout is fixed in pixels from its top-left
// corner: while the window is smaller than the layout, scroll bars along its
// right and bottom edges move the window's child widgets, and the window
// offsets its own painting by the same origin.
class LayoutScroll {
public:
    LayoutScroll(QWidget* window, QSize layout) : window_(window), layout_(layout) {}

    // Where the layout's top-left corner lies in the window: (0, 0) until
    // scrolled, negative after.
    QPoint Origin() const { return origin_; }

    // Shows the bars the window's size needs, hides the others.
    void Fit();
    // Scrolls as little as needed to show a child widget whole, as far as the
    // window can.
    void EnsureVisible(const QWidget* child);
    // A wheel turn over the window; ignored while nothing scrolls.
    void Wheel(QWheelEvent* event);

private:
    void CreateBars();
    void ScrollTo(QPoint position);

    QWidget* window_;
    QSize layout_;
    QPoint origin_;
    // Made the first time the window is too small: until then the window has
    // the layout's widgets only.
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
};
