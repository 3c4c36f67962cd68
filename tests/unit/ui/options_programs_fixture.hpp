// The fixture of the page "Programmi", the form "Regola" and the Registro's actions on a
// record's program: the lists and the program file of every case, the options window and
// the Registro opened with actions to run inside them, the form's fields filled as the
// user fills them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "ui/frm_options.hpp"
#include "ui/frm_regola.hpp"
#include "ui/frm_registro.hpp"

namespace quellix {

namespace fs = std::filesystem;

inline const char* kLists =
    " 0 \r\nofferta speciale\r\n 1 \r\naggiornamento\r\npremio\r\n 0 \r\nbanner #*\r\n 0 \r\nposta in arrivo\r\n";
inline const char* kPrograms =
    "; regole\r\n"
    "mai\tkeepass.exe\r\n"
    "CHIUDI\tupdater.exe\tcon la parola\tversione\r\n"
    "forse\tx.exe\r\n"
    "chiudi\texplorer.exe\r\n";
constexpr int kProva = FrmOptions::kTestPage;
constexpr int kProgrammi = FrmOptions::kProgramsPage;

class OptionsPrograms : public AppFixture {
 protected:
  OptionsPrograms() {
    PutList(kLists);
    std::ofstream(ProgramPath(), std::ios::binary) << kPrograms;
  }
  std::string ProgramPath() const { return (folder / "Quellix.prog").string(); }
  std::string GetPrograms() const {
    std::ifstream in(ProgramPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WithOptions(std::function<void(FrmOptions&, HeadlessForm&)> actions) {
    if (!panel) Start();
    toolkit.Post([this, actions] {
      FrmOptions& o = *panel->Options();
      actions(o, *Native(o));
      if (o.Loaded()) o.Unload();
    });
    ClickOn(*panel, panel->Cmd(Command::Options));
  }
  // The item of a drop-down that reads caption, chosen as the user chooses it.
  static void ChooseItem(ComboBox& box, const std::string& caption) {
    const auto& items = box.Items();
    const auto at = std::find(items.begin(), items.end(), caption);
    ASSERT_NE(at, items.end()) << caption;
    box.SelectionFromNative(static_cast<int>(at - items.begin()));
  }
  // The form's fields as the user fills them: the verb's and the condition's captions, and
  // the text and the button when given.
  static void Fill(FrmRegola& f, const std::string& program, const std::string& verb,
                   const std::string& condition = "sempre", const std::string& text = "",
                   const std::string& button = "") {
    f.Program().TextFromNative(program);
    ChooseItem(f.Verb(), verb);
    ChooseItem(f.Condition(), condition);
    if (!text.empty()) f.Text().TextFromNative(text);
    if (!button.empty()) f.Button().TextFromNative(button);
  }
  // While the form "Regola" that opener opens is up, body runs on it; then it is left.
  void WithRuleForm(const std::function<FrmRegola*()>& form, const std::function<void(FrmRegola&)>& body,
                    const std::function<void()>& opener) {
    toolkit.Post([&] {
      FrmRegola* f = form();
      ASSERT_NE(f, nullptr);
      body(*f);
      if (f->Loaded()) f->Unload();
    });
    opener();
  }
  // "Aggiungi" on the page "Programmi", the form filled, then its OK.
  void AddRule(FrmOptions& o, const std::string& program, const std::string& verb,
               const std::string& condition = "sempre", const std::string& text = "",
               const std::string& button = "") {
    ClickOn(o, o.TabCaption(kProgrammi));
    WithRuleForm([&] { return o.ProgramsPage().RuleForm(); },
                 [&](FrmRegola& f) {
                   Fill(f, program, verb, condition, text, button);
                   ClickOn(f, f.Cmd(0));
                 },
                 [&] { ClickOn(o, o.AddButton(kProgrammi)); });
  }
  std::vector<std::string> Lines(const std::vector<std::string>& utf8) const {
    std::vector<std::string> out;
    for (const auto& line : utf8) out.push_back(ansi.FromUtf8(line));
    return out;
  }
};

class RegistroPrograms : public OptionsPrograms {
 protected:
  // The line of the Registro that holds text (UTF-8).
  int LineWith(FrmRegistro& r, const std::string& text) const {
    for (int i = 0; i < r.list().ListCount(); ++i)
      if (r.list().Item(i).find(ansi.FromUtf8(text)) != std::string::npos) return i;
    ADD_FAILURE() << "no line with " << text;
    return 0;
  }
  void Choose(FrmRegistro& r, const std::string& text) const {
    for (int i = 0; i < r.list().ListCount(); ++i) r.list().SetSelected(i, false);
    r.list().SetSelected(LineWith(r, text), true);
  }
  void WithRegistro(const std::function<void(FrmRegistro&)>& body) {
    toolkit.Post([&] {
      body(*panel->Registro());
      if (panel->Registro() && panel->Registro()->Loaded()) panel->Registro()->Unload();
    });
    panel->TrayMenu().Find("mn_registro")->onClick();
  }
};


}  // namespace quellix
