#pragma once
#include "platform/forms/control.hpp"

namespace quellix {

// The pictures that the program draws; the backend keeps their pixels.
enum class Picture { None, HelpButton, MinimiseButton, CloseButton, OnTop, WasteBin };

// A picture drawn by the form, with an optional thin border; it takes clicks.
class Image final : public Control {
 public:
  explicit Image(std::string name, int index = -1) : Control(ControlKind::Image, std::move(name), index) {}

  Picture GetPicture() const { return picture_; }
  void SetPicture(Picture p);
  bool Bordered() const { return bordered_; }  // drawn with a thin flat border
  void SetBordered(bool bordered);

 private:
  Picture picture_ = Picture::None;
  bool bordered_ = false;
};

// A picture in a window of its own: it keeps the mouse from a press to the release.
class PictureBox final : public Control {
 public:
  explicit PictureBox(std::string name, int index = -1) : Control(ControlKind::PictureBox, std::move(name), index) {}

  Picture GetPicture() const { return picture_; }
  void SetPicture(Picture p);
  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c);

 private:
  Picture picture_ = Picture::None;
  Colour backColour_ = 0xFFFFFF;
};

}  // namespace quellix
