#include "windows/common/stage.h"

#include "windows/common/palette.h"

#include <QMainWindow>
#include <QWidget>

#include <algorithm>
#include <cmath>

Stage fit_stage(QSize inner, double design_width, double design_height)
{
    Stage stage;
    const float by_width = static_cast<float>(inner.width()) / static_cast<float>(design_width);
    const float by_height = static_cast<float>(inner.height()) / static_cast<float>(design_height);
    stage.bairitu = std::max(0.1f, std::min(by_width, by_height));
    const int width = static_cast<int>(std::lround(design_width * stage.bairitu));
    const int height = static_cast<int>(std::lround(design_height * stage.bairitu));
    stage.rect = QRect((inner.width() - width) / 2, (inner.height() - height) / 2, width, height);
    return stage;
}

QWidget *make_stage(QMainWindow *window, const QColor &background, const QColor &text)
{
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    set_colours(client, background, text);
    window->setCentralWidget(client);
    auto *stage = new QWidget(client);
    stage->setObjectName(QStringLiteral("stage"));
    return stage;
}
