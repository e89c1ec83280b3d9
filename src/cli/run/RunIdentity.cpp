/*
 * Builds a run's identity as a hex SHA-256 digest, using OpenSSL's EVP interface. It hashes the
 * input file's bytes if it is a regular file, then the options text, then the searched map field
 * by field. Every value goes in at a fixed width, and each vector is prefixed by its length. Two
 * overloads hash the two kinds of map.
 */
#include "cli/run/RunIdentity.h"

#include "cli/Errors.h"

#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

namespace vendral::cli {

namespace {

class Sha256 {
public:
    // The unique_ptr frees the context with EVP_MD_CTX_free, even if initialisation throws.
    Sha256() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }

    void add(const void* bytes, std::size_t size) { EVP_DigestUpdate(context_.get(), bytes, size); }

    template <typename T>
    void add(const std::vector<T>& values)
    {
        const std::uint64_t size = values.size();
        // The length prefix keeps vector bounds in the hash: [1,2] then [3] differs from [1] then
        // [2,3].
        add(&size, sizeof size);
        add(values.data(), values.size() * sizeof(T));
    }

    std::string hex()
    {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int size = 0;
        EVP_DigestFinal_ex(context_.get(), digest.data(), &size);
        // Each digest byte becomes two lowercase hex digits, high nibble first: 0xA7 gives "a7".
        static constexpr char Digits[] = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < size; ++i) {
            text += Digits[digest[i] >> 4];
            text += Digits[digest[i] & 15];
        }
        return text;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
};

void addInput(Sha256& hash, const std::string& input, const std::string& options)
{
    // A GIS source may be a folder (or a database name): the map searched stands for it then.
    if (std::filesystem::is_regular_file(input)) {
        std::ifstream in(input, std::ios::binary);
        if (!in)
            throw InputError(input, "cannot be read");
        std::array<char, 1 << 16> buffer{};
        // The last short read fails but still has gcount() > 0, so its bytes are hashed. The loop
        // ends when a read gets nothing.
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)
            hash.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        // bad() marks a real read error, as opposed to the normal end of the file.
        if (in.bad())
            throw InputError(input, "cannot be read");
    }
    hash.add(options.data(), options.size());
}

} // namespace

std::string runIdentity(const std::string& input, const std::string& options, const network::SegmentGraph& graph)
{
    Sha256 hash;
    addInput(hash, input, options);
    // Field by field: a Segment has padding, whose bytes are anything.
    for (const network::Segment& segment : graph.segments) {
        for (const double v : {segment.x1, segment.y1, segment.x2, segment.y2})
            hash.add(&v, sizeof v);
        hash.add(&segment.line, sizeof segment.line);
    }
    hash.add(graph.offsets);
    hash.add(graph.targets);
    hash.add(graph.turns);
    return hash.hex();
}

std::string runIdentity(const std::string& input, const std::string& options, std::size_t lineCount,
                        std::span<const engine::Crossing> crossings)
{
    Sha256 hash;
    addInput(hash, input, options);
    // Widened to 64 bits, so the hash does not depend on the width of size_t.
    const std::uint64_t lines = lineCount;
    hash.add(&lines, sizeof lines);
    for (const engine::Crossing& c : crossings) {
        hash.add(&c.first, sizeof c.first);
        hash.add(&c.second, sizeof c.second);
        hash.add(&c.x, sizeof c.x);
        hash.add(&c.y, sizeof c.y);
        // Hashed as one byte, 0 or 1, rather than as the bool's own object bytes.
        const std::uint8_t byTolerance = c.byTolerance ? 1 : 0;
        hash.add(&byTolerance, sizeof byTolerance);
    }
    return hash.hex();
}

} // namespace vendral::cli
