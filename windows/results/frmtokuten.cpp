#include "windows/results/frmtokuten.h"

#include "core/learner_practice.h"
#include "core/pending_record.h"
#include "core/platform.h"
#include "core/praise.h"
#include "core/program_folder.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"
#include "windows/common/layout.h"
#include "windows/common/navigator.h"
#include "windows/common/palette.h"
#include "windows/common/picture_icon.h"
#include "windows/common/stage.h"
#include "windows/results/frmkekka.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The illustration is 5620 × 3924 twips: it keeps these proportions.
constexpr QSize picture_size(375, 262);

// How long the score screen waits for the drill to be in before it comes up
// saying that it is being recorded (a slow shared folder). A lock held by
// another copy says so after FileLock::told_after_ms, and the screen is up.
constexpr int settle_ms = 2000;

// Width over height below which the greeting would run off the screen.
constexpr double narrowest = 1.25;


int whole(double pixels) { return static_cast<int>(std::nearbyint(pixels)); }

} // namespace

frmtokuten::frmtokuten(const DrillResult &drill, QWidget *parent)
    : QWidget(parent), result(drill), records_(LearnerRecords::in_use())
{
    setObjectName(QStringLiteral("frmtokuten"));
    setWindowTitle(QStringLiteral("ふでまる　３年　得点"));
    setWindowIcon(picture_icon(QStringLiteral("score_icon.svg")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    create_controls();
    for (QLabel *card : lblmatigai)
        keep_as_drill_text(card);
    show_furigana(this);
    form_load();
}

void frmtokuten::create_controls()
{
    set_colours(this, QApplication::palette().color(QPalette::Base));
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("stage"));
    picture = new QSvgWidget(QStringLiteral(":/pictures/score.svg"), stage_);
    picture->setObjectName(QStringLiteral("picture"));

    Label1 = make_label(stage_, QStringLiteral("Label1"), QStringLiteral("あなたのとくてんは"), Qt::AlignCenter);
    Label2 = make_label(stage_, QStringLiteral("Label2"), QString(), Qt::AlignCenter);
    Label3 = make_label(stage_, QStringLiteral("Label3"), QStringLiteral("てん"), Qt::AlignCenter);
    lblkiroku = make_label(stage_, QStringLiteral("lblkiroku"), QString(), Qt::AlignCenter);
    lblkiroku->hide();
    lblsusumu = make_label(stage_, QStringLiteral("lblsusumu"), QString(), Qt::AlignCenter);
    lblsusumu->hide();
    // Each in its colour over the picture.
    for (const auto &[label, colour] :
         {std::pair{Label1, "#0000FF"}, {Label2, "#FF0000"}, {Label3, "#00FF00"}, {lblkiroku, "#FF0000"}, {lblsusumu, "#0060C0"}})
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    cmdkekka = make_button(stage_, QStringLiteral("cmdkekka"), QStringLiteral("せいせきを見る"),
                           {.face = QColor(0x00, 0xFF, 0xFF)});
    Command1 = make_button(stage_, QStringLiteral("Command1"), QStringLiteral("もういちどする"),
                           {.face = QColor(0xFF, 0xFF, 0x00)});
    Command2 = make_button(stage_, QStringLiteral("Command2"), QStringLiteral("ちがうもんだいをする"),
                           {.face = QColor(0x00, 0xFF, 0x00)});
    Command3 = make_button(stage_, QStringLiteral("Command3"), QStringLiteral("おわりにする"),
                           {.face = QColor(0xFF, 0x00, 0xFF)});

    lblhomeru = make_label(stage_, QStringLiteral("lblhomeru"), QString(), Qt::AlignCenter);
    lblhomeru->setStyleSheet(QStringLiteral("color: #E05000; background: transparent;"));
    for (size_t i = 0; i < lblmatigai.size(); ++i) {
        QLabel *card = make_label(stage_, QStringLiteral("lblmatigai_%1").arg(i), QString(), Qt::AlignCenter);
        card->setTextFormat(Qt::RichText);
        card->setStyleSheet(QStringLiteral(
            "color: #000000; background: #FFF4E0; border: 2px solid #FFB060; border-radius: 8px; padding: 2px;"));
        card->hide();
        lblmatigai[i] = card;
    }
    // Two lines, as tall as two of the buttons below it: a finger finds it.
    cmdmatigai = make_button(stage_, QStringLiteral("cmdmatigai"), QStringLiteral("まちがえた\nもんだいをする"),
                             {.face = QColor(0xFF, 0xB0, 0x60)});
    cmdmatigai->hide();

    connect(cmdkekka, &QPushButton::clicked, this, &frmtokuten::cmdkekka_click);
    connect(Command1, &QPushButton::clicked, this, &frmtokuten::Command1_click);
    connect(Command2, &QPushButton::clicked, this, &frmtokuten::Command2_click);
    connect(Command3, &QPushButton::clicked, this, &frmtokuten::Command3_click);
    connect(cmdmatigai, &QPushButton::clicked, this, &frmtokuten::cmdmatigai_click);
}

void frmtokuten::form_load()
{
    const QSize inner = fill_screen(this);
    setFixedSize(size());
    const auto asked = static_cast<int>(result.problems.size());
    if (result.over_missed) {
        // Practice on the problems missed before: how many came right, no points.
        Label1->setText(QStringLiteral("まちがえた %1もんの うち").arg(asked));
        Label2->setText(QString::number(result.seikai_su));
        Label3->setText(QStringLiteral("もん"));
    } else {
        Label1->setText(QStringLiteral("あなたのとくてんは"));
        Label2->setText(QString::number(result.points()));
        Label3->setText(QStringLiteral("てん"));
    }
    lblhomeru->setText(praise(result.seikai_su, asked));
    // A slot with nothing in it (a set of fewer problems) is nothing to learn.
    for (const ProblemResult &problem : result.problems)
        if (!problem.right && !problem.kanji.isEmpty() && missed_.size() < static_cast<qsizetype>(lblmatigai.size()))
            missed_ << problem;
    cmdmatigai->setVisible(!missed_.isEmpty());
    lay_out(inner);

    cmdkekka->hide();
    if (mkanji2::state().seiseki_siyou) {
        // A drill over the missed problems is practice: the table only shows.
        if (!result.over_missed)
            record_drill();
        cmdkekka->show();
    }
}

void frmtokuten::lay_out(QSize inner)
{
    // The layout runs the full width of the window; the greeting needs it at
    // least 5:4, so a narrower screen gets a centred 5:4 stage.
    const Stage stage = fit_stage(inner, std::max<double>(inner.width(), narrowest * inner.height()), inner.height());
    stage_->setGeometry(stage.rect);
    const int w = stage.rect.width();
    const int h = stage.rect.height();
    const int u = h / 5;
    const int a = u / 5;
    const double right = w - 2.0 * u;

    // The picture beside the greeting, as tall as its line and in its own
    // proportions; the greeting takes the rest of the line.
    const int picture_width = whole(u * double(picture_size.width()) / picture_size.height());
    picture->setGeometry(0, 0, picture_width, u);
    Label1->setGeometry(picture_width, 0, w - picture_width, u);
    Label2->setGeometry(2 * u, u, 2 * u, 2 * u);
    Label3->setGeometry(4 * u, 2 * u, u, 3 * a);
    const int button_width = 2 * u;
    const int button_height = whole(0.25 * u);
    cmdkekka->setGeometry(whole(right), whole(3.75 * u), button_width, button_height);
    Command1->setGeometry(whole(right), whole(4.0 * u), button_width, button_height);
    Command2->setGeometry(Command1->x(), whole(4.25 * u), button_width, button_height);
    Command3->setGeometry(Command1->x(), whole(4.5 * u), button_width, button_height);
    // Below the points, left of the buttons: between the kind line and the
    // missed problems.
    lblkiroku->setGeometry(a, whole(3.37 * u), whole(right) - 2 * a, whole(0.35 * u));
    // Shown only when the drill was recorded, so never with lblkiroku.
    lblsusumu->setGeometry(lblkiroku->geometry());

    Label1->setFont(make_font(gothic, h * 60 / 579));
    Label2->setFont(make_font(gothic, h * 120 / 579, true));
    Label3->setFont(make_font(gothic, h * 40 / 579));
    // One size and one font for the column of buttons.
    for (QPushButton *button : {cmdkekka, Command1, Command2, Command3})
        button->setFont(make_font(gothic, 14 * h / 569));
    // Every line whole on the screen, smaller only as far as it must be.
    for (QLabel *label : {Label1, Label2, Label3})
        fit_caption(label);
    lblkiroku->setFont(make_font(gothic, h * 24 / 579, true));
    fit_caption(lblkiroku);
    lblsusumu->setFont(lblkiroku->font());
    fit_caption(lblsusumu);
    lay_out_missed(w, h, u);
}

void frmtokuten::lay_out_missed(int w, int h, int u)
{
    // Below the points and left of the buttons: the kind line, then the
    // missed problems in two rows of five cards.
    const int a = u / 5;
    const int left_width = w - 2 * u - a;
    lblhomeru->setGeometry(0, 3 * u, left_width, whole(0.37 * u));
    lblhomeru->setFont(make_font(gothic, h * 28 / 579, true));
    fit_caption(lblhomeru);
    const int card_width = left_width / 5;
    const int card_height = whole(0.64 * u);
    const int gap = std::max(2, a / 4);
    const double kanji_points = h * 31 / 579.0;
    const double reading_points = h * 14 / 579.0;
    for (size_t i = 0; i < lblmatigai.size(); ++i) {
        QLabel *card = lblmatigai[i];
        const int column = static_cast<int>(i % 5);
        const int row = static_cast<int>(i / 5);
        card->setGeometry(column * card_width + gap, whole(3.72 * u) + row * card_height + gap,
                          card_width - 2 * gap, card_height - 2 * gap);
        if (static_cast<qsizetype>(i) >= missed_.size()) {
            card->hide();
            continue;
        }
        // The reading small over the kanji, as in a pupil's textbook.
        const ProblemResult &problem = missed_[static_cast<qsizetype>(i)];
        // Inside the card's border and padding, smaller only where it must be.
        const int room = card->width() - 12;
        const auto fitting = [&](double points, const QString &text) {
            return fitted_font(make_font(card->font().family(), points), {text}, room).pointSizeF();
        };
        card->setText(QStringLiteral("<div style=\"font-size:%1pt\">%2</div><div style=\"font-size:%3pt\">%4</div>")
                          .arg(fitting(reading_points, problem.reading))
                          .arg(problem.reading.toHtmlEscaped())
                          .arg(fitting(kanji_points, problem.kanji))
                          .arg(problem.kanji.toHtmlEscaped()));
        card->show();
    }
    cmdmatigai->setGeometry(whole(w - 2.0 * u), whole(3.15 * u), 2 * u, 2 * whole(0.25 * u));
    cmdmatigai->setFont(make_font(gothic, 14 * h / 569, true));
}

void frmtokuten::record_drill()
{
    // The program folder is current afterwards, as whenever the results are touched.
    program_folder::make_current();
    pending_ = PendingRecord::start(records_, result, platform().now());
    connect(pending_, &PendingRecord::lock_held, this, &frmtokuten::show_waiting);
    connect(pending_, &PendingRecord::finished, this, [this] { take_recording(pending_->recording()); });
    // Mostly the drill is in at once, and the screen comes up with it.
    if (pending_->settle(settle_ms))
        take_recording(pending_->recording());
    else
        show_waiting();
}

void frmtokuten::show_waiting()
{
    if (recorded_)
        return;
    lblkiroku->setText(QStringLiteral("きろくしています…"));
    fit_caption(lblkiroku);
    lblkiroku->show();
}

void frmtokuten::take_recording(const Recording &recording)
{
    if (recorded_)
        return;
    recorded_ = recording.outcome;
    recording_ = recording;
    // The pupil is told on this screen.
    lblkiroku->setText(recording.saved() ? QString()
                                         : QStringLiteral("せいせきを きろくできませんでした。せんせいに いってね。"));
    fit_caption(lblkiroku);
    lblkiroku->setVisible(!lblkiroku->text().isEmpty());
    if (recording.saved() && recording.logged)
        if (const int moved = learner_practice::review_moved_on(records_.results_path(), result); moved > 0) {
            lblsusumu->setText(QStringLiteral("%1この 字が 一つ 先に すすんだよ").arg(moved));
            fit_caption(lblsusumu);
            lblsusumu->show();
        }
    // The record, its per-problem log or the ink could not be written: the teacher should know.
    if (!recording.saved() || !recording.logged || !recording.ink_kept)
        platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
}

void frmtokuten::cmdkekka_click()
{
    // The first time the table holds the record just made; later it is read
    // anew from the files, with nothing to add.
    const std::optional<Recording> recording = std::exchange(recording_, std::nullopt);
    auto *results = new frmkekka(records_, recording ? &*recording : nullptr);
    // Still on its way: the table shows it once it is in.
    if (!recorded_ && pending_)
        connect(pending_, &PendingRecord::finished, results, [this, results] {
            if (recording_)
                results->show_recording(*std::exchange(recording_, std::nullopt));
        });
    // Saved later by the results window's OK: the line that said it was not goes.
    connect(results, &frmkekka::drill_saved, this, [this] {
        recorded_ = RecordsChange::saved;
        lblkiroku->clear();
        lblkiroku->hide();
    });
    navigator::run_modal(results);
}

void frmtokuten::Command1_click()
{
    QWidget *drill = mkanji2::state().kaki_mode ? navigator::show_writing_drill()
                                                : navigator::show_reading_drill();
    if (drill)
        leave();
}

void frmtokuten::Command2_click()
{
    if (navigator::show_title())
        leave();
}

void frmtokuten::Command3_click() { mkanji2::end_program(); }

void frmtokuten::cmdmatigai_click()
{
    QList<qint16> order;
    for (const ProblemResult &problem : missed_)
        order << problem.index;
    if (navigator::show_drill_over(result.mode, order))
        leave();
}

void frmtokuten::leave()
{
    leaving_ = true;
    close();
}

void frmtokuten::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the button that has the focus, else せいせきを見る.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        if (focused && focused->isVisible())
            focused->click();
        else if (cmdkekka->isVisible())
            cmdkekka->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmtokuten::closeEvent(QCloseEvent *event)
{
    // Closed from its frame: no window would be left to go on with.
    if (!leaving_)
        mkanji2::end_program();
    QWidget::closeEvent(event);
}
