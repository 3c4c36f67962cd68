#include "platform/forms/geometry.hpp"

namespace quellix {
namespace {

constexpr int kTwipsPerInch = 1440;

// Rounded towards minus infinity; b is positive. In int: a twip count times the dots per
// inch stays far inside it for any place on a screen (a million twips at 480 dpi).
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int PixelScale::Pixels(int twips) const { return FloorDiv(twips * dpi_, kTwipsPerInch); }

int PixelScale::PixelsOutward(int twips) const { return -FloorDiv(-twips * dpi_, kTwipsPerInch); }

int PixelScale::Twips(int pixels) const { return -FloorDiv(-pixels * kTwipsPerInch, dpi_); }

PixelRect PixelScale::Pixels(const TwipRect& r) const {
  return {Pixels(r.left), Pixels(r.top), Pixels(r.Right()), Pixels(r.Bottom())};
}

PixelRect PixelScale::PixelsOutward(const TwipRect& r) const {
  return {Pixels(r.left), Pixels(r.top), PixelsOutward(r.Right()), PixelsOutward(r.Bottom())};
}

}  // namespace quellix
