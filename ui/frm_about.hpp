#pragma once
#include "app/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "ui/chrome.hpp"

namespace quellix {

// "Versione: " and major.minor.revision, each number without leading zeros.
std::string VersionCaption(const Version& version);

// The about window: the program's name and version, a credit, a rights notice and two
// links. Created at each opening and discarded when it closes.
class FrmAbout final : public Form {
 public:
  FrmAbout(Application& app, Form& panel);

  Label& ver() { return *ver_; }
  Label& sito() { return *sito_; }
  Label& autore() { return *autore_; }
  Label& OkCommand() { return *ok_; }
  Label& Name() { return *name_; }
  const Chrome& GetChrome() const { return chrome_; }

 private:
  void OpenLink(Label& link, const std::string& address);

  ViewServices& views_;
  Subscription ending_;  // while the window is open
  Chrome chrome_;
  Label* name_ = nullptr;
  Label* ver_ = nullptr;
  Label* credit_ = nullptr;
  Label* rights_ = nullptr;
  Label* autore_ = nullptr;
  Label* sito_ = nullptr;
  Label* ok_ = nullptr;
};

}  // namespace quellix
