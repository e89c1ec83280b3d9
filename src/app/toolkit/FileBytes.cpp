/*
 * Opens files for reading only when the opened handle is a regular file, and reads such files
 * whole up to a size limit. openRegularFile opens with O_NONBLOCK, checks the handle's kind with
 * fstat, and hands the descriptor to a QFile that then owns it. LoadBytes builds on it and checks
 * the size both before and after reading. Failures come back as readable reasons, not as errors.
 */
#include "app/toolkit/FileBytes.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vendral {

namespace {

// Why an open handle is something other than a regular file, or nothing for a regular file.
std::optional<QString> irregularFileReason(int fileDescriptor, const QString& expected)
{
    // fstat on the descriptor checks the file actually opened, not whatever the name refers to
    // later.
    struct stat status {};
    if (::fstat(fileDescriptor, &status) != 0)
        return QStringLiteral("its kind could not be determined");
    const mode_t type = status.st_mode & S_IFMT;
    if (type == S_IFREG)
        return std::nullopt;
    const auto notA = [&](const char* what) {
        // For example, a pipe with expected "a picture file" gives "it is a named pipe, not a
        // picture file".
        return QStringLiteral("it is %1, not %2").arg(QLatin1String(what), expected);
    };
    switch (type) {
    case S_IFIFO:
        return notA("a named pipe");
    case S_IFCHR:
    case S_IFBLK:
        return notA("a device");
    case S_IFSOCK:
        return notA("a socket");
    case S_IFDIR:
        return notA("a folder");
    default:
        return notA("not a regular file");
    }
}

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

FileStatus openRegularFile(const QString& fileName, QFile& file, const QString& expected)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is kept before strerror or any other call can change it.
        const int error = errno;
        if (error == ENOENT)
            return {QStringLiteral("the file does not exist")};
        return {
            QStringLiteral("it could not be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(error)))};
    }
    // Until QFile takes it, the descriptor belongs here and is closed on every refusal.
    if (const std::optional<QString> reason = irregularFileReason(fd, expected)) {
        ::close(fd);
        return {*reason};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {QStringLiteral("it could not be opened (%1)").arg(file.errorString())};
    }
    return {};
}

LoadedBytes LoadBytes(const QString& fileName, qint64 maxBytes)
{
    QFile file;
    if (const FileStatus opened = openRegularFile(fileName, file, QStringLiteral("a regular file"));
        !opened.ok())
        return refused(opened.reason);
    if (file.size() > maxBytes)
        return refused(tooLarge(maxBytes));
    // One byte more than allowed tells a file that grew since it was measured.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    // For example, with maxBytes 1000, a file measured at 900 that has since grown to 1500 yields
    // 1001 bytes here and is refused.
    if (bytes.size() > maxBytes)
        return refused(tooLarge(maxBytes));
    return {std::move(bytes), QString()};
}

} // namespace vendral
