#include "windows/results/frmink.h"

#include "core/platform.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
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
    // At most as wide as the results window beneath it.
    picink->setPixmap(QPixmap::fromImage(
        picture.width() > 640 ? picture.scaledToWidth(640, Qt::SmoothTransformation) : picture));
    layout->addWidget(picink);
    cmdtojiru = make_button(this, QStringLiteral("cmdtojiru"), QStringLiteral("とじる"));
    cmdtojiru->setFont(make_font(p_gothic, 9));
    layout->addWidget(cmdtojiru, 0, Qt::AlignRight);
    connect(cmdtojiru, &QPushButton::clicked, this, &QDialog::close);
}

void show_ink(QWidget *parent, const std::optional<QImage> &picture)
{
    if (!picture) {
        platform().message_box(QStringLiteral("見つかりません。"), QStringLiteral("かいた字"), MessageButtons::ok);
        return;
    }
    (new frmink(*picture, parent))->open();
}
