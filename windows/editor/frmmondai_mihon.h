#pragma once
// The editor's preview `picmihon`: the problem shown as the reading drill and
// as the writing drill will show it, in the drills' font and colours, with the
// same highlight, so that a teacher sees what a pupil will see.

#include <QFrame>
#include <QString>

class QLabel;

class ProblemPreview : public QFrame {
    Q_OBJECT

public:
    explicit ProblemPreview(QWidget *parent);

    // Sizes the preview from the editor's factors; the drill font is read here.
    void set_scale(float bairitu, float kakudai);
    // Shows one problem; nothing until it has its question and its answer.
    void show_problem(const QString &question, const QString &answer, int ichi, int mojisu);

    // The reading drill: the sentence with the kanji in, the kanji highlighted.
    QLabel *lblyomi;
    QLabel *lblyomi_kanji;
    // The writing drill: the sentence, the marked kana highlighted.
    QLabel *lblkaki;
    QLabel *lblkaki_kana;

private:
    QLabel *caption_yomi_;
    QLabel *caption_kaki_;
    QWidget *yomi_panel_;
    QWidget *kaki_panel_;
};
