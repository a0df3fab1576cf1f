#include <QtTest>

class LocaleTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
