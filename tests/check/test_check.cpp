// The writing check against recorded attempts: the acceptance table over the
// fixtures (fixtures/README.md says what each file holds), the findings on
// small hand-made cases, the picture alone, and the stroke table's loading.

#include "core/picture_gate.h"
#include "core/stroke_match.h"
#include "core/stroke_templates.h"
#include "core/writing_check.h"
#include "tests/check/attempt_file.h"
#include "tests/check/by_eye.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using Finding = WritingCheckResult::Finding;
using Strokes = QList<QList<QPointF>>;
Q_DECLARE_METATYPE(Finding)
Q_DECLARE_METATYPE(QList<QLineF>)

namespace {

QString fixtures() { return qEnvironmentVariable("FUDEMARU_FIXTURES"); }
QString built_table()
{
    return qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER") + u'/' + StrokeTemplates::file_name();
}

const StrokeTemplates &templates()
{
    static const std::optional<StrokeTemplates> table = StrokeTemplates::load(built_table());
    if (!table)
        qFatal("the stroke table is missing from the program folder");
    return *table;
}

const WritingCheck &check()
{
    static const WritingCheck check(templates(), QFont(QStringLiteral("Klee One")));
    return check;
}

// Corners on a 0..100 square, placed at (left, top) and scaled.
Strokes drawn(const QList<QList<QPointF>> &corners, double scale = 3, QPointF at = QPointF(20, 20))
{
    Strokes strokes;
    for (const auto &stroke : corners) {
        QList<QPointF> points;
        for (const QPointF &p : stroke)
            points.append(at + p * scale);
        strokes.append(points);
    }
    return strokes;
}

const QList<QList<QPointF>> kawa{{{30, 15}, {28, 50}, {20, 85}}, {{50, 20}, {50, 75}}, {{75, 10}, {75, 90}}};
const QList<QList<QPointF>> san{{{25, 25}, {75, 23}}, {{30, 50}, {70, 49}}, {{15, 80}, {85, 78}}};
const QList<QList<QPointF>> ki{
    {{15, 30}, {85, 29}}, {{50, 5}, {50, 95}}, {{48, 32}, {10, 75}}, {{52, 32}, {90, 75}}};

QList<QList<QPointF>> reversed_strokes(QList<QList<QPointF>> corners)
{
    for (auto &stroke : corners)
        std::reverse(stroke.begin(), stroke.end());
    return corners;
}

QList<QList<QPointF>> shifted(QList<QList<QPointF>> corners, double dx)
{
    for (auto &stroke : corners)
        for (QPointF &p : stroke)
            p.rx() += dx;
    return corners;
}

// Each stroke from its first corner to its last in six steps, each step
// pushed sideways by the amplitude, one way and then the other.
QList<QList<QPointF>> zigzag(const QList<QList<QPointF>> &corners, double amplitude)
{
    QList<QList<QPointF>> out;
    for (const auto &stroke : corners) {
        QList<QPointF> points{stroke.first()};
        const QPointF span = stroke.last() - stroke.first();
        for (int k = 1; k < 6; ++k)
            points.append(stroke.first() + span * k / 6.0 + QPointF(k % 2 ? amplitude : -amplitude, 0));
        points.append(stroke.last());
        out.append(points);
    }
    return out;
}

// A stroke table of made-up templates (grid 0..255), all of grade 3.
StrokeTemplates table_of(const QList<QPair<char32_t, QList<QLineF>>> &kanji)
{
    QByteArray bytes("FMKS\x02");
    for (const auto &[code, strokes] : kanji) {
        for (int shift : {0, 8, 16, 24})
            bytes += char((code >> shift) & 0xFF);
        bytes += char(strokes.size());
        bytes += char(3);
        for (const QLineF &l : strokes)
            for (double v : {l.x1(), l.y1(), l.x2(), l.y2()})
                bytes += char(int(v));
    }
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("made.bin")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a made-up table");
    file.close();
    return StrokeTemplates::load(file.fileName()).value();
}

bool judged_right(Finding f) { return f > Finding::unsure; }

} // namespace

