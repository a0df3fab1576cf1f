#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The window's outer rectangle, frame included, when it opens: at the opening
// position with the layout's client size where the available area holds it;
// otherwise moved in only as far as needed, and no bigger than the area. A
// window that needs a scroll bar one way grows the other way by the bar's
// extent where there is room, so that the bar covers none of the layout.
QRect OpeningFrame(const QRect& available, const QMargins& frame, QPoint position, QSize layout, int barExtent);

// Gives a window its opening frame on the screen it opens on: as it is first
// shown, with the frame the window system knows then, and again when the
// window manager has framed it. X window managers frame a window only when
// they map it, after the show.
class OpeningPlacement : public QObject {
public:
    OpeningPlacement(QWidget* window, QPoint position, QSize layout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QWidget* window_;
    QPoint position_;
    QSize layout_;
};
