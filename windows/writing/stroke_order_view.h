#pragma once
// The model answer's strokes one at a time, on the model: the strokes before
// drawn, the one shown in red with its number at its start and an arrow to
// its end, the rest faint. It plays once on its own; the pupil can step back
// and on, or watch it again.

#include "core/stroke_templates.h"

#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QWidget>

class QPushButton;
class QTimer;

class StrokeOrderView : public QWidget {
    Q_OBJECT

public:
    explicit StrokeOrderView(QWidget *parent = nullptr);

    // From its first stroke, in the face of the model; the strokes come from
    // the templates (a character without one is shown whole and faint).
    void show_answer(const QString &answer, const StrokeTemplates &templates, const QFont &face);
    // The buttons' sizes and fonts follow the window's layout scale.
    void set_scale(float bairitu);

    // The stroke shown, from 1, counted over the whole answer.
    int stroke() const { return shown_; }
    int stroke_count() const { return int(paths_.size()); }
    // Each stroke as drawn here: its path on the model from start to end.
    const QList<QPolygonF> &paths() const { return paths_; }

    QPushButton *cmdmae;
    QPushButton *cmdsusumu;
    QPushButton *cmdmouitido;

    // Time between strokes while it plays, in milliseconds.
    static constexpr int step_time = 900;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void cmdmae_click();
    void cmdsusumu_click();
    void cmdmouitido_click();

private:
    void play_step();
    void show_stroke(int stroke);
    // The model's em boxes and the strokes' paths on them, for the present size.
    void lay_out();
    QRectF model_area() const;

    QString answer_;
    QList<std::vector<Segment>> grid_; // per character; empty without a template
    QFont face_;
    QList<QPolygonF> paths_;
    QList<QRectF> boxes_; // each character's em box
    double em_ = 0;
    int shown_ = 0;
    QTimer *play_;
};
