#include "core/geometry/ExactOrientation.h"

#include <array>
#include <cfloat>

static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double");

namespace vendral {

namespace {

// A value as the rounded result plus its exact rounding error.
struct Exact {
    double value, error;
};

Exact twoSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

Exact twoDifference(double a, double b)
{
    const double difference = a - b;
    const double bPart = a - difference;
    const double aPart = difference + bPart;
    return {difference, (a - aPart) + (bPart - b)};
}

// Dekker's split into two halves of 26 bits each, so that products of halves are exact.
Exact split(double a)
{
    const double c = 134217729.0 * a; // 2^27 + 1
    const double high = c - (c - a);
    return {high, a - high};
}

Exact twoProduct(double a, double b)
{
    const double product = a * b;
    const Exact as = split(a);
    const Exact bs = split(b);
    const double error1 = product - as.value * bs.value;
    const double error2 = error1 - as.error * bs.value;
    const double error3 = error2 - as.value * bs.error;
    return {product, as.error * bs.error - error3};
}

// A sum of doubles kept exactly as non-overlapping components in increasing magnitude, so that the
// largest component carries the sign of the whole.
class Expansion {
public:
    void add(double b)
    {
        double carry = b;
        std::size_t kept = 0;
        for (std::size_t k = 0; k < count_; ++k) {
            const Exact s = twoSum(carry, parts_[k]);
            carry = s.value;
            if (s.error != 0)
                parts_[kept++] = s.error;
        }
        if (carry != 0 || kept == 0)
            parts_[kept++] = carry;
        count_ = kept;
    }

    int sign() const
    {
        const double top = parts_[count_ - 1];
        return top > 0 ? 1 : (top < 0 ? -1 : 0);
    }

private:
    std::array<double, 16> parts_{}; // each add grows it by one at most; the determinant adds 16 terms
    std::size_t count_ = 0;
};

} // namespace

int exactOrientation(double ax, double ay, double bx, double by, double cx, double cy)
{
    // (ax - cx)(by - cy) - (ay - cy)(bx - cx), each difference exact as two parts, each product of parts
    // exact as two parts: sixteen terms.
    const Exact l1 = twoDifference(ax, cx), l2 = twoDifference(by, cy);
    const Exact r1 = twoDifference(ay, cy), r2 = twoDifference(bx, cx);
    Expansion sum;
    for (const double u : {l1.value, l1.error})
        for (const double v : {l2.value, l2.error}) {
            const Exact p = twoProduct(u, v);
            sum.add(p.error);
            sum.add(p.value);
        }
    for (const double u : {r1.value, r1.error})
        for (const double v : {r2.value, r2.error}) {
            const Exact p = twoProduct(-u, v);
            sum.add(p.error);
            sum.add(p.value);
        }
    return sum.sign();
}

} // namespace vendral
