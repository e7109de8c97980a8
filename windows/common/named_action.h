#pragma once
// A menu item carrying its name, so that tools and tests find it.

#include <QString>

class QAction;
class QObject;

QAction *make_action(QObject *owner, const char *name, const QString &caption);
