#include "windows/common/named_action.h"

#include <QAction>

QAction *make_action(QObject *owner, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}
