#pragma once

#include <QByteArray>
#include <QString>

namespace vendral {

// The bytes of a file, or the reason it was refused.
struct LoadedBytes {
    QByteArray bytes;
    QString reason;

    bool ok() const { return reason.isEmpty(); }
};

// Reads a whole regular file of at most maxBytes. Folders, devices and pipes are refused before
// they are opened (reading one might never end), and so is a file larger than maxBytes.
[[nodiscard]] LoadedBytes LoadBytes(const QString& fileName, qint64 maxBytes);

} // namespace vendral
