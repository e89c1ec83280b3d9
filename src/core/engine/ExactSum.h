#pragma once

// A sum of non-negative doubles in fixed point, 128 bits of whole part and 64 of fraction: integer
// additions do not depend on their order, so however the roots are shared out over threads, processes
// or runs resumed from a checkpoint, the total is the same, bit for bit. Each value is cut to a multiple
// of 2^-64 as it is added (an absolute error below 6e-20, far under the double's own at these sizes);
// the whole part holds sums up to 3e38, so a choice weighted by the lengths of its ends cannot overflow
// on any map that fits in memory.

#include <cmath>
#include <cstdint>

namespace vendral::engine {

class ExactSum {
public:
    ExactSum() = default;
    ExactSum(std::uint64_t fraction, std::uint64_t low, std::uint64_t high)
        : fraction_(fraction), low_(low), high_(high)
    {
    }

    void add(double value)
    {
        if (!(value > 0))
            return;
        if (value < 0x1p64) {
            const auto whole = static_cast<std::uint64_t>(value);
            // Exact: value - whole is a double below 1, and scaling by a power of two loses nothing.
            const auto fraction = static_cast<std::uint64_t>((value - static_cast<double>(whole)) * 0x1p64);
            addParts(fraction, whole, 0);
            return;
        }
        // At 2^64 and above a double is a whole number: its 53 bits, shifted into the two whole words.
        int exponent = 0;
        const double mantissa = std::frexp(value, &exponent); // value = mantissa * 2^exponent
        const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
        const int shift = exponent - 53 - 64; // of bits within the high word
        if (shift > 64 - 53)
            return addParts(0, ~std::uint64_t{0}, ~std::uint64_t{0}); // beyond the range: saturate, not wrap
        if (shift >= 0)
            return addParts(0, 0, bits << shift);
        addParts(0, bits << (64 + shift), bits >> -shift);
    }

    void add(const ExactSum& other) { addParts(other.fraction_, other.low_, other.high_); }

    double value() const
    {
        return static_cast<double>(high_) * 0x1p64 + static_cast<double>(low_) +
               static_cast<double>(fraction_) * 0x1p-64;
    }

    bool isZero() const { return (fraction_ | low_ | high_) == 0; }
    std::uint64_t fraction() const { return fraction_; }
    std::uint64_t low() const { return low_; }
    std::uint64_t high() const { return high_; }

    bool operator==(const ExactSum&) const = default;

private:
    void addParts(std::uint64_t fraction, std::uint64_t low, std::uint64_t high)
    {
        fraction_ += fraction;
        const std::uint64_t carryIn = fraction_ < fraction ? 1 : 0;
        const std::uint64_t lowAdded = low + carryIn;
        low_ += lowAdded;
        const std::uint64_t carryOut = (lowAdded < low || low_ < lowAdded) ? 1 : 0;
        high_ += high + carryOut;
    }

    std::uint64_t fraction_ = 0, low_ = 0, high_ = 0;
};

} // namespace vendral::engine
