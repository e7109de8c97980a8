#include "tests/reading/drill_fixture.h"

#include "core/problem_set_file.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

QList<Problem> sample_problems()
{
    return {
        {QStringLiteral("えきまであるく"), QStringLiteral("駅"), 1, 2},
        {QStringLiteral("あついなつ"), QStringLiteral("暑"), 1, 2},
        {QStringLiteral("さむいふゆ"), QStringLiteral("寒"), 1, 2},
        {QStringLiteral("にわにきをうえる"), QStringLiteral("植"), 6, 2},
        {QStringLiteral("しゅくだいをする"), QStringLiteral("宿題"), 1, 5},
        {QStringLiteral("おおきなびょういん"), QStringLiteral("病院"), 5, 5},
        {QStringLiteral("はやくおきる"), QStringLiteral("起"), 4, 2},
        {QStringLiteral("さかなをかう"), QStringLiteral("魚"), 1, 3},
        {QStringLiteral("がっこうのにわ"), QStringLiteral("庭"), 6, 2},
        {QStringLiteral("うみでおよぐ"), QStringLiteral("泳"), 4, 2},
    };
}

void load_problems(const QList<Problem> &problems)
{
    auto &s = mkanji2::state();
    s.mondai_last = static_cast<qint16>(problems.size() - 1);
    for (int k = 0; k < 10; ++k) {
        const Problem p = k < problems.size() ? problems[k] : Problem{};
        s.mondai_bun[k] = p.question;
        s.yomi_kanji[k] = p.kanji;
        s.ichi[k] = static_cast<qint16>(p.position);
        s.mojisu[k] = static_cast<qint16>(p.length);
        s.kotae[k].clear();
    }
    s.oto_ari = true;
    s.font_name = QStringLiteral("Klee One");
}

void write_sample_set(const TestEnvironment &env)
{
    ProblemSet set;
    const QList<Problem> problems = sample_problems();
    set.mondai_last = 9;
    for (int k = 0; k < 10; ++k) {
        set.mondai_bun[k] = problems[k].question;
        set.kotae[k] = problems[k].kanji; // the file's answer field
        set.ichi[k] = static_cast<qint16>(problems[k].position);
        set.mojisu[k] = static_cast<qint16>(problems[k].length);
    }
    QVERIFY(write_problem_set(env.file(QStringLiteral("tabi.ka3")), set));
}

frmkanjiy1 *open_drill()
{
    auto *drill = qobject_cast<frmkanjiy1 *>(navigator::show_reading_drill());
    if (drill)
        QApplication::setActiveWindow(drill);
    return drill;
}

QPushButton *key_for(frmkanjiy1 *drill, QChar kana)
{
    for (QPushButton *key : drill->lbl1)
        if (key->text() == QString(kana))
            return key;
    QTest::qFail(qPrintable(QStringLiteral("no key for %1").arg(kana)), __FILE__, __LINE__);
    return nullptr;
}

void click_kana(frmkanjiy1 *drill, const QString &text)
{
    for (const QChar kana : text)
        if (QPushButton *key = key_for(drill, kana))
            click(key);
}

void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center()); }

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString expected_reading(const frmkanjiy1 *drill)
{
    return mkanji2::state().kotae[static_cast<size_t>(drill->drill().problem())];
}

void answer_problems(frmkanjiy1 *drill, int right)
{
    for (int k = 0; k < 10; ++k) {
        const QString reading = expected_reading(drill);
        const QString wrong = reading.startsWith(u'あ') ? QStringLiteral("い") : QStringLiteral("あ");
        click_kana(drill, k < right ? reading : wrong);
        click(drill->cmdtasikame);
        settle();
    }
}
