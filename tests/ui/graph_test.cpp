#include <QtTest>

class GraphTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(GraphTest)
#include "graph_test.moc"
