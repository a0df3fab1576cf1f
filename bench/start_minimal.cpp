// The least a Qt program with a window does: an empty QWidget of the
// Stubwell window's client size.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(787, 570);
    window.show();
    return app.exec();
}
