#include <QtTest>

class RandomplayTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(RandomplayTest)
#include "randomplay_test.moc"