class TestCheck : public QObject {
    Q_OBJECT

private slots:
    void acceptance();
    void by_eye_acceptance_data();
    void by_eye_acceptance();
    void findings_data();
    void findings();
    void order_names_the_stroke_due();
    void every_check_is_bounded_data();
    void every_check_is_bounded();
    void picture_alone_data();
    void picture_alone();
    void pairing_joins_and_splits();
    void rivals_of_another_count_data();
    void rivals_of_another_count();
    void picture_distances();
    void damaged_tables_are_refused_data();
    void damaged_tables_are_refused();
};

// Over every recorded attempt: how often each kind is judged the right shape,
// and told as the order. The table is printed for the record.
void TestCheck::acceptance()
{
    struct Tally {
        int all = 0, right = 0, order = 0, missing = 0;
    };
    std::map<QString, Tally> tallies;
    for (const QString &name : QDir(fixtures()).entryList({QStringLiteral("*.txt")})) {
        QString error;
        const QList<RecordedAttempt> attempts = read_attempts(QDir(fixtures()).filePath(name), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const RecordedAttempt &a : attempts) {
            const Finding f = check().check(a.answer, a.strokes).finding();
            Tally &t = tallies[a.kind];
            ++t.all;
            t.right += judged_right(f);
            t.order += f == Finding::order;
            t.missing += f == Finding::missing;
        }
    }
    auto share = [&](const QString &kind, int Tally::*count) {
        const Tally &t = tallies[kind];
        return t.all ? 100.0 * t.*count / t.all : 0.0;
    };
    for (const auto &[kind, t] : tallies) {
        qInfo("%-12s %4d attempts: right shape %5.1f %%, told as order %5.1f %%, told as missing %5.1f %%",
              qPrintable(kind), t.all, share(kind, &Tally::right), share(kind, &Tally::order),
              share(kind, &Tally::missing));
    }
    QCOMPARE(tallies["correct"].all, 200);
    QVERIFY(tallies["order"].all >= 60 && tallies["other"].all >= 60 && tallies["scribble"].all >= 40);
    QVERIFY(tallies["missing"].all >= 20 && tallies["independent"].all >= 40);
    QVERIFY2(share("correct", &Tally::right) >= 97, "correct shapes judged right");
    QVERIFY2(share("other", &Tally::right) <= 1, "a different kanji judged right");
    QCOMPARE(tallies["scribble"].right, 0);
    QVERIFY2(share("order", &Tally::order) >= 90, "a wrong order told as the order");
    // Drawn by eye, not from the templates: a floor that catches a matcher
    // that only knows its own templates.
    QVERIFY2(share("independent", &Tally::right) >= 75, "kanji written by eye judged right");
    QVERIFY2(share("missing", &Tally::missing) >= 60, "a stroke left out told as missing");
}

void TestCheck::by_eye_acceptance_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("tuning") << "tuning.txt";
    QTest::newRow("held out") << "held_out.txt";
}

