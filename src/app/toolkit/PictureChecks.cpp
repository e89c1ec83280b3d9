#include "app/toolkit/PictureChecks.h"

#include "app/toolkit/Platform.h"

#include <limits>

namespace vendral {

int countJpegScans(const uchar* data, std::int64_t size)
{
    int scans = 0;
    std::int64_t i = 0;
    while (i + 1 < size) {
        if (data[i] != 0xFF) {
            ++i;
            continue;
        }
        const uchar marker = data[i + 1];
        // 0xFF 0x00 is a stuffed data byte, 0xFF 0xFF a fill byte; restart markers, start and end of
        // image and TEM stand alone; every other marker heads a segment whose length follows.
        if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD9) || marker == 0x01) {
            i += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xDA)
            ++scans;
        if (i + 3 >= size)
            break;
        const int length = (data[i + 2] << 8) | data[i + 3];
        // The segment's own bytes are skipped; a scan's entropy-coded data follows its header and
        // is searched byte by byte, where a marker can only be a real one.
        i += 2 + std::max(length, 2);
    }
    return scans;
}

int countJpegScans(const QByteArray& jpeg)
{
    return countJpegScans(reinterpret_cast<const uchar*>(jpeg.constData()), jpeg.size());
}

std::optional<QSize> gifLogicalScreen(const QByteArray& header)
{
    if (header.size() < 10 || !(header.startsWith("GIF87a") || header.startsWith("GIF89a")))
        return std::nullopt;
    const auto byte = [&](int k) { return static_cast<int>(static_cast<uchar>(header[k])); };
    return QSize(byte(6) | (byte(7) << 8), byte(8) | (byte(9) << 8));
}

std::optional<QString> pictureSizeProblem(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QStringLiteral("its header gives an impossible size, %1 x %2 pixels")
            .arg(size.width())
            .arg(size.height());
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return QStringLiteral("the picture is %1 x %2 pixels, larger than the %3 x %3 the program can show")
            .arg(size.width())
            .arg(size.height())
            .arg(MaxPictureSide);
    const std::int64_t bytes = std::int64_t{size.width()} * size.height() * 4;
    if (bytes > MaxPictureBytes) {
        constexpr std::int64_t MiB = 1024 * 1024;
        return QStringLiteral("the picture is %1 x %2 pixels, too large: it would take %3 MB of memory, "
                              "more than the %4 MB the program allows for one picture")
            .arg(size.width())
            .arg(size.height())
            .arg((bytes + MiB - 1) / MiB)
            .arg(MaxPictureBytes / MiB);
    }
    return std::nullopt;
}

QSize bitmapSize(QSize header)
{
    // The most negative height has no positive counterpart and stays impossible.
    if (header.height() < 0 && header.height() != std::numeric_limits<int>::min())
        return QSize(header.width(), -header.height());
    return header;
}

std::optional<QString> pngSizeProblem(const QByteArray& header)
{
    // The signature (8 bytes), the IHDR chunk's length and type, then its width and height, each
    // four bytes, most significant first.
    if (header.size() < 24 || !header.startsWith("\x89PNG\r\n\x1a\n") || header.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto field = [&](int at) {
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k)
            value = (value << 8) | static_cast<uchar>(header[at + k]);
        return value;
    };
    const std::uint32_t width = field(16);
    const std::uint32_t height = field(20);
    // The format allows at most 2^31 - 1 a side.
    constexpr std::uint32_t largest = std::numeric_limits<std::int32_t>::max();
    if (width > largest || height > largest)
        return QStringLiteral("its header gives an impossible size, %1 x %2 pixels").arg(width).arg(height);
    return pictureSizeProblem(QSize(static_cast<int>(width), static_cast<int>(height)));
}

} // namespace vendral
