#include <QtTest>

class PlayTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(PlayTest)
#include "play_test.moc"