// The corpus written by eye (by_eye/README.md): the kinds of outcome per kind
// of attempt, printed, each held between a floor and a ceiling so that the
// check can grow neither harsher nor more lenient unnoticed.
void TestCheck::by_eye_acceptance()
{
    QFETCH(QString, file);
    QString error;
    const ByEyeCorpus corpus =
        read_by_eye(qEnvironmentVariable("FUDEMARU_SOURCE") + QStringLiteral("/tests/check/by_eye/") + file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    struct Tally {
        int all = 0, right = 0, unsure = 0, shape = 0, order = 0, right_shape = 0;
    };
    std::map<QString, Tally> tallies;
    for (const RecordedAttempt &a : by_eye_attempts(corpus)) {
        const WritingCheckResult result = check().check(a.answer, a.strokes);
        const Finding f = result.finding();
        Tally &t = tallies[a.kind];
        ++t.all;
        t.right += f == Finding::right;
        t.unsure += f == Finding::unsure;
        t.shape += f == Finding::shape;
        t.order += f == Finding::order;
        t.right_shape += f > Finding::unsure;
        const bool correct = a.kind == u"neat" || a.kind == u"child" || a.kind.endsWith(u"word");
        const bool missed = correct ? f != Finding::right : a.kind == u"order" ? f != Finding::order : f > Finding::unsure;
        if (missed && qEnvironmentVariableIsSet("FUDEMARU_CHECK_VERBOSE")) {
            const CharacterCheck c = result.characters.value(0);
            qInfo("%s %s for %s: %d d=%.3f p=%.3f r=%.3f %s closest %s", qPrintable(a.kind), qPrintable(a.written),
                  qPrintable(a.answer), int(f), c.distance, c.picture_distance, c.rival_distance,
                  qPrintable(QString::fromUcs4(&c.rival, c.rival ? 1 : 0)),
                  qPrintable(QString::fromUcs4(&c.closest, c.closest ? 1 : 0)));
        }
    }
    auto share = [&](const QString &kind, int Tally::*count) {
        const Tally &t = tallies[kind];
        return t.all ? 100.0 * t.*count / t.all : 0.0;
    };
    qInfo("%s: %d kanji", qPrintable(file), int(corpus.kanji.size()));
    qInfo("%-10s %8s %8s %8s %8s %8s", "kind", "attempts", "right", "unsure", "shape", "order");
    for (const auto &[kind, t] : tallies) {
        qInfo("%-10s %8d %7.1f%% %7.1f%% %7.1f%% %7.1f%%", qPrintable(kind), t.all, share(kind, &Tally::right),
              share(kind, &Tally::unsure), share(kind, &Tally::shape), share(kind, &Tally::order));
    }
    QVERIFY(tallies["neat"].all >= 30 && tallies["child"].all >= 3 * 30 && tallies["alike"].all >= 30);
    QVERIFY(tallies["order"].all >= 30 && tallies["scribble"].all >= 20 && tallies["word"].all >= 3);
    struct Band {
        const char *what;
        QString kind;
        int Tally::*count;
        double floor, ceiling;
    };
    const Band bands[] = {
        {"neat judged right", "neat", &Tally::right, 95, 100},
        {"neat told the shape line", "neat", &Tally::shape, 0, 3},
        {"a child's hand judged right", "child", &Tally::right, 85, 100},
        {"a child's hand told the shape line", "child", &Tally::shape, 0, 8},
        {"wrong order told as order", "order", &Tally::order, 90, 100},
        {"a look-alike judged the right shape", "alike", &Tally::right_shape, 0, 0},
        {"a look-alike told the shape line", "alike", &Tally::shape, 50, 100},
        {"a scribble judged the right shape", "scribble", &Tally::right_shape, 0, 0},
        {"a scribble told the shape line", "scribble", &Tally::shape, 90, 100},
        {"a word judged right", "word", &Tally::right, 80, 100},
    };
    for (const Band &b : bands) {
        const double got = share(b.kind, b.count);
        QVERIFY2(got >= b.floor && got <= b.ceiling,
                 qPrintable(QStringLiteral("%1: %2 %, not within %3..%4 %")
                                .arg(QLatin1String(b.what))
                                .arg(got, 0, 'f', 1)
                                .arg(b.floor)
                                .arg(b.ceiling)));
    }
}

void TestCheck::findings_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<Finding>("finding");

    QTest::newRow("right, large") << "川" << drawn(kawa, 3.5) << Finding::right;
    QTest::newRow("right, small in a corner") << "川" << drawn(kawa, 1.0, QPointF(390, 270)) << Finding::right;
    QTest::newRow("right to left: the order") << "川" << drawn({kawa[2], kawa[1], kawa[0]}) << Finding::order;
    QTest::newRow("bottom to top: the direction") << "川" << drawn(reversed_strokes(kawa)) << Finding::direction;
    QTest::newRow("三 for 川: the shape") << "川" << drawn(san) << Finding::shape;
    // The ends of 川 exactly, the strokes between them zigzags: only the
    // picture sees it, and is sure only of the wide ones.
    QTest::newRow("川 in wide zigzags: the shape") << "川" << drawn(zigzag(kawa, 14)) << Finding::shape;
    QTest::newRow("川 in small zigzags: unsure") << "川" << drawn(zigzag(kawa, 6)) << Finding::unsure;
    QTest::newRow("十 for 木: the shape") << "木" << drawn({ki[0], ki[1]}) << Finding::shape;
    // 伐 is 代 and one stroke more, drawn slanted: only turned upright does
    // the attempt come nearer 伐 than 代.
    QTest::newRow("伐 for 代, slanted: the shape")
        << "代"
        << drawn({{{38, 8}, {18, 48}}, {{28, 30}, {24, 95}}, {{42, 40}, {92, 26}},
                  {{58, 6}, {72, 58}, {90, 92}, {94, 80}}, {{88, 50}, {60, 88}}, {{78, 6}, {86, 14}}})
        << Finding::shape;
    QTest::newRow("川 with its strokes askew: unsure")
        << "川" << drawn({{{30, 15}, {28, 50}, {20, 85}}, {{42, 30}, {58, 62}}, {{75, 10}, {75, 90}}})
        << Finding::unsure;
    QTest::newRow("川 leaning hard, still right")
        << "川" << drawn({{{30, 15}, {28, 50}, {20, 85}}, {{50, 20}, {40, 75}}, {{75, 10}, {60, 90}}})
        << Finding::right;
    QTest::newRow("a stroke left out") << "木" << drawn({ki[0], ki[1], ki[3]}) << Finding::missing;
    QTest::newRow("a stroke too many") << "三" << drawn(san + QList<QList<QPointF>>{{{10, 95}, {90, 95}}})
                                       << Finding::extra;
    QTest::newRow("a word, both right") << "三川" << drawn(san + shifted(kawa, 110), 2) << Finding::right;
    QTest::newRow("a word, the second wrong") << "三川" << drawn(san + shifted(san, 110), 2) << Finding::shape;
    QTest::newRow("a word, the second in another order")
        << "三川" << drawn(san + shifted({kawa[1], kawa[0], kawa[2]}, 110), 2) << Finding::order;
    QTest::newRow("nothing written") << "川" << Strokes() << Finding::nothing_written;
    QTest::newRow("kana have no template") << "かわ" << drawn(kawa) << Finding::not_judged;
}

