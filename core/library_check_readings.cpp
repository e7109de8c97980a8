#include "core/library_check_readings.h"

#include <array>

namespace {

// The list of special readings is the appendix (付表) of the 常用漢字表
// (Cabinet notice, 2010); which school stage teaches each word and each
// reading is the Ministry of Education's 音訓の小・中・高等学校段階別割り振り表
// (March 2017). Only entries made of kanji a third-grader writes are kept.
const QString special = QStringLiteral("付表の語, 中学校で学ぶ (常用漢字表 2010 付表; 文部科学省 音訓の段階別割り振り表 2017)");
const QString junior_high = QStringLiteral("中学校で学ぶ音訓 (文部科学省 音訓の小・中・高等学校段階別割り振り表 2017)");
const QString high_school = QStringLiteral("高等学校で学ぶ音訓 (文部科学省 音訓の小・中・高等学校段階別割り振り表 2017)");

const std::array table{
    // Special readings of whole words.
    ReadingBeyondSchool{QStringLiteral("小豆"), QStringLiteral("あずき"), {}, special},
    ReadingBeyondSchool{QStringLiteral("息子"), QStringLiteral("むすこ"), {}, special},
    ReadingBeyondSchool{QStringLiteral("二十"), QStringLiteral("はたち"), {}, special},
    ReadingBeyondSchool{QStringLiteral("五月"), QStringLiteral("さつき"), {}, special},
    ReadingBeyondSchool{QStringLiteral("日和"), QStringLiteral("ひより"), {}, special},
    ReadingBeyondSchool{QStringLiteral("大和"), QStringLiteral("やまと"), {}, special},
    ReadingBeyondSchool{QStringLiteral("心地"), QStringLiteral("ここち"), {}, special},
    ReadingBeyondSchool{QStringLiteral("海原"), QStringLiteral("うなばら"), {}, special},
    ReadingBeyondSchool{QStringLiteral("時雨"), QStringLiteral("しぐれ"), {}, special},
    ReadingBeyondSchool{QStringLiteral("行方"), QStringLiteral("ゆくえ"), {}, special},
    ReadingBeyondSchool{QStringLiteral("竹刀"), QStringLiteral("しない"), {}, special},
    ReadingBeyondSchool{QStringLiteral("太刀"), QStringLiteral("たち"), {}, special},
    ReadingBeyondSchool{QStringLiteral("母屋"), QStringLiteral("おもや"), {}, special},
    // On readings of grade-3 kanji taught in junior high.
    ReadingBeyondSchool{QStringLiteral("悪"), QStringLiteral("お"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("化"), QStringLiteral("け"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("荷"), QStringLiteral("か"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("客"), QStringLiteral("かく"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("業"), QStringLiteral("ごう"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("庫"), QStringLiteral("く"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("仕"), QStringLiteral("じ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("次"), QStringLiteral("し"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("事"), QStringLiteral("ず"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("主"), QStringLiteral("す"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("守"), QStringLiteral("す"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("拾"), QStringLiteral("じゅう"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("昔"), QStringLiteral("せき"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("想"), QStringLiteral("そ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("対"), QStringLiteral("つい"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("丁"), QStringLiteral("てい"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("度"), QStringLiteral("と"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("度"), QStringLiteral("たく"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("坂"), QStringLiteral("はん"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("反"), QStringLiteral("ほん"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("反"), QStringLiteral("たん"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("発"), QStringLiteral("ほつ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("病"), QStringLiteral("へい"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("命"), QStringLiteral("みょう"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("役"), QStringLiteral("えき"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("有"), QStringLiteral("う"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("流"), QStringLiteral("る"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("緑"), QStringLiteral("ろく"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("礼"), QStringLiteral("らい"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("和"), QStringLiteral("お"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("鼻"), QStringLiteral("び"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("着"), QStringLiteral("じゃく"), {}, high_school},
    ReadingBeyondSchool{QStringLiteral("昔"), QStringLiteral("しゃく"), {}, high_school},
    ReadingBeyondSchool{QStringLiteral("由"), QStringLiteral("ゆい"), {}, high_school},
    ReadingBeyondSchool{QStringLiteral("遊"), QStringLiteral("ゆ"), {}, high_school},
    // Kun readings of grade-3 kanji taught in junior high.
    ReadingBeyondSchool{QStringLiteral("委"), QStringLiteral("ゆだ"), QStringLiteral("ねる"), junior_high},
    ReadingBeyondSchool{QStringLiteral("育"), QStringLiteral("はぐく"), QStringLiteral("む"), junior_high},
    ReadingBeyondSchool{QStringLiteral("究"), QStringLiteral("きわ"), QStringLiteral("める"), junior_high},
    ReadingBeyondSchool{QStringLiteral("球"), QStringLiteral("たま"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("業"), QStringLiteral("わざ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("研"), QStringLiteral("と"), QStringLiteral("ぐ"), junior_high},
    ReadingBeyondSchool{QStringLiteral("幸"), QStringLiteral("さち"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("州"), QStringLiteral("す"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("住"), QStringLiteral("す"), QStringLiteral("まう"), junior_high},
    ReadingBeyondSchool{QStringLiteral("集"), QStringLiteral("つど"), QStringLiteral("う"), junior_high},
    ReadingBeyondSchool{QStringLiteral("助"), QStringLiteral("すけ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("商"), QStringLiteral("あきな"), QStringLiteral("う"), junior_high},
    ReadingBeyondSchool{QStringLiteral("勝"), QStringLiteral("まさ"), QStringLiteral("る"), junior_high},
    ReadingBeyondSchool{QStringLiteral("全"), QStringLiteral("すべ"), QStringLiteral("て"), junior_high},
    ReadingBeyondSchool{QStringLiteral("速"), QStringLiteral("すみ"), QStringLiteral("やか"), junior_high},
    ReadingBeyondSchool{QStringLiteral("代"), QStringLiteral("しろ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("童"), QStringLiteral("わらべ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("重"), QStringLiteral("え"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("放"), QStringLiteral("はな"), QStringLiteral("つ"), junior_high},
    ReadingBeyondSchool{QStringLiteral("氷"), QStringLiteral("ひ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("面"), QStringLiteral("おもて"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("面"), QStringLiteral("つら"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("路"), QStringLiteral("じ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("都"), QStringLiteral("みやこ"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("度"), QStringLiteral("たび"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("負"), QStringLiteral("お"), QStringLiteral("う"), junior_high},
    ReadingBeyondSchool{QStringLiteral("苦"), QStringLiteral("にが"), QStringLiteral("る"), junior_high},
    ReadingBeyondSchool{QStringLiteral("調"), QStringLiteral("ととの"), QStringLiteral("う"), junior_high},
    ReadingBeyondSchool{QStringLiteral("調"), QStringLiteral("ととの"), QStringLiteral("える"), junior_high},
    ReadingBeyondSchool{QStringLiteral("軽"), QStringLiteral("かろ"), QStringLiteral("やか"), junior_high},
    ReadingBeyondSchool{QStringLiteral("神"), QStringLiteral("かん"), {}, junior_high},
    ReadingBeyondSchool{QStringLiteral("神"), QStringLiteral("こう"), {}, junior_high},
};

} // namespace

const ReadingBeyondSchool *reading_beyond_school(const QString &written, const QString &kana,
                                                 const QString &okurigana)
{
    for (const ReadingBeyondSchool &entry : table)
        if (entry.written == written && entry.kana == kana &&
            (entry.okurigana.isEmpty() || entry.okurigana == okurigana))
            return &entry;
    return nullptr;
}
