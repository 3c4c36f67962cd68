#pragma once
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"
#include "platform/file_store.hpp"
#include "platform/forms/toolkit.hpp"

namespace quellix {

// What the windows stand on, from one backend.
struct AppServices {
  Toolkit& toolkit;
  Desktop& desktop;
  const AnsiText& ansi;
  FileStore& files;
};

}  // namespace quellix
