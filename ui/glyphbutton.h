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

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int Gap = 4;
    QPixmap glyph_;
    ScaledPicture scaledGlyph_;
};
