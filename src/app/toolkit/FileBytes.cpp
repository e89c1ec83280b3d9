#include "app/toolkit/FileBytes.h"

#include <QFile>
#include <QFileInfo>

namespace vendral {

namespace {

LoadedBytes refused(const QString& reason)
{
    return {QByteArray(), reason};
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("it is larger than the %1 bytes the program reads for a file of this kind")
        .arg(maxBytes);
}

} // namespace

LoadedBytes LoadBytes(const QString& fileName, qint64 maxBytes)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return refused(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return refused(QStringLiteral("it is not a regular file (a folder, a device or a pipe)"));
    if (info.size() > maxBytes)
        return refused(tooLarge(maxBytes));

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    // One byte more than allowed tells a file that grew since it was measured.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    if (bytes.size() > maxBytes)
        return refused(tooLarge(maxBytes));
    return {std::move(bytes), QString()};
}

} // namespace vendral
