#include "app/toolkit/Platform.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QWidget>

namespace vendral {

void SetWindowPos(QWidget* window, int insertAfter, int x, int y, int cx, int cy, unsigned flags)
{
    if (!window)
        return;
    const bool visible = window->isVisible();
    const QRect before = window->geometry();
    if (flags & SWP_NOACTIVATE)
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (insertAfter == HWND_TOPMOST)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!(flags & SWP_NOMOVE))
        window->move(x, y);
    else
        window->move(before.topLeft());
    if (!(flags & SWP_NOSIZE))
        window->resize(cx, cy);
    // Changing window flags hides a window; show it again as it was.
    if (visible)
        window->show();
}

void ClipboardClear()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

LoadedPicture LoadPicture(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const auto refuse = [](const QString& reason) { return LoadedPicture{QImage(), reason}; };
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "jpg" && format != "gif" && format != "bmp") {
        if (!QFile::exists(fileName))
            return refuse(QStringLiteral("the file does not exist"));
        return refuse(reader.canRead() ? QStringLiteral("it is not a JPEG, GIF or BMP picture")
                                       : QStringLiteral("it is not a picture the program can read"));
    }
    const QSize size = reader.size();
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return refuse(
            QStringLiteral("the picture is %1 x %2 pixels, larger than the %3 x %3 the program can show")
                .arg(size.width())
                .arg(size.height())
                .arg(MaxPictureSide));
    QImage picture = reader.read();
    if (picture.isNull()) {
        const QString reason = reader.errorString();
        return refuse(reason.isEmpty() ? QStringLiteral("it could not be read") : reason);
    }
    return {picture, QString()};
}

FileStatus SaveBytes(const QByteArray& bytes, const QString& fileName)
{
    QSaveFile file(fileName);
    auto fail = [&](bool opened) {
        const QString reason = file.errorString();
        FileStatus status{
            reason.isEmpty() || reason == QLatin1String("Unknown error")
                ? QStringLiteral("the file could not be written completely (the disk may be full)")
                : reason};
        if (opened)
            file.cancelWriting();
        return status;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(false);
    // Short files sit in Qt's buffer until the end: flush them here, since a failure while closing
    // would not stop commit() from putting the cut-off file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(true);
    if (!file.commit())
        return fail(false);
    return {};
}

FileStatus SavePicture(const QImage& picture, const QString& fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return {QStringLiteral("the picture could not be converted to a bitmap")};
    return SaveBytes(bytes, fileName);
}

} // namespace vendral
