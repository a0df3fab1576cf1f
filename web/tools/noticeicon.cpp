// Writes the information icon of the window's notices as the desktop
// program's style draws it, at the notice's icon size:
//   OUTDIR/information.png
// Usage: stubwell_noticeicon OUTDIR. Without a platform chosen it uses the
// offscreen one, so it needs no display.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stubwell_noticeicon OUTDIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStyle* style = QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    const QImage picture = style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(QSize(size, size)).toImage();
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/information.png");
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "stubwell_noticeicon: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
