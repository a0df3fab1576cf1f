/*
 * Scrolls a window whose child widgets are laid out for a larger area than it may have. Fit sizes
 * the bars to the window; a bar's change of value reaches ScrollTo, which moves the children and
 * records the negated position in origin_. EnsureVisible and Wheel work through the bars, so the
 * children move in ScrollTo alone. The bars are created when first needed, and until then the
 * pointers are null.
 */
#include "ui/layoutscroll.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

ScrollBars ScrollBarsNeeded(QSize client, QSize layout, int extent)
{
    // A second pass, as one bar may bring the other.
    ScrollBars bars;
    // With a client of 400 by 300, a layout of 400 by 310 and bars 16 thick, the first pass asks
    // only for the vertical bar. The second finds 384 across, too little for 400, and asks for
    // both.
    for (int pass = 0; pass < 2; ++pass) {
        bars.across = client.width() - (bars.down ? extent : 0) < layout.width();
        bars.down = client.height() - (bars.across ? extent : 0) < layout.height();
    }
    return bars;
}

int ScrollBarExtent(const QWidget* window)
{
    return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
}

void LayoutScroll::Fit()
{
    const QSize size = window_->size();
    const int extent = ScrollBarExtent(window_);
    const auto [across, down] = ScrollBarsNeeded(size, layout_, extent);
    // Once the bars exist, Fit carries on even if neither is needed: the range shrinks to 0, which
    // scrolls the children back, and the bars are hidden.
    if (!horizontal_ && !across && !down)
        return;
    CreateBars();

    const QSize view(std::max(0, size.width() - (down ? extent : 0)),
                     std::max(0, size.height() - (across ? extent : 0)));
    horizontal_->setGeometry(0, view.height(), view.width(), extent);
    horizontal_->setPageStep(view.width());
    horizontal_->setRange(0, std::max(0, layout_.width() - view.width()));
    horizontal_->setVisible(across);
    vertical_->setGeometry(view.width(), 0, extent, view.height());
    vertical_->setPageStep(view.height());
    vertical_->setRange(0, std::max(0, layout_.height() - view.height()));
    vertical_->setVisible(down);
    // In front of any widget made since.
    horizontal_->raise();
    vertical_->raise();
}

void LayoutScroll::CreateBars()
{
    if (horizontal_)
        return;
    horizontal_ = new QScrollBar(Qt::Horizontal, window_);
    horizontal_->setAccessibleName(QStringLiteral("Scroll left and right"));
    vertical_ = new QScrollBar(Qt::Vertical, window_);
    vertical_->setAccessibleName(QStringLiteral("Scroll up and down"));
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        // Out of the tab order: Tab scrolls to the control it reaches.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(20);
        bar->hide();
        // The lambda holds this, so the object must outlive the bars' signals; with window_ as
        // context, the connection ends with the window.
        QObject::connect(bar, &QScrollBar::valueChanged, window_,
                         [this] { ScrollTo({horizontal_->value(), vertical_->value()}); });
    }
}

void LayoutScroll::ScrollTo(QPoint position)
{
    // Going from 50 to 80 across gives -80 + 50 = -30, so each child moves 30 left.
    const QPoint delta = -position - origin_;
    if (delta.isNull())
        return;
    origin_ = -position;
    for (QObject* object : window_->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Child windows such as dialogs have their own place on the screen, and the bars must stay
        // at the edges.
        if (child && !child->isWindow() && child != horizontal_ && child != vertical_)
            child->move(child->pos() + delta);
    }
    window_->update();
}

void LayoutScroll::EnsureVisible(const QWidget* child)
{
    if (!horizontal_)
        return;
    // Undoes the scrolling: a child now at 20 with an origin of -80 lies at 100 in the layout. The
    // child must be a direct one, as geometry() is relative to its parent.
    const QRect rect = child->geometry().translated(-origin_);
    auto show = [](QScrollBar* bar, int start, int end) {
        // The far edge first, so that a control bigger than the view shows
        // its start.
        if (end > bar->value() + bar->pageStep())
            bar->setValue(end - bar->pageStep());
        if (start < bar->value())
            bar->setValue(start);
    };
    show(horizontal_, rect.left(), rect.right() + 1);
    show(vertical_, rect.top(), rect.bottom() + 1);
}

void LayoutScroll::Wheel(QWheelEvent* event)
{
    const bool across = std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
    QScrollBar* bar = across ? horizontal_ : vertical_;
    // If the bar for the wheel's main direction is hidden, the other one takes the event, so a
    // plain wheel can scroll sideways.
    if (bar && !bar->isVisible())
        bar = across ? vertical_ : horizontal_;
    if (!bar || !bar->isVisible()) {
        event->ignore();
        return;
    }
    QApplication::sendEvent(bar, event);
}