void TestCheck::findings()
{
    QFETCH(QString, answer);
    QFETCH(Strokes, strokes);
    QFETCH(Finding, finding);
    const WritingCheckResult result = check().check(answer, strokes);
    QCOMPARE(result.finding(), finding);
}

void TestCheck::order_names_the_stroke_due()
{
    // 川's middle stroke first: where the order first differs, stroke 1 was due.
    const WritingCheckResult result = check().check(QStringLiteral("川"), drawn({kawa[1], kawa[0], kawa[2]}));
    QCOMPARE(result.characters.size(), 1);
    QVERIFY(result.characters[0].right_shape);
    QCOMPARE(result.characters[0].order_first, 0);
    QCOMPARE(result.characters[0].out_of_order, 0); // the middle stroke, drawn first
    // The rivals tried are counted towards the bound.
    QVERIFY(result.work > 0 && result.work <= WritingCheck::most_work);

    // In a word the second character's strokes follow the first's.
    const WritingCheckResult word =
        check().check(QStringLiteral("三川"), drawn(san + shifted({kawa[0], kawa[2], kawa[1]}, 110), 2));
    QCOMPARE(word.characters.size(), 2);
    QCOMPARE(word.characters[1].first_stroke, 3);
    QCOMPARE(word.characters[1].order_first, 1);
    QCOMPARE(word.characters[1].out_of_order, 1);
}

// Many small strokes for an answer of several characters once took minutes
// and froze the drill: past its bounds the check says nothing, at once.
void TestCheck::every_check_is_bounded_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("points");
    QTest::newRow("four kana, 40 strokes") << "あいうえ" << 40 << 4;
    QTest::newRow("six kana, 200 strokes") << "あいうえおか" << 200 << 4;
    QTest::newRow("three kanji, 120 strokes") << "三川木" << 120 << 4;
    QTest::newRow("five kanji, 15 strokes") << "三川三川三" << 15 << 4;
    QTest::newRow("one kanji, 200 strokes") << "木" << 200 << 4;
    QTest::newRow("one stroke of 200000 points") << "一" << 1 << 200000;
}

