#include "tests/support/class_fixture.h"

#include "core/learner_list.h"
#include "core/learner_records.h"
#include "core/results_file.h"
#include "tests/support/scramble.h"

#include <QDate>
#include <QDir>
#include <QStringList>
#include <algorithm>

namespace {

const QStringList names{
    QStringLiteral("あおい"), QStringLiteral("いつき"), QStringLiteral("うた"),   QStringLiteral("えま"),
    QStringLiteral("おと"),   QStringLiteral("かい"),   QStringLiteral("きら"),   QStringLiteral("くるみ"),
    QStringLiteral("けん"),   QStringLiteral("こはる"), QStringLiteral("さくら"), QStringLiteral("しん"),
    QStringLiteral("すず"),   QStringLiteral("せな"),   QStringLiteral("そら"),   QStringLiteral("たいが"),
    QStringLiteral("ちひろ"), QStringLiteral("つむぎ"), QStringLiteral("てつ"),   QStringLiteral("とわ"),
    QStringLiteral("なぎ"),   QStringLiteral("にこ"),   QStringLiteral("ぬい"),   QStringLiteral("ねね"),
    QStringLiteral("のあ"),   QStringLiteral("はると"), QStringLiteral("ひな"),   QStringLiteral("ふうか"),
    QStringLiteral("へいた"), QStringLiteral("ほのか")};

struct Kanji {
    const char *kanji;
    const char *reading;
};
const Kanji pool[] = {{"湖", "みずうみ"}, {"橋", "はし"}, {"坂", "さか"}, {"島", "しま"}, {"港", "みなと"},
                      {"駅", "えき"},     {"庭", "にわ"}, {"畑", "はたけ"}, {"宮", "みや"}, {"根", "ね"},
                      {"皮", "かわ"},     {"氷", "こおり"}, {"炭", "すみ"}, {"湯", "ゆ"}, {"鉄", "てつ"},
                      {"薬", "くすり"},   {"箱", "はこ"}, {"笛", "ふえ"}, {"筆", "ふで"}, {"豆", "まめ"}};
constexpr int pool_size = sizeof pool / sizeof pool[0];

const QStringList default_sets{QStringLiteral("はるのうた"), QStringLiteral("川とやま"), QStringLiteral("天気,よほう")};

FixtureDrill make_drill(int learner, int drill, const QStringList &sets)
{
    FixtureDrill made;
    made.writing = scramble(learner * 1000 + drill) % 3 == 0;
    made.content = (made.writing ? QStringLiteral("かく,") : QStringLiteral("よむ,")) + sets[(drill + learner * (sets.size() > 3 ? 7 : 0)) % sets.size()];
    const QString when = QDate(2026, 4, 1).addDays(drill).toString(QStringLiteral("yyyy-MM-dd"))
                         + QStringLiteral(" 09:%1").arg(learner % 60, 2, 10, QChar(u'0'));
    // Each learner has kanji of their own that go wrong more often.
    for (int k = 0; k < 10; ++k) {
        const int slot = static_cast<int>(scramble(learner * 77 + drill * 10 + k) % pool_size);
        const bool weak = (slot + learner) % 5 == 0;
        const unsigned roll = scramble(learner * 100003 + drill * 101 + k) % 100;
        const bool right = roll >= (weak ? 70u : 15u);
        made.lines << problem_log::Line{when, made.content, k + 1, QString::fromUtf8(pool[slot].kanji),
                                        QString::fromUtf8(pool[slot].reading), right, roll % 7 == 0};
        made.points += right ? 10 : 0;
    }
    return made;
}

} // namespace

ClassFixture make_class_fixture(const QString &program_folder, int learners, int drills, int everyone_drills,
                                const QStringList &sets)
{
    const QDir folder(program_folder);
    ClassFixture fixture;
    QStringList listed;
    for (int i = 0; i <= learners; ++i) {
        const bool everyone = i == learners;
        FixtureLearner learner;
        if (!everyone)
            learner.name = i < names.size() ? names[i] : QStringLiteral("せいと%1").arg(i + 1);
        const LearnerRecords files = everyone ? LearnerRecords::everyone(program_folder)
                                              : LearnerRecords::of_learner(program_folder, learner.name);
        QList<results_file::Record> records;
        QList<problem_log::Line> lines;
        for (int d = 0; d < (everyone ? everyone_drills : drills); ++d) {
            const FixtureDrill drill = make_drill(i, d, sets.isEmpty() ? default_sets : sets);
            learner.drills << drill;
            records << results_file::Record{learner.name, drill.lines[0].when.mid(2, 8).replace(u'-', u'/'),
                                            QStringLiteral("３年"), drill.content,
                                            QString::number(drill.points) + QStringLiteral("点")};
            lines += drill.lines;
        }
        // One write of each file: every write is synced to the disk, and a class has many.
        // The newest records in the results file, the older ones in the archive, as recording leaves them.
        problem_log::append(files.log_path(), lines);
        const qsizetype archived = std::max<qsizetype>(0, records.size() - results_file::most_records);
        bool keep_old = false;
        if (archived > 0)
            results_file::write(files.archive_path(), records.mid(0, archived), keep_old);
        results_file::write(files.results_path(), records.mid(archived), keep_old);
        if (!everyone)
            listed << learner.name;
        fixture.learners << learner;
    }
    bool keep_old = false;
    learner_list::write(folder.filePath(learner_list::file_name), listed, keep_old);
    return fixture;
}
