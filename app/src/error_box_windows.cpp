// The start-up error's message box, through the Windows API.
#include "error_box.hpp"

#include <windows.h>

#include <string>

namespace quarnix {

// Widens the UTF-8 message to UTF-16 in a buffer of one unit per byte, which is always enough,
// then blocks in the box; a failed conversion leaves its text empty.
void show_error_box(std::string_view message) {
  std::wstring text(static_cast<std::size_t>(message.size()), L'\0');
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, message.data(), static_cast<int>(message.size()), text.data(),
                          static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  MessageBoxW(nullptr, text.c_str(), L"Quarnix", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace quarnix
