#include "core/startup.h"

#include "core/platform.h"
#include "core/program_folder.h"
#include "core/record_file.h"
#include "core/shared_state.h"
#include "core/text_file.h"

#include <QSettings>

namespace mkanji2 {

namespace {

const QString settings_file = QStringLiteral("yomisettei.dat");

const QString store_key = QStringLiteral("password/seiseki_siyou");

} // namespace

QSettings settings_store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tomoeapri"),
                     QStringLiteral("tomoeapri"));
}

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

void settei_yomikomi()
{
    const QString stored = settings_store().value(store_key, QStringLiteral("False")).toString();
    state().seiseki_siyou = stored == QStringLiteral("True");
}

bool settei_hozon()
{
    auto store = settings_store();
    store.setValue(store_key, state().seiseki_siyou ? QStringLiteral("True") : QStringLiteral("False"));
    store.sync();
    return store.status() == QSettings::NoError;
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
