#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/shape.hpp"
#include "app/view_services.hpp"

namespace quellix {

// Where one window places its title strip and the small things on it.
struct ChromeLayout {
  int titleWidth = 0;
  TwipRect titleBar;
  std::string caption;
  int linesFrom = 0, linesTo = 0;  // Line1 and Line2, right of the caption
  int helpX = 0;
  std::optional<int> minimiseX;    // the panel only
  int closeX = 0;
  std::optional<Colour> frame;     // the panel and the about window only
  int helpIndex = -1;              // the options window numbers its help images
};

// The borderless look shared by the four windows (the panel, the options window, the
// Registro and the about window): the strip with its caption, four short lines, the image
// buttons and the frame. Each window adds it first, so it lies above what the window
// places after it.
struct Chrome {
  Shape* box = nullptr;
  Image* help = nullptr;
  Image* minimise = nullptr;
  Image* close = nullptr;
  std::array<Line*, 4> lines{};
  Label* titleBar = nullptr;
  Shape* title = nullptr;
};

Chrome AddChrome(Form& form, const ChromeLayout& layout);

// A press of any button on the caption moves the window until the button is released; the
// strip is light orange exactly while the move runs.
void BeginTitleDrag(ViewServices& views, Form& form, Shape& title);

// Opens "ReadMe.txt" from the program folder, by its full path; every failure is ignored.
void OpenReadMe(ViewServices& views, Form& form);
// The strip's caption moves the window and its "?" opens the manual.
void MoveAndHelpByChrome(const Chrome& chrome, ViewServices& views, Form& form);

// Moves the frame onto the window's edge.
void FitFrame(Form& form, Shape& box);

// A label that acts as a button: Courier New 9 pt, unlit at creation.
Label& StyleLabelButton(Label& button, std::string caption, TwipRect place, Alignment alignment, Pointer pointer);
Label& AddLabelButton(Form& form, std::string name, int index, std::string caption, TwipRect place,
                      Alignment alignment, Pointer pointer);
void SetLit(Label& button, bool lit);
bool IsLit(const Label& button);

// The hover rule of a group: the button under the pointer lit, every other one unlit,
// in index order.
void HighlightButton(std::span<Label* const> group, int index);

}  // namespace quellix
