#include "windows/editor/frmmondai_mihon.h"

#include "core/drill.h"
#include "core/shared_state.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/highlight.h"
#include "windows/common/layout.h"
#include "windows/common/palette.h"
#include "windows/writing/em_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

namespace {

// The drills' colours: the reading drill's sentence on white with its kanji
// red on pale cyan, the writing drill's on pale green with its kana red on cyan.
const QColor reading_sentence(0xFF, 0xFF, 0xFF);
const QColor reading_kanji(0x80, 0xFF, 0xFF);
const QColor writing_stage(0xC0, 0xFF, 0xC0);
const QColor writing_kana(0x00, 0xFF, 0xFF);
const QColor marked_text(0xFF, 0x00, 0x00);

// What the reading drill tells when the marked part does not fit.
const QString unusable = QStringLiteral("この問題は使えません。");

// The sentence's size in points (times the enlargement) and the panels' width in twips.
constexpr double sentence_points = 24;
constexpr double panel_width = 5700;

QLabel *sentence_label(QWidget *panel, const char *name)
{
    QLabel *label = make_label(panel, QString::fromLatin1(name), QString(), Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *highlight_label(QWidget *panel, const char *name, const QColor &background)
{
    QLabel *label = sentence_label(panel, name);
    set_colours(label, background, marked_text);
    label->hide();
    return label;
}

} // namespace

ProblemPreview::ProblemPreview(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picmihon"));
    setAccessibleName(QStringLiteral("子どもに見える問題"));
    setFrameShape(QFrame::StyledPanel);
    caption_yomi_ = make_label(this, QStringLiteral("caption_yomi"), QStringLiteral("よみかた"));
    caption_kaki_ = make_label(this, QStringLiteral("caption_kaki"), QStringLiteral("かきかた"));
    yomi_panel_ = new QWidget(this);
    yomi_panel_->setObjectName(QStringLiteral("yomi_panel"));
    set_colours(yomi_panel_, reading_sentence);
    kaki_panel_ = new QWidget(this);
    kaki_panel_->setObjectName(QStringLiteral("kaki_panel"));
    set_colours(kaki_panel_, writing_stage);
    lblyomi = sentence_label(yomi_panel_, "lblyomi");
    lblyomi_kanji = highlight_label(yomi_panel_, "lblyomi_kanji", reading_kanji);
    lblkaki = sentence_label(kaki_panel_, "lblkaki");
    lblkaki_kana = highlight_label(kaki_panel_, "lblkaki_kana", writing_kana);

    auto *grid = new QGridLayout(this);
    grid->addWidget(caption_yomi_, 0, 0);
    grid->addWidget(yomi_panel_, 0, 1);
    grid->addWidget(caption_kaki_, 1, 0);
    grid->addWidget(kaki_panel_, 1, 1);
    grid->setColumnStretch(1, 1);
    for (QWidget *panel : {yomi_panel_, kaki_panel_})
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProblemPreview::set_scale(float bairitu, float kakudai)
{
    const auto &s = mkanji2::state();
    const QFont drill_font = make_font(s.font_name, sentence_points * kakudai, s.font_bold, s.font_italic);
    for (QLabel *label : {lblyomi, lblyomi_kanji, lblkaki, lblkaki_kana})
        label->setFont(drill_font);
    const QFont caption = make_font(p_gothic, 12 * kakudai);
    caption_yomi_->setFont(caption);
    caption_kaki_->setFont(caption);
    // One line of the sentence, with a little room around it as in the drills.
    const int line = QFontMetrics(drill_font).height();
    // Wide enough for ten characters, and for the eleven of the reading drill's refusal.
    const int margin = scaled(90, bairitu);
    const int width = scaled(panel_width, bairitu);
    for (QWidget *panel : {yomi_panel_, kaki_panel_}) {
        panel->setMinimumWidth(width);
        panel->setFixedHeight(line + 2 * margin);
    }
    for (QLabel *label : {lblyomi, lblkaki})
        set_cont(label, width - 2 * margin, line, margin, margin);
    align_label_to_em_box(lblkaki);
    align_label_to_em_box(lblkaki_kana);
}

void ProblemPreview::show_problem(const QString &question, const QString &answer, int ichi, int mojisu)
{
    lblyomi->clear();
    lblkaki->clear();
    lblyomi_kanji->hide();
    lblkaki_kana->hide();
    if (question.isEmpty() || answer.isEmpty())
        return;
    // The drills themselves make the sentences, from a set of this one problem.
    ProblemSet one;
    one.mondai_bun[0] = question;
    one.kotae[0] = answer;
    one.yomi_kanji[0] = answer;
    one.ichi[0] = static_cast<qint16>(ichi);
    one.mojisu[0] = static_cast<qint16>(mojisu);
    ProblemSet for_reading = one;
    Drill reading(for_reading, DrillMode::reading, QList<qint16>{0});
    if (const std::optional<QString> shown = reading.prepare()) {
        set_text_colour(lblyomi, palette().color(QPalette::WindowText));
        lblyomi->setText(*shown);
        show_highlight(lblyomi_kanji, lblyomi, reading.highlight());
    } else {
        set_text_colour(lblyomi, marked_text);
        lblyomi->setText(unusable);
    }
    Drill writing(one, DrillMode::writing, QList<qint16>{0});
    lblkaki->setText(writing.sentence());
    show_highlight(lblkaki_kana, lblkaki, writing.highlight());
}
