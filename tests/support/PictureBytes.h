#pragma once

// Picture files built byte by byte, for the tests of hostile and malformed pictures: headers that
// announce what the encoders of Qt would never write (negative heights, logical screens far wider
// than the frames, thousands of scans).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSize>

#include <vector>

namespace vendral::testing {

inline void putLe16(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

inline void putLe32(QByteArray& out, qint64 value)
{
    putLe16(out, static_cast<int>(value & 0xFFFF));
    putLe16(out, static_cast<int>((value >> 16) & 0xFFFF));
}

// A Windows bitmap. height < 0 stores the rows top down. compression: 0 none, 1 RLE8, 2 RLE4.
// The pixels are a pattern of palette entries (or colours); without pixel data only the headers.
struct Bmp {
    int width = 8;
    int height = 8;
    int bitsPerPixel = 24;
    int compression = 0;
    int paletteCount = -1; // -1: the full palette of the depth
    bool withPixels = true;

    QByteArray bytes() const
    {
        const int colours = bitsPerPixel <= 8 ? (paletteCount < 0 ? 1 << bitsPerPixel : paletteCount) : 0;
        const QByteArray data = withPixels ? pixels() : QByteArray();
        const int offset = 14 + 40 + 4 * std::max(colours, 0);
        QByteArray out("BM");
        putLe32(out, offset + data.size());
        putLe32(out, 0);
        putLe32(out, offset);
        putLe32(out, 40);
        putLe32(out, width);
        putLe32(out, height);
        putLe16(out, 1);
        putLe16(out, bitsPerPixel);
        putLe32(out, compression);
        putLe32(out, data.size());
        putLe32(out, 2835);
        putLe32(out, 2835);
        putLe32(out, colours);
        putLe32(out, 0);
        for (int k = 0; k < std::max(colours, 0); ++k) {
            out.append(static_cast<char>(k * 37));
            out.append(static_cast<char>(k * 91));
            out.append(static_cast<char>(255 - k * 53));
            out.append('\0');
        }
        return out + data;
    }

private:
    int rows() const { return height < 0 ? -height : height; }

    QByteArray pixels() const
    {
        const int indices = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 256;
        QByteArray out;
        if (compression == 1 || compression == 2) {
            // Runs of 16 pixels of one entry, then end of line; end of bitmap at the last row.
            for (int y = 0; y < rows(); ++y) {
                for (int x = 0; x < width; x += 16) {
                    const int run = std::min(16, width - x);
                    const int entry = (x / 16 + y) % indices;
                    out.append(static_cast<char>(run));
                    out.append(static_cast<char>(compression == 2 ? (entry << 4) | entry : entry));
                }
                out.append('\0');
                out.append(y + 1 == rows() ? '\1' : '\0');
            }
            return out;
        }
        const int stride = (width * bitsPerPixel + 31) / 32 * 4;
        out.reserve(static_cast<qsizetype>(stride) * rows());
        for (int y = 0; y < rows(); ++y)
            for (int b = 0; b < stride; ++b)
                out.append(static_cast<char>((b * 7 + y * 13) & 0xFF));
        return out;
    }
};

// A GIF frame: its place on the logical screen and whether its rows are interlaced.
struct GifFrame {
    QRect place;
    bool interlaced = false;
};

// A GIF of a four-entry palette; each frame a pattern of the entries. The data are coded with the
// LZW code table reset every two pixels, so every code stays three bits wide.
inline QByteArray gifFile(QSize screen, const std::vector<GifFrame>& frames)
{
    QByteArray out(frames.size() > 1 ? "GIF89a" : "GIF87a");
    putLe16(out, screen.width());
    putLe16(out, screen.height());
    out.append(static_cast<char>(0x81)); // global palette of 2^(1+1) entries
    out.append('\0');
    out.append('\0');
    out.append(QByteArray::fromHex("000000ff0000ffffff0000ff"));
    for (const GifFrame& frame : frames) {
        if (frames.size() > 1)
            out.append(QByteArray::fromHex("21f904000a000000")); // 0.1 s per frame
        out.append(',');
        putLe16(out, frame.place.x());
        putLe16(out, frame.place.y());
        putLe16(out, frame.place.width());
        putLe16(out, frame.place.height());
        out.append(frame.interlaced ? '\x40' : '\0');
        out.append('\2'); // minimum code size
        QByteArray codes;
        unsigned buffer = 0;
        int bits = 0;
        const auto put = [&](unsigned code) {
            buffer |= code << bits;
            bits += 3;
            while (bits >= 8) {
                codes.append(static_cast<char>(buffer & 0xFF));
                buffer >>= 8;
                bits -= 8;
            }
        };
        const qint64 count = static_cast<qint64>(frame.place.width()) * frame.place.height();
        for (qint64 k = 0; k < count; ++k) {
            if (k % 2 == 0)
                put(4); // clear
            put(static_cast<unsigned>((k / 3 + k / 17) % 4));
        }
        put(5); // end of information
        if (bits > 0)
            codes.append(static_cast<char>(buffer & 0xFF));
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            out.append(static_cast<char>(block.size()));
            out.append(block);
        }
        out.append('\0');
    }
    out.append(';');
    return out;
}

// A picture through Qt's own writer: "jpeg" (progressive or not), "png", "bmp".
inline QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A PNG of Qt's writer whose IHDR chunk announces another size, its checksum made good so that
// only the size is wrong.
inline QByteArray pngAnnouncing(quint32 width, quint32 height)
{
    QByteArray png = encoded(QImage(QSize(4, 4), QImage::Format_RGB32), "png");
    const auto putBe32 = [&](qsizetype at, quint32 value) {
        for (int k = 0; k < 4; ++k)
            png[at + k] = static_cast<char>((value >> (8 * (3 - k))) & 0xFF);
    };
    putBe32(16, width);
    putBe32(20, height);
    // CRC-32 of the chunk's type and data (13 bytes from offset 12 to 29).
    quint32 crc = 0xFFFFFFFF;
    for (qsizetype at = 12; at < 29; ++at) {
        crc ^= static_cast<uchar>(png[at]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    putBe32(29, crc ^ 0xFFFFFFFF);
    return png;
}

// A small picture with some structure, for the encoders.
inline QImage patterned(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 11) & 0xFF, (y * 7) & 0xFF, ((x + y) * 5) & 0xFF));
    return image.convertToFormat(format);
}

// A progressive JPEG whose last scan is repeated until it has `scans` scans in all: each repeat
// makes the decoder pass over the whole picture again.
inline QByteArray jpegScanBomb(int scans)
{
    QByteArray jpeg = encoded(patterned(QSize(64, 64)), "jpeg", true);
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    const QByteArray scan = jpeg.mid(last, end - last);
    int have = 0;
    for (qsizetype at = jpeg.indexOf(QByteArray("\xFF\xDA", 2)); at >= 0;
         at = jpeg.indexOf(QByteArray("\xFF\xDA", 2), at + 2))
        ++have;
    QByteArray extra;
    for (int k = have; k < scans; ++k)
        extra += scan;
    return jpeg.insert(end, extra);
}

} // namespace vendral::testing
