#include "windows/results/frmink.h"

#include "core/platform.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmink::frmink(const QImage &picture, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmink"));
    setWindowTitle(QStringLiteral("かいた字"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    picink = new QLabel(this);
    picink->setObjectName(QStringLiteral("picink"));
    picink->setAccessibleName(windowTitle());
    layout->addWidget(picink);
    cmdtojiru = make_button(this, QStringLiteral("cmdtojiru"), QStringLiteral("とじる"));
    cmdtojiru->setFont(make_font(p_gothic, 9));
    layout->addWidget(cmdtojiru, 0, Qt::AlignRight);
    connect(cmdtojiru, &QPushButton::clicked, this, &QDialog::close);
    show_furigana(this);

    // At most as wide as the results window beneath it, and short enough for
    // the window with its frame and button to stay on the screen.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const QMargins margins = layout->contentsMargins();
    const int frame = 40; // the title bar and borders a window manager adds
    const QSize most(std::min(640, room.width() - margins.left() - margins.right() - frame),
                     room.height() - margins.top() - margins.bottom() - layout->spacing()
                         - cmdtojiru->sizeHint().height() - frame);
    const bool fits = picture.width() <= most.width() && picture.height() <= most.height();
    picink->setPixmap(QPixmap::fromImage(
        fits ? picture : picture.scaled(most.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void show_ink(QWidget *parent, const std::optional<QImage> &picture)
{
    if (!picture || picture->isNull()) {
        platform().message_box(picture ? QStringLiteral("かいた字のファイルを読みこめませんでした。")
                                       : QStringLiteral("見つかりません。"),
                               QStringLiteral("かいた字"), MessageButtons::ok);
        return;
    }
    (new frmink(*picture, parent))->open();
}
