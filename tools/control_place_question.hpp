#pragma once
// The asking side of platform/win32/control_place_protocol.hpp, for the helper programs:
// every window of the class "QuellixForm" is asked in turn, and the form of that name
// answers where its control lies on the screen.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/control_place_protocol.hpp"

namespace quellix::tools {

namespace control_place_detail {

struct Question {
  HWND asker = nullptr;
  std::string text;
  bool answered = false;
  win32::ControlPlaceAnswer answer{};
};

inline LRESULT CALLBACK AnswerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_COPYDATA) return DefWindowProcW(hwnd, msg, wp, lp);
  auto* question = reinterpret_cast<Question*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
  if (!question || !data || data->dwData != win32::kControlPlaceAnswer || data->cbData != sizeof question->answer)
    return FALSE;
  std::memcpy(&question->answer, data->lpData, sizeof question->answer);
  question->answered = true;
  return TRUE;
}

inline BOOL CALLBACK AskForm(HWND hwnd, LPARAM param) {
  char cls[64] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::strcmp(cls, "QuellixForm") != 0) return TRUE;
  auto* question = reinterpret_cast<Question*>(param);
  COPYDATASTRUCT data{win32::kControlPlaceQuestion, static_cast<DWORD>(question->text.size()), question->text.data()};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(hwnd, WM_COPYDATA, reinterpret_cast<WPARAM>(question->asker), reinterpret_cast<LPARAM>(&data),
                      SMTO_ABORTIFHUNG, 5000, &ignored);
  return question->answered ? FALSE : TRUE;
}

}  // namespace control_place_detail

// Where the control CONTROL (of index INDEX, -1 for none) of the form FORM lies on the
// screen; false when no form answers.
inline bool AskControlPlace(const std::string& form, const std::string& control, int index,
                            win32::ControlPlaceAnswer& answer) {
  using namespace control_place_detail;
  WNDCLASSW cls{};
  cls.lpfnWndProc = AnswerProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"QuellixControlPlaceAsker";
  RegisterClassW(&cls);  // fails harmlessly when a question before registered it
  Question question;
  question.text = form + "/" + control + (index >= 0 ? "/" + std::to_string(index) : std::string());
  // A message-only window: the answer reaches it while the question is being sent.
  question.asker = CreateWindowExW(0, cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance, nullptr);
  if (!question.asker) return false;
  SetWindowLongPtrW(question.asker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&question));
  EnumWindows(AskForm, reinterpret_cast<LPARAM>(&question));
  DestroyWindow(question.asker);
  if (question.answered) answer = question.answer;
  return question.answered;
}

}  // namespace quellix::tools
