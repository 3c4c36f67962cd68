#include "ui/frm_about.hpp"

#include <algorithm>

#include "engine/text_convert.hpp"
#include "quellix_config.hpp"
#include "ui/colours.hpp"

namespace quellix {
namespace {

// A transparent label sized to its text. Its alignment and font come before its caption,
// so that the first sizing already keeps the edge or the centre of the designed box.
Label& AddText(Form& form, const char* name, std::string caption, TwipRect place, Colour colour,
               Alignment alignment = Alignment::Left, const Font& font = Font{}) {
  auto& label = form.Add<Label>(name);
  label.Move(place);
  label.SetAlignment(alignment);
  label.SetFont(font);
  label.SetForeColour(colour);
  label.SetAutoSize(true);
  label.SetCaption(std::move(caption));
  return label;
}

// A label sized to its text stays inside the window, keeping the edge or the centre that
// its alignment keeps: where the text is wider than the room there (a substitute
// typeface, a long address) it takes a smaller size of its font.
void KeepInside(Label& label, int left, int right) {
  auto room = [&] {
    const TwipRect r = label.Bounds();
    switch (label.GetAlignment()) {
      case Alignment::Center: {
        const int centre = r.left + r.width / 2;
        return 2 * std::min(centre - left, right - centre);
      }
      case Alignment::Right: return std::min(r.Right(), right) - left;
      case Alignment::Left: break;
    }
    return right - std::max(r.left, left);
  };
  while (label.Bounds().width > room() && label.GetFont().size > 6) {
    Font smaller = label.GetFont();
    --smaller.size;
    label.SetFont(smaller);
  }
  TwipRect r = label.Bounds();
  if (r.Right() > right) r.left = right - r.width;
  if (r.left < left) r.left = left;
  label.Move(r);
}

}  // namespace

std::string VersionCaption(const Version& v) {
  return "Versione: " + IntegerText(v.major) + "." + IntegerText(v.minor) + "." + IntegerText(v.revision);
}

FrmAbout::FrmAbout(Application& app, Form& panel)
    : Form(panel.GetToolkit(), "frmAbout"), views_(app.Views()),
      ending_(app.Topics().ProgramEnding().Join([this] { Unload(); })) {
  SetCaption("Informazioni su Quellix!");
  SetClientSize({2820, 3120});
  SetStartUpPosition(StartUpPosition::OwnerCentre);
  SetShowInTaskbar(false);
  chrome_ = AddChrome(*this, {2820, {150, 30, 2625, 180}, "Informazioni su Quellix!", 2010, 2355, 2415, std::nullopt,
                              2610, colours::kRed});
  MoveAndHelpByChrome(chrome_, views_, *this);
  chrome_.close->onClick = [this] { Unload(); };

  name_ = &AddText(*this, "Label1", "Quellix!", {195, 450, 2325, 825}, colours::kRed, Alignment::Center,
                   Font{"Westminster", 36, 500, false});
  ver_ = &AddText(*this, "ver", "Versione", {2100, 1095, 615, 195}, colours::kVersionText, Alignment::Right);
  credit_ = &AddText(*this, "Label3", "Sviluppato dal progetto Quellix", {105, 1425, 2505, 195}, kWindowTextColour);
  rights_ = &AddText(*this, "Label2", "(C) 2026 Progetto Quellix", {390, 1650, 1920, 195}, kWindowTextColour);
  autore_ = &AddText(*this, "autore", "AUTORE: Progetto Quellix", {225, 2085, 2250, 195}, colours::kLinkText);
  sito_ = &AddText(*this, "sito", std::string("SITO WEB: ") + kWebAddress, {135, 2370, 2445, 195}, colours::kLinkText);
  for (Label* link : {autore_, sito_}) link->SetMousePointer(Pointer::Hand);
  // At most one link is underlined: the last one under the mouse.
  sito_->onMouseMove = [this](const MouseEvent&) {
    sito_->SetUnderline(true);
    autore_->SetUnderline(false);
  };
  autore_->onMouseMove = [this](const MouseEvent&) {
    autore_->SetUnderline(true);
    sito_->SetUnderline(false);
  };
  sito_->onClick = [this] { OpenLink(*sito_, kWebAddress); };
  autore_->onClick = [this] { OpenLink(*autore_, std::string("mailto:") + kMailAddress); };

  ok_ = &AddLabelButton(*this, "OkCommand", -1, "Chiudi", {840, 2730, 1140, 225}, Alignment::Center, Pointer::Hand);
  ok_->onMouseMove = [this](const MouseEvent&) { SetLit(*ok_, true); };
  ok_->onClick = [this] { Unload(); };

  onLoad = [this] {
    ver_->SetCaption(VersionCaption(views_.ProgramVersion()));
    const int margin = 60;
    for (Label* label : {name_, ver_, credit_, rights_, autore_, sito_})
      KeepInside(*label, margin, ClientSize().width - margin);
    FitFrame(*this, *chrome_.box);
  };
}

void FrmAbout::OpenLink(Label& link, const std::string& address) {
  views_.OpenAddress(Handle(), address);
  link.SetForeColour(colours::kRed);
}

}  // namespace quellix
