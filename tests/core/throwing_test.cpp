// A test executable whose one test throws, run by the harness test: it must
// end at once with a failure.

#include "tests/support/test_registry.h"

#include <QTest>
#include <optional>

class ThrowingTest : public QObject {
    Q_OBJECT

private slots:
    void an_empty_optional_is_read()
    {
        const std::optional<int> nothing;
        QCOMPARE(nothing.value(), 1);
    }
};

REGISTER_TEST(ThrowingTest)
#include "throwing_test.moc"