void TestCheck::every_check_is_bounded()
{
    QFETCH(QString, answer);
    QFETCH(int, strokes);
    QFETCH(int, points);
    Strokes drawn;
    for (int s = 0; s < strokes; ++s) {
        QList<QPointF> stroke;
        for (int p = 0; p < points; ++p)
            stroke.append(QPointF(20 + (s * 37) % 400 + (p % 7), 20 + (s * 53) % 300 + p % 5));
        drawn.append(stroke);
    }
    const WritingCheckResult result = check().check(answer, drawn);
    QCOMPARE(result.finding(), Finding::not_judged);
    QVERIFY2(result.work <= WritingCheck::most_work, qPrintable(QString::number(result.work)));
}

void TestCheck::picture_alone_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<Finding>("finding");
    // Near the model: never more than unsure, as a look-alike is as near.
    QTest::newRow("the answer") << "川" << "川" << Finding::unsure;
    QTest::newRow("本 for 木") << "木" << "本" << Finding::unsure;
    QTest::newRow("a word") << "三川" << "三川" << Finding::unsure;
    QTest::newRow("十 for 木") << "木" << "十" << Finding::unsure;
    QTest::newRow("another kanji") << "川" << "三" << Finding::shape;
    // The middle character's share of the board is blank.
    QTest::newRow("川三川 with nothing in the middle") << "川三川" << "川　川" << Finding::shape;
    QTest::newRow("an empty board") << "川" << "" << Finding::nothing_written;
}

// After the eraser only the picture is judged: a board with the kanji on it
// in another face than the drill's.
void TestCheck::picture_alone()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(Finding, finding);
    const QColor board(0x00, 0x80, 0x00);
    QImage picture(500, 380, QImage::Format_RGB32);
    picture.fill(board);
    QPainter painter(&picture);
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(written.size() == 1 ? 260 : 180);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, written);
    painter.end();
    const WritingCheckResult result = check().check_picture(answer, picture, board);
    QVERIFY(result.picture_only);
    QCOMPARE(result.finding(), finding);
}

// On made-up templates: 十 drawn against an answer whose template is near
// it and a rival of another count that is 十 with one stroke more.
void TestCheck::rivals_of_another_count_data()
{
    QTest::addColumn<QList<QLineF>>("answer");
    QTest::addColumn<Finding>("finding");
    // One stroke: the attempt has one too many (0.225); the rival, one fewer
    // (0.15), is nearer by a clear margin.
    QTest::newRow("a rival with a stroke more than the attempt")
        << QList<QLineF>{{0, 128, 255, 128}} << Finding::shape;
    // Two strokes, the standing one off to the side: a rival of three strokes
    // comes as near, but with another count it needs a clear margin.
    QTest::newRow("a rival of another count as near: the answer's count holds")
        << QList<QLineF>{{0, 128, 255, 128}, {90, 0, 90, 255}} << Finding::right;
}

void TestCheck::rivals_of_another_count()
{
    QFETCH(QList<QLineF>, answer);
    QFETCH(Finding, finding);
    const StrokeTemplates made = table_of(
        {{U'十', answer}, {U'土', {{0, 128, 255, 128}, {128, 0, 128, 255}, {100, 255, 155, 255}}}});
    const WritingCheck check(made, QFont(QStringLiteral("Klee One")));
    const WritingCheckResult result =
        check.check(QStringLiteral("十"), drawn({{{0, 50}, {100, 50}}, {{50, 0}, {50, 100}}}));
    QCOMPARE(result.finding(), finding);
}

