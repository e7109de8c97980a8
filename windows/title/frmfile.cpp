#include "windows/title/frmfile.h"

#include "core/platform.h"
#include "core/program_folder.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The design's inner size, in twips.
constexpr double design_width = 4050;
constexpr double design_height = 3300;

// The root of the volume a folder lies on: what a drive letter names elsewhere.
QString volume_root(const QString &folder)
{
    const QStorageInfo volume(folder);
    return volume.isValid() ? QDir(volume.rootPath()).absolutePath() : QString();
}

} // namespace

frmfile::frmfile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmfile"));
    setWindowTitle(QStringLiteral("ふでまる"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    create_controls();
    form_load();
}

void frmfile::create_controls()
{
    txthenko = new QLineEdit(this);
    txthenko->setObjectName(QStringLiteral("txthenko"));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QTreeWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setHeaderHidden(true);
    Dir1->setRootIsDecorated(false);
    Dir1->setItemsExpandable(false);
    Dir1->setExpandsOnDoubleClick(false);
    txthenko->setAccessibleName(QStringLiteral("問題の保存場所"));
    Drive1->setAccessibleName(QStringLiteral("ドライブ"));
    Dir1->setAccessibleName(QStringLiteral("フォルダー"));
    cmdhenko = make_button(this, "cmdhenko", QStringLiteral("決定"),
                           {.tooltip = QStringLiteral("問題の保存場所を決定します。"), .auto_default = true});
    CMDCANCEL = make_button(this, "CMDCANCEL", QStringLiteral("やめる"),
                            {.tooltip = QStringLiteral("やめて元にもどります。"), .auto_default = true});
    cmdmodoru = make_button(this, "cmdmodoru", QStringLiteral("元に戻す"),
                            {.tooltip = QStringLiteral("元の保存場所に戻します。"), .auto_default = true});

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmfile::Drive1_change);
    connect(Dir1, &QTreeWidget::itemActivated, this, &frmfile::Dir1_dblclick);
    connect(cmdhenko, &QPushButton::clicked, this, &frmfile::cmdhenko_click);
    connect(CMDCANCEL, &QPushButton::clicked, this, &frmfile::CMDCANCEL_click);
    connect(cmdmodoru, &QPushButton::clicked, this, &frmfile::cmdmodoru_click);
}

void frmfile::form_load()
{
    // Twips are 1/1440 inch: the design keeps its size in inches on an 800×600
    // screen and grows with a larger one.
    kakudai = screen_enlargement(this);
    bairitu = static_cast<float>(logicalDpiY()) / 1440.0f * kakudai;
    set_form();
    setFixedSize(scaled(design_width, bairitu), scaled(design_height, bairitu));
    centre_on_screen(this);
    list_drives();
    Drive1_change();
}

void frmfile::set_form()
{
    setFont(make_font(p_gothic, 9 * kakudai));
    set_cont_scaled(txthenko, bairitu, 3855, 375, 0, 120);
    set_cont_scaled(Drive1, bairitu, 2055, 300, 60, 600);
    set_cont_scaled(Dir1, bairitu, 1695, 2610, 2280, 600);
    set_cont_scaled(cmdhenko, bairitu, 1335, 375, 360, 1200);
    set_cont_scaled(CMDCANCEL, bairitu, 1275, 375, 360, 1800);
    set_cont_scaled(cmdmodoru, bairitu, 1335, 375, 360, 2400);
    Dir1->setIndentation(scaled(150, bairitu));
}

// The machine's "drives": the file-system roots and every mounted volume, with
// the current one shown.
void frmfile::list_drives()
{
    QStringList roots;
    for (const QFileInfo &drive : QDir::drives())
        roots << QDir(drive.absoluteFilePath()).absolutePath();
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots << QDir(volume.rootPath()).absolutePath();
    roots << volume_root(QDir::currentPath()) << volume_root(program_folder::path());
    roots.removeAll(QString());
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());

    const QSignalBlocker quiet(Drive1);
    Drive1->clear();
    for (const QString &root : roots) {
        const QString name = QStorageInfo(root).name();
        const QString shown = QDir::toNativeSeparators(root);
        Drive1->addItem(name.isEmpty() ? shown : QStringLiteral("%1 [%2]").arg(shown, name), root);
    }
    Drive1->setCurrentIndex(Drive1->findData(volume_root(QDir::currentPath())));
}

