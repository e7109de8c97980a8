#pragma once
// Where the program keeps its own files, and making folders current.

#include <QString>

namespace program_folder {

// The executable's folder, or a per-user copy of it when that is not writable
// or when the program is installed (bin/ beside share/fudemaru/).
// Fixed at the first call (or by use() or use_installed()).
QString path();

// Tests and the per-user fallback point the program folder elsewhere.
void use(const QString &folder);

// An installed program: the user's own folder, brought up to the shipped
// files (refresh), or when it cannot be used, the shipped folder itself, to
// read from.
void use_installed(const QString &shipped, const QString &own);

// Brings the user's folder up to the files shipped with the installed
// version. The user's data (settings, learner list, results) is seeded once
// and never touched again. Every other file is the program's: tables and
// sounds follow the shipped ones; a shipped problem set follows them while
// the teacher has not changed it, stays deleted when the teacher deleted it,
// and goes when it is no longer shipped. A teacher's own sets are never
// touched. What the program wrote is remembered in a hidden list in the
// folder. False when the folder cannot be made or written.
bool refresh(const QString &shipped, const QString &own);

// The user's folder an installed program could not use, or empty.
QString unusable_folder();

// Makes the program folder current; false when it cannot be entered.
bool make_current();

// hozon_basyo as a folder: "app_path" (exactly) is the program folder. The
// folder is made current and its path handed back; a folder that cannot be
// entered falls back to the program folder.
QString enter_problem_folder(const QString &hozon_basyo);

} // namespace program_folder
