#include "ui/chrome.hpp"

#include "engine/text_convert.hpp"
#include "ui/colours.hpp"

namespace quellix {
namespace {

Image& AddImageButton(Form& form, const char* name, int index, Picture picture, int x, const char* tooltip) {
  auto& image = form.Add<Image>(name, index);
  image.Move({x, 45, 165, 165});
  image.SetPicture(picture);
  image.SetTooltip(tooltip);
  image.SetMousePointer(Pointer::Hand);
  return image;
}

Line& AddStripLine(Form& form, int number, int from, int to, int y) {
  auto& line = form.Add<Line>("Line" + IntegerText(number));
  line.SetEnds({from, y}, {to, y});
  line.SetColour(colours::kOrange);
  return line;
}

}  // namespace

// Box and minimise stay null when the layout leaves out frame or minimiseX, so test them before
// use. The frame takes the client size of this moment; a later resize needs FitFrame.
Chrome AddChrome(Form& form, const ChromeLayout& layout) {
  Chrome c;
  form.SetBackColour(colours::kBody);
  if (layout.frame) {
    c.box = &form.Add<Shape>("Box");
    c.box->SetBorderColour(*layout.frame);
    c.box->Move({0, 0, form.ClientSize().width, form.ClientSize().height});
  }
  c.help = &AddImageButton(form, "About", layout.helpIndex, Picture::HelpButton, layout.helpX, "Aiuto");
  if (layout.minimiseX)
    c.minimise = &AddImageButton(form, "MinWin", -1, Picture::MinimiseButton, *layout.minimiseX, "Minimizza");
  c.close = &AddImageButton(form, "Chiudi", -1, Picture::CloseButton, layout.closeX, "Chiudi");
  c.lines[0] = &AddStripLine(form, 1, layout.linesFrom, layout.linesTo, 105);
  c.lines[1] = &AddStripLine(form, 2, layout.linesFrom, layout.linesTo, 150);
  // The short pair left of the caption, at the same heights as the first two lines; its ends are
  // fixed, whatever the layout.
  c.lines[2] = &AddStripLine(form, 3, 60, 120, 105);
  c.lines[3] = &AddStripLine(form, 4, 60, 120, 150);
  c.titleBar = &form.Add<Label>("TitleBar");
  c.titleBar->Move(layout.titleBar);
  c.titleBar->SetCaption(layout.caption);
  c.titleBar->SetMousePointer(Pointer::SizeAll);
  c.title = &form.Add<Shape>("Title");
  c.title->Move({0, 0, layout.titleWidth, 255});
  c.title->SetFillColour(colours::kStrip);
  c.title->SetBorderColour(colours::kStripBorder);
  return c;
}

void BeginTitleDrag(ViewServices& views, Form& form, Shape& title) {
  title.SetFillColour(colours::kLit);
  views.MoveByCaption(form.Handle());  // returns when the move has ended
  title.SetFillColour(colours::kStrip);
}

void OpenReadMe(ViewServices& views, Form& form) { views.OpenManual(form.Handle()); }

void MoveAndHelpByChrome(const Chrome& chrome, ViewServices& views, Form& form) {
  Shape& title = *chrome.title;
  chrome.titleBar->onMouseDown = [&views, &form, &title](const MouseEvent&) { BeginTitleDrag(views, form, title); };
  chrome.help->onClick = [&views, &form] { OpenReadMe(views, form); };
}

void FitFrame(Form& form, Shape& box) { box.Move({0, 0, form.ClientSize().width, form.ClientSize().height}); }

Label& AddLabelButton(Form& form, std::string name, int index, std::string caption, TwipRect place,
                      Alignment alignment, Pointer pointer) {
  return StyleLabelButton(form.Add<Label>(std::move(name), index), std::move(caption), place, alignment, pointer);
}

Label& StyleLabelButton(Label& b, std::string caption, TwipRect place, Alignment alignment, Pointer pointer) {
  b.Move(place);
  b.SetCaption(std::move(caption));
  b.SetAlignment(alignment);
  b.SetFont(Font{"Courier New", 9, 400, false});
  // Sets only the colour; SetLit switches the background on and off through the back style.
  b.SetBackColour(colours::kLit);
  b.SetMousePointer(pointer);
  return b;
}

void SetLit(Label& button, bool lit) {
  button.SetBordered(lit);
  button.SetBackStyle(lit ? 1 : 0);
}

bool IsLit(const Label& button) { return button.BackStyle() == 1; }

// An index outside the group, such as -1, unlights every button. With three buttons, index 1 gives
// unlit, lit, unlit. Entries must not be null.
void HighlightButton(std::span<Label* const> group, int index) {
  for (std::size_t j = 0; j < group.size(); ++j) SetLit(*group[j], static_cast<int>(j) == index);
}

}  // namespace quellix
