#include "platform/sim/sim_system_text.hpp"

namespace quellix {

std::string SimSystemText::ErrorText(std::uint32_t code) const {
  // As FormatMessageW gives them, line end and all.
  const char* said = nullptr;
  switch (code) {
    case 2: said = "The system cannot find the file specified.\r\n"; break;
    case 3: said = "The system cannot find the path specified.\r\n"; break;
    case 5: said = "Access is denied.\r\n"; break;
    case 8: said = "Not enough memory resources are available to process this command.\r\n"; break;
    case 19: said = "The media is write protected.\r\n"; break;
    case 31: said = "A device attached to the system is not functioning.\r\n"; break;
    case 32: said = "The process cannot access the file because it is being used by another process.\r\n"; break;
    case 112: said = "There is not enough space on the disk.\r\n"; break;
    case 120: said = "This function is not supported on this system.\r\n"; break;
    case 1400: said = "Invalid window handle.\r\n"; break;
    case 1460: said = "This operation returned because the timeout period expired.\r\n"; break;
    case 1816: said = "Not enough quota is available to process this command.\r\n"; break;
    default: return {};
  }
  return OneLineSystemText(said);
}

}  // namespace quellix
