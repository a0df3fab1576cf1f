#pragma once

#include "ui/boardpainting.h"

#include <QPixmap>
#include <QPushButton>

// A push button that shows its glyph left of its caption, the two centred
// together with 4 px between them, shifted 1 px right and down while held.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    GlyphButton(const QPixmap& glyph, const QString& caption, QWidget* parent = nullptr);

    // Where the glyph's top-left corner lies in the button when it is up.
    QPoint GlyphOrigin() const;

    // Enlarges the glyph, the gap and the focus mark by the scale; the
    // caption takes the button's font, which the window scales.
    void SetScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int Gap = 4;
    static constexpr int FocusInset = 4;
    int Scaled(int length) const;
    QSize GlyphSize() const;

    QPixmap glyph_;
    double scale_ = 1;
    ScaledPicture scaledGlyph_;
};
