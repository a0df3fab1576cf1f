#include "ui/mainform.h"
#include "ui/pictures.h"
#include <QtTest>
#include <QLabel>

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void probe()
    {
        QApplication::setStyle("Fusion");
        const char* texts[] = {"Move the trackbar to buy more tickets!", "Tickets in Box", "Tickets Sold", "Tickets Remaining", "Income", "Prizes Paid", "Profit", "Winning Tickets in Box", "Winning Tickets Sold", "Winning Tickets Left", "Odds of Winning", "Percent of Winning Tickets in the Box (Starting at 21.5%)", "Profit Percentage (End Payout will be 90%)"};
        int px[] = {13,16,16,16,16,16,16,16,16,16,16,15,15};
        for (auto pref : {QFont::PreferDefaultHinting, QFont::PreferNoHinting, QFont::PreferVerticalHinting, QFont::PreferFullHinting}) {
          for (bool kern : {true, false}) {
            QStringList out;
            for (int i = 0; i < 13; ++i) {
                QFont f("Arial"); f.setPixelSize(px[i]); f.setHintingPreference(pref); f.setKerning(kern);
                QFontMetrics fm(f);
                QFontMetricsF fmf(f);
                out << QString("%1/%2").arg(fm.horizontalAdvance(texts[i])).arg(fmf.horizontalAdvance(texts[i]));
            }
            qDebug() << pref << kern << out.join(' ');
          }
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
