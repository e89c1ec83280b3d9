#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace vendral {

// The checks a picture file passes before it is decoded: each stops a file that would freeze the
// program or take more memory than any map needs, before the decoder sees it.

// The largest picture, in bytes of the 32-bit image the map window keeps: Qt's own default limit
// for one decoded picture, so that a picture the decoder would give up on is refused beforehand.
constexpr std::int64_t MaxPictureBytes = std::int64_t{256} * 1024 * 1024;

// More scans than any real JPEG has (a progressive photograph has about ten); each scan makes the
// decoder pass over the whole picture again.
constexpr int MaxJpegScans = 100;

// The number of scans (start-of-scan markers) of a JPEG stream, the markers inside other segments
// and the entropy-coded data skipped.
int countJpegScans(const QByteArray& jpeg);
int countJpegScans(const uchar* data, std::int64_t size);

// The logical screen of a GIF file, which its frames are decoded into, or nothing when the bytes
// are too short to hold one.
std::optional<QSize> gifLogicalScreen(const QByteArray& header);

// Why a picture of this size is refused, or nothing when the program can show it.
std::optional<QString> pictureSizeProblem(QSize size);

// The size of a Windows bitmap as its header gives it: a negative height says the rows are stored
// top down, and the picture is as high as its absolute value.
QSize bitmapSize(QSize header);

// Why a PNG file is refused from the size in its IHDR chunk (which libpng itself would reject only
// past a million pixels a side), or nothing; nothing too when the bytes hold no IHDR, which the
// decoder then refuses.
std::optional<QString> pngSizeProblem(const QByteArray& header);

} // namespace vendral
