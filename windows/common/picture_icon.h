#pragma once
// Icons of the program's pictures, one per picture for the whole run. Qt
// caches the pixmaps it draws of an icon (a greyed face, a title-bar size)
// under that icon, so a fresh icon in every window left new pixmaps behind
// each time the window was shown.

#include <QIcon>
#include <QString>

// The icon of ":/pictures/<name>".
const QIcon &picture_icon(const QString &name);
