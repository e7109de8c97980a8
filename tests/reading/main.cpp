// The reading drill, its kana keyboard and the score screen, headless.

#include "tests/reading/test_drill.h"
#include "tests/reading/test_kana_keyboard.h"
#include "tests/reading/test_score_screen.h"
#include "tests/reading/test_whole_drill.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        TestWholeDrill test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestDrill test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestKanaKeyboard test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TestScoreScreen test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
