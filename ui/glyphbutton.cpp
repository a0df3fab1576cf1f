/*
 * Paints a push button from parts: the style draws the bevel, and the glyph, caption and focus
 * mark are placed over it. GlyphOrigin gives the place that the glyph and caption both start from,
 * so they move together when the button is held. The scale set from outside and the screen's
 * device ratio decide how the glyph is drawn.
 */
#include "ui/glyphbutton.h"

#include "front/screenfit.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

GlyphButton::GlyphButton(const QPixmap& glyph, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), glyph_(glyph)
{
    setAutoDefault(false);
}

void GlyphButton::SetScale(double scale)
{
    scale_ = scale;
    update();
}

int GlyphButton::Scaled(int length) const
{
    return ScaledEdge(length, scale_);
}

QSize GlyphButton::GlyphSize() const
{
    return {Scaled(glyph_.width()), Scaled(glyph_.height())};
}

QPoint GlyphButton::GlyphOrigin() const
{
    // The ampersand marks the mnemonic and is not drawn; counting it would shift the pair left.
    const int captionWidth = fontMetrics().horizontalAdvance(QString(text()).remove(QLatin1Char('&')));
    const int contentWidth = GlyphSize().width() + Scaled(Gap) + captionWidth;
    // In a button 100 wide, a glyph of 16, a gap of 4 and a caption of 40 make 60, so the glyph
    // starts at 20. Content wider than the button gives a negative start.
    return {(width() - contentWidth) / 2, (height() - GlyphSize().height()) / 2};
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    const QPoint glyphAt = GlyphOrigin() + shift;
    // The pixmap itself at whole scales, as the painter repeats its pixels.
    const qreal ratio = devicePixelRatioF();
    if (scale_ != 1) {
        // Whole device pixels from the glyph's place, as many as the scale
        // gives it.
        const QPoint device = painter.deviceTransform().map(QPointF(glyphAt)).toPoint();
        // Both factors are applied in one step: scale 1.5 at ratio 2 enlarges the glyph by 3.
        const QSize size(ScaledEdge(glyph_.width(), scale_ * ratio), ScaledEdge(glyph_.height(), scale_ * ratio));
        scaledGlyph_.PaintFilling(painter, QRect(device, size), glyph_.toImage());
    } else if (ratio == std::floor(ratio)) {
        painter.drawPixmap(glyphAt, glyph_);
    } else {
        scaledGlyph_.Paint(painter, ratio, glyphAt, glyph_.toImage());
    }
    // The rectangle runs past the button's right edge, which does no harm to left-aligned text,
    // and its full height centres the caption.
    const QRect captionRect(glyphAt.x() + GlyphSize().width() + Scaled(Gap), shift.y(), width(), height());
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text(), QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const int inset = Scaled(FocusInset);
        focus.rect = rect().adjusted(inset, inset, -inset, -inset);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void GlyphButton::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button that has the focus, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        // Returning leaves the event accepted, so it does not travel on to the parent.
        return;
    }
    QPushButton::keyPressEvent(event);
}