// Two strokes in a row drawn as one, and one drawn as two, on 二 against a
// template of three strokes whose first two make one line.
void TestCheck::pairing_joins_and_splits()
{
    const Segment halves[] = {{{0, 0}, {0.5, 0}}, {{0.5, 0}, {1, 0}}, {{0, 1}, {1, 1}}};
    const Segment ni[] = {{{0, 0}, {1, 0}}, {{1, 1}, {0, 1}}}; // the second from right to left
    const StrokePairing joined = pair_strokes(ni, 2, halves, 3);
    QCOMPARE(joined.joined, 0);
    QCOMPARE(joined.split, -1);
    QCOMPARE(joined.missing, -1);
    QCOMPARE(joined.template_of, (std::vector<int>{0, 2}));
    QCOMPARE(joined.reversed, (std::vector<bool>{false, true}));
    QCOMPARE(joined.score, 0.15 / 3);

    const StrokePairing split = pair_strokes(halves, 3, ni, 2);
    QCOMPARE(split.split, 0);
    QCOMPARE(split.joined, -1);
    QCOMPARE(split.extra, -1);
    QCOMPARE(split.template_of, (std::vector<int>{0, 0, 1}));
    QCOMPARE(split.reversed, (std::vector<bool>{false, false, true}));

    // No pairing found: turning onto the template leaves the attempt as drawn.
    const std::vector<Segment> kept = aligned(halves, 3, ni, StrokePairing());
    QCOMPARE(kept.size(), size_t(3));
    for (int a = 0; a < 3; ++a)
        QVERIFY(kept[a].start == halves[a].start && kept[a].end == halves[a].end);

    // Without joins only a stroke left out is allowed, at its charge.
    const StrokePairing left_out = pair_strokes(ni, 2, halves, 3, {.joins = false});
    QCOMPARE(left_out.joined, -1);
    QVERIFY(left_out.missing == 0 || left_out.missing == 1);
    QVERIFY(left_out.score > joined.score);
}

// The picture's distance: the same kanji near, strokes running the other way
// far however close their points, an empty picture as far as can be, and
// each way counted (a part left out shows only from the model's side).
void TestCheck::picture_distances()
{
    const QFont face(QStringLiteral("Klee One"));
    const InkGrid kawa_glyph = InkGrid::of_glyph(U'川', face);
    const InkGrid kawa_drawn = InkGrid::of_strokes(drawn(kawa));
    const InkGrid san_drawn = InkGrid::of_strokes(drawn(san));
    QVERIFY(InkGrid::chamfer(kawa_drawn, kawa_glyph) < WritingCheck::picture_threshold);
    QVERIFY(InkGrid::chamfer(san_drawn, kawa_glyph) > WritingCheck::picture_far);
    QCOMPARE(InkGrid::chamfer(InkGrid(), kawa_glyph), 1.0);
    QCOMPARE(InkGrid::chamfer(kawa_glyph, InkGrid()), 1.0);
    // 十 lies wholly on 木: near from its side, far from 木's.
    const InkGrid ju = InkGrid::of_strokes(drawn({ki[0], ki[1]}));
    const InkGrid ki_glyph = InkGrid::of_glyph(U'木', face);
    QCOMPARE(InkGrid::chamfer(ju, ki_glyph), InkGrid::chamfer(ki_glyph, ju));
    QVERIFY(InkGrid::chamfer(ju, ki_glyph) > 3 * InkGrid::chamfer(kawa_drawn, kawa_glyph));
}

void TestCheck::damaged_tables_are_refused_data()
{
    QFile file(built_table());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another file") << QByteArray("0\r\n");
    QTest::newRow("the header alone") << whole.left(5);
    QTest::newRow("cut in a record") << whole.left(whole.size() - 3);
    QTest::newRow("a stroke count of 0") << whole.left(5) + QByteArray("\x00\x4e\x00\x00\x00\x01", 6);
    QTest::newRow("a grade of 9") << whole.left(5) + QByteArray("\x00\x4e\x00\x00\x01\x09\x10\x80\xf0\x80", 10);
    QTest::newRow("a kanji twice") << whole + whole.mid(5, 10);
    QTest::newRow("version 3") << QByteArray("FMKS\x03") + whole.mid(5);
    QTest::newRow("5 MB") << whole.left(5) + QByteArray(5 * 1024 * 1024, '\x01');
}

void TestCheck::damaged_tables_are_refused()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    QFile file(folder.filePath(StrokeTemplates::file_name()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(!StrokeTemplates::load(file.fileName()).has_value());
    QVERIFY(!StrokeTemplates::load(folder.filePath(QStringLiteral("missing.bin"))).has_value());
}

REGISTER_TEST(TestCheck)
#include "test_check.moc"
