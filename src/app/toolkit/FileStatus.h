#pragma once

#include <QImage>
#include <QString>

namespace vendral {

// The outcome of a file operation: empty reason on success, otherwise why it failed, in words
// that complete "The file ... could not be used: ".
struct FileStatus {
    QString reason;

    bool ok() const { return reason.isEmpty(); }
};

// A picture read from a file, or the reason it was refused. On success the picture is null only
// for the empty name, which stands for "no picture".
struct LoadedPicture {
    QImage picture;
    QString reason;

    bool ok() const { return reason.isEmpty(); }
};

} // namespace vendral