void frmfile::Drive1_change()
{
    const QString root = Drive1->currentData().toString();
    // A drive opens on its current folder: the current one when it lies there.
    const QString current = QDir::currentPath();
    const QString folder = volume_root(current) == root ? current : root;
    while (!open_folder(folder)) {
        const auto answer = platform().message_box(QStringLiteral("フロッピーディスクを入れてね。"),
                                                   QStringLiteral("フロッピーがないよ"), MessageButtons::yes_no);
        if (answer == MessageAnswer::yes)
            continue;
        const int home = Drive1->findData(volume_root(program_folder::path()));
        // Changing the list runs this again, for the program folder's drive.
        if (home >= 0 && home != Drive1->currentIndex())
            Drive1->setCurrentIndex(home);
        return;
    }
}

// Points Dir1 at a folder: its path from the drive's root down, then its
// subfolders. The folder becomes current and fills txthenko. False, with
// nothing changed, when it cannot be entered.
bool frmfile::open_folder(const QString &folder)
{
    const QString path = QDir(folder).absolutePath();
    if (!QFileInfo(path).isDir() || !QDir::setCurrent(path))
        return false;
    dir_path_ = path;

    const QString root = volume_root(path);
    QStringList chain{path};
    while (chain.constFirst() != root && !QDir(chain.constFirst()).isRoot())
        chain.prepend(QFileInfo(chain.constFirst()).path());

    Dir1->clear();
    const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem *item = nullptr;
    const auto add = [this](QTreeWidgetItem *above, const QString &shown, const QString &folder, const QIcon &icon) {
        auto *added = above ? new QTreeWidgetItem(above, {shown}) : new QTreeWidgetItem(Dir1, {shown});
        added->setIcon(0, icon);
        added->setData(0, Qt::UserRole, folder);
        added->setToolTip(0, QDir::toNativeSeparators(folder)); // the list is narrow
        return added;
    };
    for (const QString &step : chain)
        item = add(item, item ? QFileInfo(step).fileName() : QDir::toNativeSeparators(step), step, open_icon);
    const QStringList subfolders =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString &name : subfolders)
        add(item, name, QDir(path).filePath(name), closed_icon);
    Dir1->expandAll();
    Dir1->setCurrentItem(item);
    Dir1->scrollToItem(item);
    txthenko->setText(QDir::toNativeSeparators(path));
    return true;
}

void frmfile::Dir1_dblclick(QTreeWidgetItem *item)
{
    // A folder that cannot be entered leaves the list where it was.
    open_folder(item->data(0, Qt::UserRole).toString());
}

void frmfile::store_folder(const QString &folder)
{
    auto &s = mkanji2::state();
    if (!mkanji2::write_start_settings(folder, s.font_name, s.font_bold, s.font_italic))
        platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    // The choice holds for this run even when the file could not keep it.
    s.hozon_basyo = folder;
    close();
}

// The text is taken as typed, when the settings file can keep it: the title
// screen falls back to the program folder when it names no folder it can enter.
void frmfile::cmdhenko_click()
{
    // One that yomisettei.dat cannot bring back would be forgotten at the next start.
    if (!mkanji2::can_store_folder(txthenko->text())) {
        platform().message_box(QStringLiteral("このフォルダは保存場所にできません。\r"
                                              "フォルダの名前に使えない文字があります。"),
                               QStringLiteral("エラー"), MessageButtons::ok);
        return;
    }
    store_folder(txthenko->text());
}

void frmfile::cmdmodoru_click() { store_folder(mkanji2::default_folder); }

void frmfile::CMDCANCEL_click() { close(); }

void frmfile::closeEvent(QCloseEvent *event)
{
    program_folder::make_current();
    QWidget::closeEvent(event);
}
