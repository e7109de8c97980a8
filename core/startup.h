#pragma once
// Start-up: the settings file yomisettei.dat, the settings-store flag, and
// the entry point kidou.

#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QString>
#include <functional>

namespace mkanji2 {

// What a fresh install or a broken settings file starts with.
inline const QString default_folder = QStringLiteral("app_path");
inline const QString default_font = QStringLiteral("Klee One");

// Makes the program folder current, reads yomisettei.dat and the flag, then
// shows the title screen.
void kidou(const std::function<void()> &show_title);

// The per-user settings store (application and organisation "tomoeapri").
QSettings settings_store();

// Sets these entries ("group/key" to a plain ASCII text) and takes these
// groups out of the settings store, line by line: everything else in it
// (other groups, comments, a line QSettings cannot parse) stays as it was.
// False when the store could not be written or does not read back so.
bool change_settings_store(const QMap<QString, QString> &entries, const QStringList &removed_groups = {});

// Reads the settings-store flags into seiseki_siyou, check_ari and furigana_ari.
void settei_yomikomi();
// Stores seiseki_siyou, check_ari and furigana_ari as "True" or "False". False when the
// store could not be written (a full disk).
bool settei_hozon();

// Reads yomisettei.dat from the program folder into the shared state; a
// missing, short or garbled file leaves the defaults. False when it could not
// be read whole.
bool read_start_settings();

// Makes the program folder current and replaces yomisettei.dat with one
// record. False when the file could not be written.
bool write_start_settings(const QString &folder, const QString &font, bool bold, bool italic);

// A problem folder that yomisettei.dat brings back exactly at the next start:
// no double quote, and every character with a code page 932 form of its own.
bool can_store_folder(const QString &folder);

// Ends the process at once, as every end command does, once every drill on
// its way into the records is in.
void end_program();

} // namespace mkanji2
