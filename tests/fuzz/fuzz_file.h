#pragma once
// For targets whose reader takes a path: the input as a file in a folder of
// its own, made once per process.

#include <QByteArray>
#include <QString>

// Writes the input to a file of that name and hands back its path.
QString fuzz_file(const QString &name, const QByteArray &input);
