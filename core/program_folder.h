#pragma once
// Where the program keeps its own files, and making folders current.

#include <QString>

namespace program_folder {

// The executable's folder, or a per-user copy of it when that is not writable
// or when the program is installed (bin/ beside share/fudemaru/).
// Fixed at the first call (or by use()).
QString path();

// Tests and the per-user fallback point the program folder elsewhere.
void use(const QString &folder);

// Makes the program folder current; false when it cannot be entered.
bool make_current();

// hozon_basyo as a folder: "app_path" (exactly) is the program folder. The
// folder is made current and its path handed back; a folder that cannot be
// entered falls back to the program folder.
QString enter_problem_folder(const QString &hozon_basyo);

} // namespace program_folder
