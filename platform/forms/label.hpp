#pragma once
#include <optional>
#include <string>

#include "platform/forms/control.hpp"
#include "platform/forms/font.hpp"

namespace quellix {

enum class Alignment { Left, Right, Center };

// A caption with "&" before its access letter: the text shown and the letter underlined.
struct AccessCaption {
  std::string text;                      // without the "&" ("&&" shows one "&")
  std::optional<std::size_t> underline;  // index in text of the access letter
};
AccessCaption ParseAccessCaption(std::string_view caption);

// A text label drawn by the form. Captions are UTF-8.
class Label final : public Control {
 public:
  explicit Label(std::string name, int index = -1) : Control(ControlKind::Label, std::move(name), index) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  // Sized to its text: the toolkit measures the caption whenever it or the font changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  void SetBold(bool bold);
  void SetUnderline(bool underline);
  Colour ForeColour() const { return foreColour_; }
  void SetForeColour(Colour c);
  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c);
  bool Bordered() const { return bordered_; }  // drawn with a plain one-pixel border
  void SetBordered(bool bordered);
  int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
  void SetBackStyle(int style);

 private:
  void Attached() override;
  void ScaleChanged() override { Resize(); }
  void Resize();
  std::string caption_;
  Alignment alignment_ = Alignment::Left;
  bool autoSize_ = false;
  Font font_;
  Colour foreColour_ = kWindowTextColour;
  Colour backColour_ = 0xFFFFFF;
  bool bordered_ = false;
  int backStyle_ = 0;
};

}  // namespace quellix
