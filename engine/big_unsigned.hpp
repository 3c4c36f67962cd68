#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

namespace quellix {

// An unsigned integer of up to Limbs x 32 bits, for the exact number conversions: a double
// and a decimal text are both exact ratios of such integers, so rounding one into the other
// needs no floating point at all. The caller keeps the values inside the capacity.
template <std::size_t Limbs>
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value = 0) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = 2;
    Trim();
  }

  bool IsZero() const { return size_ == 0; }

  int BitLength() const {
    if (size_ == 0) return 0;
    int bits = static_cast<int>(size_ - 1) * 32;
    for (std::uint32_t top = limbs_[size_ - 1]; top != 0; top >>= 1) ++bits;
    return bits;
  }

  // this = this x factor + addend
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOfTen(int n) {
    for (; n >= 9; n -= 9) MultiplyAdd(1000000000u);
    static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (n > 0) MultiplyAdd(kSmall[n]);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0 || bits <= 0) return;
    const std::size_t whole = static_cast<std::size_t>(bits) / 32;
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::size_t i = 0; i < size_; ++i) {
        const std::uint32_t limb = limbs_[i];
        limbs_[i] = (limb << part) | carry;
        carry = limb >> (32 - part);
      }
      if (carry != 0) limbs_[size_++] = carry;
    }
    if (whole != 0) {
      std::copy_backward(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(size_),
                         limbs_.begin() + static_cast<std::ptrdiff_t>(size_ + whole));
      std::fill_n(limbs_.begin(), whole, 0u);
      size_ += whole;
    }
  }

  void ShiftRightOne() {
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint32_t next = i + 1 < size_ ? limbs_[i + 1] : 0;
      limbs_[i] = (limbs_[i] >> 1) | (next << 31);
    }
    Trim();
  }

  // this -= other; other is not greater than this.
  void Subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      std::int64_t d = std::int64_t{limbs_[i]} - borrow - (i < other.size_ ? std::int64_t{other.limbs_[i]} : 0);
      borrow = d < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    Trim();
  }

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (std::size_t i = a.size_; i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

 private:
  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint32_t, Limbs> limbs_{};
  std::size_t size_ = 0;
};

// How the part of a quotient below its last unit compares with one half of that unit.
enum class Rest { Zero, BelowHalf, Half, AboveHalf };

struct ExactQuotient {
  std::uint64_t quotient;
  Rest rest;
};

// numerator / denominator (not zero) as its whole part and the rest; the whole part must
// be below 2^64.
template <std::size_t Limbs>
ExactQuotient DivideExactly(BigUnsigned<Limbs> numerator, BigUnsigned<Limbs> denominator) {
  std::uint64_t quotient = 0;
  const int shift = numerator.BitLength() - denominator.BitLength();
  if (shift >= 0) {
    denominator.ShiftLeft(shift);
    for (int bit = shift; bit >= 0; --bit) {
      quotient <<= 1;
      if (Compare(numerator, denominator) >= 0) {
        numerator.Subtract(denominator);
        quotient |= 1;
      }
      if (bit > 0) denominator.ShiftRightOne();
    }
  }
  // numerator is now the remainder, below the original denominator.
  if (numerator.IsZero()) return {quotient, Rest::Zero};
  numerator.ShiftLeft(1);
  const int half = Compare(numerator, denominator);
  return {quotient, half < 0 ? Rest::BelowHalf : half == 0 ? Rest::Half : Rest::AboveHalf};
}

}  // namespace quellix
