#include "app/toolkit/Platform.h"

#include "app/toolkit/FileBytes.h"
#include "app/toolkit/PictureChecks.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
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

namespace {

// Refuses what would freeze the decoder or outgrow the limits, from the file's own header.
FileStatus checkBeforeDecoding(QFile& file, QImageReader& reader, const QByteArray& format)
{
    if (format == "jpeg" || format == "jpg") {
        const qint64 size = file.size();
        const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
        const int scans = bytes ? countJpegScans(bytes, size) : countJpegScans(file.readAll());
        if (bytes)
            file.unmap(const_cast<uchar*>(bytes));
        file.seek(0);
        if (scans > MaxJpegScans)
            return {QStringLiteral("it is a JPEG picture in %1 scans, more than the %2 any real picture has; "
                                   "decoding it would take too long")
                        .arg(scans)
                        .arg(MaxJpegScans)};
    }
    if (format == "gif")
        // Every frame is decoded into the logical screen, whatever size the first frame announces.
        if (const std::optional<QSize> screen = gifLogicalScreen(file.peek(10)))
            if (const std::optional<QString> problem = pictureSizeProblem(*screen))
                return {*problem};
    if (format == "png")
        if (const std::optional<QString> problem = pngSizeProblem(file.peek(24)))
            return {*problem};
    const QSize announced = format == "bmp" ? bitmapSize(reader.size()) : reader.size();
    if (const std::optional<QString> problem = pictureSizeProblem(announced))
        return {*problem};
    return {};
}

} // namespace

LoadedPicture LoadPicture(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const auto refuse = [](const QString& reason) { return LoadedPicture{QImage(), reason}; };
    QFile file;
    if (const FileStatus opened = openRegularFile(fileName, file, QStringLiteral("a picture file"));
        !opened.ok())
        return refuse(opened.reason);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "jpg" && format != "gif" && format != "bmp" && format != "png")
        return refuse(reader.canRead() ? QStringLiteral("it is not a JPEG, GIF, BMP or PNG picture")
                                       : QStringLiteral("it is not a picture the program can read"));
    if (const FileStatus checked = checkBeforeDecoding(file, reader, format); !checked.ok())
        return refuse(checked.reason);
    reader.setAllocationLimit(static_cast<int>(MaxPictureBytes / (1024 * 1024)));
    QImage picture = reader.read();
    if (picture.isNull()) {
        const QString reason = reader.errorString();
        return refuse(reason.isEmpty() ? QStringLiteral("it could not be read") : reason);
    }
    // A decoder may produce another size than the header announced.
    if (const std::optional<QString> problem = pictureSizeProblem(picture.size()))
        return refuse(*problem);
    // Maps exported with a transparent background would turn black in the map window, which keeps
    // no alpha: they are laid on white paper instead.
    if (picture.hasAlphaChannel()) {
        QImage paper(picture.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, picture);
        return {paper, QString()};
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
