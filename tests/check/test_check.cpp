// The writing check against recorded attempts: the acceptance table over the
// fixtures (fixtures/README.md says what each file holds), the findings on
// small hand-made cases, the picture alone, and the stroke table's loading.

#include "core/stroke_templates.h"
#include "core/writing_check.h"
#include "tests/check/attempt_file.h"
#include "tests/check/by_eye.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using Finding = WritingCheckResult::Finding;
using Strokes = QList<QList<QPointF>>;
Q_DECLARE_METATYPE(Finding)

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
    QTest::newRow("the answer") << "川" << "川" << Finding::right;
    QTest::newRow("another kanji") << "川" << "三" << Finding::shape;
    QTest::newRow("a word") << "三川" << "三川" << Finding::right;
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
