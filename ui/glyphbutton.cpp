#include "ui/glyphbutton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

GlyphButton::GlyphButton(const QPixmap& glyph, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), glyph_(glyph)
{
    setAutoDefault(false);
}

QPoint GlyphButton::GlyphOrigin() const
{
    const int captionWidth = fontMetrics().horizontalAdvance(QString(text()).remove(QLatin1Char('&')));
    const int contentWidth = glyph_.width() + Gap + captionWidth;
    return {(width() - contentWidth) / 2, (height() - glyph_.height()) / 2};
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
    const qreal scale = devicePixelRatio();
    if (scale == std::floor(scale))
        painter.drawPixmap(glyphAt, glyph_);
    else
        scaledGlyph_.Paint(painter, scale, glyphAt, glyph_.toImage());
    const QRect captionRect(glyphAt.x() + glyph_.width() + Gap, shift.y(), width(), height());
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text(), QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void GlyphButton::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button that has the focus, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
