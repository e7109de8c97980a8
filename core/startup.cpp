#include "core/startup.h"

#include "core/cp932.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/record_file.h"
#include "core/shared_state.h"
#include "core/text_file.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariantMap>

namespace mkanji2 {

namespace {

const QString settings_file = QStringLiteral("yomisettei.dat");

const QString store_key = QStringLiteral("password/seiseki_siyou");
const QString check_key = QStringLiteral("password/check_ari");

// The groups of the store the program writes.
const QStringList own_groups{QStringLiteral("password"), QStringLiteral("teacher")};

} // namespace

QSettings settings_store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tomoeapri"),
                     QStringLiteral("tomoeapri"));
}

namespace {

// Writes the values and reads them back as the next start will: what
// QSettings says after sync() alone is not the outcome (a junk file reports an
// error although the value went in).
QSettings::Status store_values(const QVariantMap &values)
{
    {
        auto store = settings_store();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.setValue(it.key(), it.value());
        store.sync();
        if (store.status() != QSettings::NoError)
            return store.status();
    }
    const auto stored = settings_store();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (stored.value(it.key()).toString() != it.value().toString())
            return QSettings::AccessError;
    }
    return stored.status();
}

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
}

bool settei_hozon()
{
    const QVariantMap values{{store_key, true_false(state().seiseki_siyou)},
                             {check_key, true_false(state().check_ari)}};
    QSettings::Status status = store_values(values);
    if (status == QSettings::FormatError) {
        // The error of a store that cannot be parsed sticks to every write: a
        // clean one replaces it, with what of the program's own could still be
        // read from it (a teacher's PIN), and without the junk.
        QVariantMap kept;
        {
            const auto broken = settings_store();
            for (const QString &key : broken.allKeys())
                if (own_groups.contains(key.section(u'/', 0, 0)))
                    kept.insert(key, broken.value(key));
        }
        QFile::remove(settings_store().fileName());
        {
            auto clean = settings_store();
            for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                clean.setValue(it.key(), it.value());
        }
        status = store_values(values);
    }
    return status == QSettings::NoError;
}

void kidou(const std::function<void()> &show_title)
{
    program_folder::make_current();
    read_start_settings();
    settei_yomikomi();
    show_title();
}

void end_program() { platform().end_program(); }

} // namespace mkanji2
