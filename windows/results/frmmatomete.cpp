/*
 * Collects names in an editable text box, which is the dialog's only store. A file's names go into
 * the box as well, so they can be corrected before they count. The caller runs the dialog and,
 * once it is accepted, takes the result from names(), which parses the box anew on each call.
 */
#include "windows/results/frmmatomete.h"

#include "core/name_import.h"
#include "core/platform.h"
#include "core/text_file.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

// No WA_DeleteOnClose here: frmsiyousya::cmdmatomete_click keeps the dialog on the stack and still
// calls names() after exec() has returned.
frmmatomete::frmmatomete(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmmatomete"));
    setWindowTitle(QStringLiteral("まとめて いれる"));
    const float bairitu = screen_enlargement(this);
    setFont(make_font(mincho, 12 * bairitu));

    auto *layout = new QVBoxLayout(this);
    lblsetumei = make_label(this, QStringLiteral("lblsetumei"),
                            QStringLiteral("名前を１行に１人ずつ入れてください。\n"
                                           "名簿のファイル（テキストか CSV）から読むこともできます。"));
    layout->addWidget(lblsetumei);
    txtnamae = new QPlainTextEdit(this);
    txtnamae->setObjectName(QStringLiteral("txtnamae"));
    txtnamae->setAccessibleName(QStringLiteral("新しい学習者の名前"));
    txtnamae->setFont(make_font(mincho, 15.75 * bairitu));
    layout->addWidget(txtnamae, 1);

    auto *buttons = new QHBoxLayout;
    cmdfile = make_button(this, QStringLiteral("cmdfile"), QStringLiteral("ファイルから読む"),
                          {.face = QColor(0x00, 0xFF, 0xFF), .auto_default = false});
    cmdok = make_button(this, QStringLiteral("cmdok"), QStringLiteral("いれる"),
                        {.face = QColor(0x00, 0xFF, 0x00), .auto_default = false});
    cmdcancel = make_button(this, QStringLiteral("cmdcancel"), QStringLiteral("やめる"), {.auto_default = false});
    buttons->addWidget(cmdfile);
    buttons->addStretch(1);
    buttons->addWidget(cmdok);
    buttons->addWidget(cmdcancel);
    layout->addLayout(buttons);

    connect(cmdfile, &QPushButton::clicked, this, &frmmatomete::cmdfile_click);
    // Accepts without looking at the box, so a caller can get an empty list together with
    // Accepted.
    connect(cmdok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(scaled(420, bairitu), scaled(480, bairitu));
}

QStringList frmmatomete::names() const { return name_import::names_from_text(txtnamae->toPlainText()); }

void frmmatomete::cmdfile_click()
{
    const QString path = platform().open_file_name(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                   QStringLiteral("名簿|*.txt *.csv|すべてのファイル|*"));
    // Nothing was chosen: the box stays as it is, without a message.
    if (path.isEmpty())
        return;
    const auto bytes = text_file::read_bytes(path);
    // Only the ending decides how the file is parsed, in either case: LIST.CSV is read as CSV, any
    // other name as plain text. A file that cannot be opened and one that cannot be parsed both
    // end as std::nullopt and share one message.
    const auto read = bytes ? name_import::names_from_file(*bytes, path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
                            : std::nullopt;
    if (!read) {
        platform().message_box(QStringLiteral("このファイルは読めません。"), QStringLiteral("まとめて いれる"),
                               MessageButtons::ok);
        return;
    }
    // Added to what is typed already, so that two lists can be put together.
    QStringList names = this->names();
    // The box is rewritten from the parsed names: "A", an empty line and "B", plus a file with
    // "C", become the three lines A, B, C. Names that occur in both lists are not filtered out
    // here; the learner window checks for them.
    names += *read;
    txtnamae->setPlainText(names.join(u'\n'));
}
