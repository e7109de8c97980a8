#pragma once
// The class's name for the printed overview ("３年１組"): a setting
// `kurasumei` in the settings store, asked for once.

#include <QString>
#include <optional>

namespace class_name {

// Nothing until a name was stored (an empty one counts: the teacher wants none).
std::optional<QString> stored();

// False when the store could not keep it.
bool store(const QString &name);

} // namespace class_name
