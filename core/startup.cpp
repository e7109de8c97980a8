#include "core/startup.h"

#include "core/cp932.h"
#include "core/pending_record.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/record_file.h"
#include "core/shared_state.h"
#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace mkanji2 {

namespace {

const QString settings_file = QStringLiteral("yomisettei.dat");

const QString store_key = QStringLiteral("password/seiseki_siyou");
const QString check_key = QStringLiteral("password/check_ari");
const QString furigana_key = QStringLiteral("password/furigana_ari");

} // namespace

QSettings settings_store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tomoeapri"),
                     QStringLiteral("tomoeapri"));
}

namespace {

// Whether a fresh store reads back every entry so and holds none of the groups.
bool reads_back(const QMap<QString, QString> &entries, const QStringList &removed_groups)
{
    const auto stored = settings_store();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (stored.value(it.key()).toString() != it.value())
            return false;
    const QStringList groups = stored.childGroups();
    return std::none_of(removed_groups.cbegin(), removed_groups.cend(),
                        [&](const QString &group) { return groups.contains(group); });
}

// The section a line opens ("[password]" is password), or nothing.
std::optional<QByteArray> section_of(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith('[') || !trimmed.endsWith(']'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.size() - 2);
}

// The store's text with the entries set and the groups gone, every other line
// kept byte for byte: a line QSettings cannot parse, the comments and the
// groups of other programs stay as they were. Our keys and values are plain
// ASCII, which the ini format writes as they are.
QByteArray edited(const QByteArray &text, const QMap<QString, QString> &entries, const QStringList &removed_groups)
{
    const bool crlf = text.contains("\r\n");
    const QByteArray end_of_line = crlf ? "\r\n" : "\n";
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    QList<QByteArray> kept;
    QByteArray section = "General";
    bool dropping = false;
    QMap<QString, QString> missing = entries;
    for (const QByteArray &line : lines) {
        if (const auto opened = section_of(line)) {
            section = *opened;
            dropping = removed_groups.contains(QString::fromLatin1(section));
        }
        if (dropping)
            continue;
        const qsizetype equals = line.indexOf('=');
        const QString key = QString::fromLatin1(section) + u'/' + QString::fromLatin1(line.left(equals).trimmed());
        if (equals > 0 && entries.contains(key)) {
            kept << line.left(equals).trimmed() + '=' + entries.value(key).toLatin1();
            missing.remove(key);
            continue;
        }
        kept << line;
    }
    for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
        const QByteArray group = it.key().section(u'/', 0, 0).toLatin1();
        const QByteArray entry = it.key().section(u'/', 1).toLatin1() + '=' + it.value().toLatin1();
        // After the group's last entry, or in a new group at the end.
        qsizetype at = -1;
        bool in_group = false;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            if (const auto opened = section_of(kept[i])) {
                in_group = *opened == group;
                if (in_group)
                    at = i + 1;
            } else if (in_group && !kept[i].trimmed().isEmpty()) {
                at = i + 1;
            }
        }
        if (at < 0) {
            if (!kept.isEmpty() && !kept.last().trimmed().isEmpty())
                kept << QByteArray();
            kept << '[' + group + ']';
            at = kept.size();
        }
        kept.insert(at, entry);
    }
    return kept.join(end_of_line) + end_of_line;
}

} // namespace

bool change_settings_store(const QMap<QString, QString> &entries, const QStringList &removed_groups)
{
    // Line by line rather than through QSettings, which writes back only what
    // it could parse and drops every comment.
    const QString path = settings_store().fileName();
    const bool exists = QFileInfo::exists(path);
    const auto text = exists ? text_file::read_bytes(path) : std::optional<QByteArray>(QByteArray());
    if (!text || (!exists && !QDir().mkpath(QFileInfo(path).path()))
        || !text_file::write_bytes(path, edited(*text, entries, removed_groups)))
        return false;
    if (reads_back(entries, removed_groups))
        return true;
    // A line that hides what follows it (an open quote): QSettings writes the
    // store anew with everything it could still read.
    {
        auto store = settings_store();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            store.setValue(it.key(), it.value());
        for (const QString &group : removed_groups)
            store.remove(group);
        store.sync();
    }
    return reads_back(entries, removed_groups);
}

namespace {

QString true_false(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

bool read_start_settings()
{
    auto &s = state();
    s.hozon_basyo = default_folder;
    s.font_name = default_font;
    s.font_bold = false;
    s.font_italic = false;

    program_folder::make_current();
    const auto text = text_file::read(settings_file);
    if (!text)
        return false;
    RecordReader reader(*text);
    QString folder, font;
    bool bold = false, italic = false;
    if (!reader.read_text(folder) || !reader.read_text(font) || !reader.read_boolean(bold)
        || !reader.read_boolean(italic))
        return false;
    // An empty field is no folder and no face: keep what works.
    if (!folder.isEmpty())
        s.hozon_basyo = folder;
    if (!font.isEmpty())
        s.font_name = font;
    s.font_bold = bold;
    s.font_italic = italic;
    return true;
}

bool write_start_settings(const QString &folder, const QString &font, bool bold, bool italic)
{
    program_folder::make_current();
    RecordWriter writer;
    writer.quoted({folder, font, bold, italic});
    return text_file::write(program_folder::path() + u'/' + settings_file, writer.text());
}

bool can_store_folder(const QString &folder)
{
    if (folder.contains(u'"'))
        return false;
    // Spelt the Windows way (a wave dash) it would name another folder here.
    const auto bytes = cp932::encode(folder);
    return bytes && cp932::decode(*bytes) == folder;
}

void settei_yomikomi()
{
    const QString stored = settings_store().value(store_key, QStringLiteral("False")).toString();
    state().seiseki_siyou = stored == QStringLiteral("True");
    // On unless switched off: a store from before the check has no entry.
    state().check_ari = settings_store().value(check_key, QStringLiteral("True")).toString() != QStringLiteral("False");
    state().furigana_ari =
        settings_store().value(furigana_key, QStringLiteral("True")).toString() != QStringLiteral("False");
}

bool settei_hozon()
{
    return change_settings_store({{store_key, true_false(state().seiseki_siyou)},
                                  {check_key, true_false(state().check_ari)},
                                  {furigana_key, true_false(state().furigana_ari)}});
}

void kidou(const std::function<void()> &show_title)
{
    program_folder::make_current();
    read_start_settings();
    settei_yomikomi();
    // An installed program whose own folder cannot be made or written runs
    // from the shipped files: the sets are there, but nothing can be kept.
    if (const QString unusable = program_folder::unusable_folder(); !unusable.isEmpty())
        platform().message_box(QStringLiteral("ふでまるのフォルダが使えないので、\r"
                                              "成績や問題を保存できません。\r")
                                   + QDir::toNativeSeparators(unusable)
                                   + QStringLiteral("\rおとなの方が、このフォルダを作れるように\r"
                                                    "（同じ名前のファイルがあれば動かして）、\r"
                                                    "書きこめるようにしてください。"),
                               QStringLiteral("エラー"), MessageButtons::ok);
    show_title();
}

void end_program()
{
    // A drill still on its way into the records is waited for, and one that
    // could not go in is told of, never lost without a word.
    if (!PendingRecord::finish_all().isEmpty())
        platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    platform().end_program();
}

} // namespace mkanji2
