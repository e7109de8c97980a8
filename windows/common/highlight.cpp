#include "windows/common/highlight.h"

#include <QLabel>

void show_highlight(QLabel *label, const QLabel *sentence, const Highlight &highlight)
{
    if (!highlight.shown) {
        label->hide();
        return;
    }
    const int left = highlight_left(sentence->x(), sentence->font().pointSizeF(), highlight.ichi);
    label->setText(highlight.text);
    label->adjustSize();
    label->move(left, sentence->y());
    label->show();
    label->raise();
}
