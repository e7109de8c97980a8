#include "windows/common/picture_icon.h"

#include <QHash>

const QIcon &picture_icon(const QString &name)
{
    // Never destroyed: the icons outlive every window, up to the end of the program.
    static auto *icons = new QHash<QString, QIcon>;
    auto found = icons->find(name);
    if (found == icons->end())
        found = icons->insert(name, QIcon(QStringLiteral(":/pictures/") + name));
    return *found;
}
