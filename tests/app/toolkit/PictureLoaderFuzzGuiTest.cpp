// Malformed pictures through the picture loader: derived from small valid files of every kind the
// loader meets, by a seeded generator, so that a failure can be replayed.
#include "app/toolkit/PictureChecks.h"
#include "app/toolkit/Platform.h"
#include "support/PictureBytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

using namespace vendral;
using namespace vendral::testing;

namespace {

// A named valid file from which malformed variants are derived; the name only labels it.
struct Seed {
    const char* name;
    QByteArray bytes;
};

// One small valid file for each layout the loader meets: BMP at five depths, both RLE kinds and a
// negative height for top-down rows, static, animated and interlaced GIFs, baseline and
// progressive JPEGs, and a PNG.
std::vector<Seed> seeds()
{
    const QImage picture = patterned(QSize(24, 16));
    const auto bmp = [](int bits, int compression, int height = 12) {
        return Bmp{.width = 20, .height = height, .bitsPerPixel = bits, .compression = compression}.bytes();
    };
    return {
        {"bmp-1", bmp(1, 0)},
        {"bmp-4", bmp(4, 0)},
        {"bmp-8", bmp(8, 0)},
        {"bmp-24", bmp(24, 0)},
        {"bmp-32", bmp(32, 0)},
        {"bmp-rle8", bmp(8, 1)},
        {"bmp-rle4", bmp(4, 2)},
        {"bmp-top-down", bmp(24, 0, -12)},
        {"gif-static", gifFile(QSize(20, 12), {{QRect(0, 0, 20, 12)}})},
        {"gif-animated",
         gifFile(QSize(20, 12), {{QRect(0, 0, 20, 12)}, {QRect(4, 2, 8, 6)}, {QRect(10, 6, 10, 6)}})},
        {"gif-interlaced", gifFile(QSize(20, 12), {{QRect(0, 0, 20, 12), true}})},
        {"jpeg-baseline", encoded(picture, "jpeg")},
        {"jpeg-progressive", encoded(picture, "jpeg", true)},
        {"jpeg-grey-progressive", encoded(picture.convertToFormat(QImage::Format_Grayscale8), "jpeg", true)},
        {"png", encoded(picture, "png")},
    };
}

void putBe16(QByteArray& bytes, qsizetype at, int value)
{
    // Writes two big-endian bytes only when both fit; an offset at the last byte or beyond changes
    // nothing.
    if (at + 1 >= bytes.size())
        return;
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

void putAt(QByteArray& bytes, qsizetype at, qint64 value, int width, bool bigEndian = false)
{
    // Writes the low width bytes, least significant first unless bigEndian; bytes past the end are
    // dropped, so 0x7FFFFFF0 at width 4 becomes F0 FF FF 7F when all fit.
    for (int k = 0; k < width && at + k < bytes.size(); ++k) {
        const int shift = 8 * (bigEndian ? width - 1 - k : k);
        bytes[at + k] = static_cast<char>((value >> shift) & 0xFF);
    }
}

// The fields that announce sizes and counts, set to huge, zero, negative and absurd values.
std::vector<QByteArray> headerEdits(const Seed& seed)
{
    const QByteArray& s = seed.bytes;
    std::vector<QByteArray> out;
    // Each edit starts from a fresh copy of the seed, so every output differs from it in one
    // field.
    const auto edit = [&](auto change) {
        QByteArray b = s;
        change(b);
        out.push_back(b);
    };
    const qint64 sizes[] = {0, -1, 65535, 100000, 0x7FFFFFFF, -0x7FFFFFFF - 1, 9999};
    // BMP fields sit after the 14-byte file header: width at 18, height at 22, bits per pixel at
    // 28, colours used at 46, pixel data offset at 10, all little-endian.
    if (s.startsWith("BM")) {
        for (qint64 v : sizes) {
            edit([&](QByteArray& b) { putAt(b, 18, v, 4); }); // width
            edit([&](QByteArray& b) { putAt(b, 22, v, 4); }); // height
        }
        for (qint64 v : {qint64{0xFFFFFFFF}, qint64{1000000}, qint64{257}})
            edit([&](QByteArray& b) { putAt(b, 46, v, 4); }); // palette entries
        for (qint64 v : {0, 3, 64})
            edit([&](QByteArray& b) { putAt(b, 28, v, 2); });      // bits per pixel
        edit([&](QByteArray& b) { putAt(b, 10, 0x7FFFFFF0, 4); }); // pixel data offset
    } else if (s.startsWith("GIF")) {
        for (qint64 v : {0, 65535, 9999}) {
            edit([&](QByteArray& b) { putAt(b, 6, v, 2); }); // screen width
            edit([&](QByteArray& b) { putAt(b, 8, v, 2); }); // screen height
        }
        // The search for the frame's ',' starts at 13, past the signature and screen descriptor.
        const qsizetype frame = s.indexOf(',', 13);
        for (qint64 v : {0, 65535})
            edit([&](QByteArray& b) { putAt(b, frame + 5, v, 2); });   // first frame's width
        edit([&](QByteArray& b) { b[10] = static_cast<char>(0x87); }); // a palette of 256, 4 present
        edit([&](QByteArray& b) { b[frame + 10] = 12; });              // code size beyond the limit
    } else if (s.startsWith("\xFF\xD8")) {
        // After a start-of-frame marker and its length come the precision byte, then height at +5,
        // width at +7 and the component count at +9.
        qsizetype sof = s.indexOf("\xFF\xC0");
        if (sof < 0)
            sof = s.indexOf("\xFF\xC2");
        for (int v : {0, 65535, 9999}) {
            edit([&](QByteArray& b) { putBe16(b, sof + 5, v); }); // height
            edit([&](QByteArray& b) { putBe16(b, sof + 7, v); }); // width
        }
        edit([&](QByteArray& b) { b[sof + 9] = 0; });  // no components
        edit([&](QByteArray& b) { b[sof + 9] = 77; }); // absurd component count
        edit([&](QByteArray& b) { b = jpegScanBomb(MaxJpegScans + 1); });
    } else {
        // For the PNG, width and height are big-endian at 16 and 20 after the signature, IHDR
        // length and type; 0x80000000 is one past the largest size PNG allows.
        for (qint64 v : {qint64{0}, qint64{0x80000000}, qint64{0x7FFFFFFF}, qint64{100000}}) {
            edit([&](QByteArray& b) { putAt(b, 16, v, 4, true); }); // IHDR width
            edit([&](QByteArray& b) { putAt(b, 20, v, 4, true); }); // IHDR height
        }
    }
    // Per seed: 21 BMP, 10 GIF, 9 JPEG or 8 PNG edits.
    return out;
}

// Truncations and changed bytes, drawn from a fixed seed.
std::vector<QByteArray> randomDamage(const QByteArray& seed, std::mt19937& random)
{
    std::vector<QByteArray> out;
    // Draws from 0 to size - 1, so the seed must not be empty; draws use random in a fixed order,
    // keeping each input reproducible.
    const auto position = [&](qsizetype size) {
        return std::uniform_int_distribution<qsizetype>(0, size - 1)(random);
    };
    // Six prefixes, each at least one byte shorter than the seed and possibly empty.
    for (int k = 0; k < 6; ++k)
        out.push_back(seed.left(position(seed.size())));
    // Ten copies with 1 to 4 random bytes, the count cycling with k; even k keep the changes
    // within the first 64 bytes.
    for (int k = 0; k < 10; ++k) {
        QByteArray b = seed;
        // Most damage lands in the headers, where it changes what the decoder expects.
        const qsizetype span = k % 2 == 0 ? std::min<qsizetype>(b.size(), 64) : b.size();
        const int changes = 1 + k % 4;
        for (int c = 0; c < changes; ++c)
            b[position(span)] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        out.push_back(b);
    }
    // A slice of up to 40 bytes from one random place is inserted again at another.
    QByteArray doubled = seed;
    doubled.insert(position(seed.size()), seed.mid(position(seed.size()), 40));
    out.push_back(doubled);
    return out;
}

long peakResidentKiB()
{
    // ru_maxrss is a high-water mark, in kilobytes on Linux, so differences show how far the peak
    // rose.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

TEST(PictureLoader, MalformedPicturesAreLoadedOrRefusedWithinBounds)
{
    // Bounds against a freeze or a blow-up, far above what any of these files needs.
    constexpr qint64 maxMillisecondsPerFile = 10000;
    constexpr long maxGrowthKiB = 3 * MaxPictureBytes / 1024;

    QTemporaryDir dir;
    // The fixed generator seed and seed order give the same input list on every run, so the input
    // number in a failure identifies it.
    std::mt19937 random(20261213);
    std::vector<QByteArray> inputs;
    for (const Seed& seed : seeds()) {
        inputs.push_back(seed.bytes);
        for (QByteArray& b : headerEdits(seed))
            inputs.push_back(std::move(b));
        for (QByteArray& b : randomDamage(seed.bytes, random))
            inputs.push_back(std::move(b));
    }

    // Taken after the inputs are built, so their own memory counts only in the baseline.
    const long residentBefore = peakResidentKiB();
    const QtMessageHandler previous = qInstallMessageHandler(quiet); // the decoders' warnings
    int refused = 0;
    qint64 longest = 0;
    std::size_t slowest = 0;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        // LoadPicture takes a file name, so each input is written to its own file and removed
        // after loading.
        const QString name = dir.filePath(QStringLiteral("input%1").arg(k));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(inputs[k]);
        file.close();

        QElapsedTimer clock;
        clock.start();
        const LoadedPicture loaded = LoadPicture(name);
        const qint64 took = clock.elapsed();
        if (took > longest) {
            longest = took;
            slowest = k;
        }
        EXPECT_LE(took, maxMillisecondsPerFile) << "input " << k;
        // A load must either succeed with a picture that passes pictureSizeProblem or fail with a
        // null picture.
        if (loaded.ok()) {
            EXPECT_FALSE(loaded.picture.isNull()) << "input " << k;
            EXPECT_FALSE(pictureSizeProblem(loaded.picture.size()).has_value()) << "input " << k;
        } else {
            ++refused;
            EXPECT_TRUE(loaded.picture.isNull()) << "input " << k;
        }
        QFile::remove(name);
    }
    qInstallMessageHandler(previous);
    const long growth = peakResidentKiB() - residentBefore;
    EXPECT_LE(growth, maxGrowthKiB);

    std::cout << "picture loader: " << inputs.size() << " inputs, " << refused << " refused, longest load "
              << longest << " ms (input " << slowest << "), peak memory " << peakResidentKiB() / 1024
              << " MiB (grew by " << growth / 1024 << " MiB)" << std::endl;
    // Requiring both outcomes shows the inputs reach both the refusing and the loading paths.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, static_cast<int>(inputs.size()));
}
