#pragma once
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"
#include "platform/file_store.hpp"
#include "platform/forms/toolkit.hpp"
#include "platform/window_events.hpp"

namespace quellix {

// What the windows stand on, from one backend.
struct AppServices {
  Toolkit& toolkit;
  Desktop& desktop;
  const AnsiText& ansi;
  FileStore& files;
  // Windows appearing and renamed; null where the platform has no such service.
  WindowEvents* windowEvents = nullptr;
};

}  // namespace quellix
