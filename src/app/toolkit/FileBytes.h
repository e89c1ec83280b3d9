#pragma once

#include "app/toolkit/FileStatus.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace vendral {

// The bytes of a file, or the reason it was refused.
struct LoadedBytes {
    QByteArray bytes;
    QString reason;

    bool ok() const { return reason.isEmpty(); }
};

// Opens a file for reading without waiting: opening a named pipe for reading would otherwise block
// until something writes to it. The open handle is refused unless it is a regular file (not a pipe,
// a device, a socket or a folder, whose reading could wait for ever); `expected` names what the
// file should have been, for the reason ("a picture file").
[[nodiscard]] FileStatus openRegularFile(const QString& fileName, QFile& file, const QString& expected);

// Reads a whole regular file of at most maxBytes; anything else, or a larger file, is refused.
[[nodiscard]] LoadedBytes LoadBytes(const QString& fileName, qint64 maxBytes);

} // namespace vendral
