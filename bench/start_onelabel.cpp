// The least a Qt window with text does: a window of the Stubwell window's
// client size showing one label in Liberation Sans, the face the program's
// labels use. It pays for the font database and a text layout, as any window
// with text does; what the program takes beyond it is its own.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(787, 570);
    QLabel label(QStringLiteral("Move the trackbar to buy more tickets!"), &window);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    label.setFont(font);
    label.move(541, 9);
    window.show();
    return app.exec();
}
