/*
 * Keeps one text in the settings store; whether the key is present tells an empty name from one
 * never stored.
 */
#include "core/class_name.h"

#include "core/startup.h"

namespace class_name {

namespace {
const QString key = QStringLiteral("password/kurasumei");
} // namespace

std::optional<QString> stored()
{
    const auto store = mkanji2::settings_store();
    if (!store.contains(key))
        return std::nullopt;
    return store.value(key).toString();
}

bool store(const QString &name)
{
    {
        // The inner block destroys this store before stored() opens its own.
        auto store = mkanji2::settings_store();
        store.setValue(key, name);
        store.sync();
        if (store.status() != QSettings::NoError)
            return false;
    }
    // As the next start will read it.
    return stored() == name;
}

} // namespace class_name
