#pragma once
// The asking side of platform/win32/control_place_protocol.hpp, for the helper programs:
// every window of the class "QuellixForm" is asked in turn, and the form of that name
// answers where its control lies on the screen, or what it holds.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/control_place_protocol.hpp"

namespace quellix::tools {

namespace control_place_detail {

struct Question {
  HWND asker = nullptr;
  std::uintptr_t kind = 0;    // the question's dwData
  std::uintptr_t answerKind = 0;
  std::string text;
  bool answered = false;
  std::string answer;  // the answer's bytes
};

inline LRESULT CALLBACK AnswerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_COPYDATA) return DefWindowProcW(hwnd, msg, wp, lp);
  auto* question = reinterpret_cast<Question*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
  if (!question || !data || data->dwData != question->answerKind || (data->cbData && !data->lpData)) return FALSE;
  question->answer.assign(static_cast<const char*>(data->lpData), data->cbData);
  question->answered = true;
  return TRUE;
}

inline BOOL CALLBACK AskForm(HWND hwnd, LPARAM param) {
  char cls[64] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::strcmp(cls, "QuellixForm") != 0) return TRUE;
  auto* question = reinterpret_cast<Question*>(param);
  COPYDATASTRUCT data{question->kind, static_cast<DWORD>(question->text.size()), question->text.data()};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(hwnd, WM_COPYDATA, reinterpret_cast<WPARAM>(question->asker), reinterpret_cast<LPARAM>(&data),
                      SMTO_ABORTIFHUNG, 5000, &ignored);
  return question->answered ? FALSE : TRUE;
}

// The answer's bytes to the question of that kind about the control; false when no form
// answers.
inline bool Ask(std::uintptr_t kind, std::uintptr_t answerKind, const std::string& form, const std::string& control,
                int index, std::string& answer) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = AnswerProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"QuellixControlPlaceAsker";
  RegisterClassW(&cls);  // fails harmlessly when a question before registered it
  Question question;
  question.kind = kind;
  question.answerKind = answerKind;
  question.text = form + "/" + control + (index >= 0 ? "/" + std::to_string(index) : std::string());
  // A message-only window: the answer reaches it while the question is being sent.
  question.asker = CreateWindowExW(0, cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance, nullptr);
  if (!question.asker) return false;
  SetWindowLongPtrW(question.asker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&question));
  EnumWindows(AskForm, reinterpret_cast<LPARAM>(&question));
  DestroyWindow(question.asker);
  if (question.answered) answer = std::move(question.answer);
  return question.answered;
}

}  // namespace control_place_detail

// Where the control CONTROL (of index INDEX, -1 for none) of the form FORM lies on the
// screen; false when no form answers.
inline bool AskControlPlace(const std::string& form, const std::string& control, int index,
                            win32::ControlPlaceAnswer& answer) {
  std::string bytes;
  if (!control_place_detail::Ask(win32::kControlPlaceQuestion, win32::kControlPlaceAnswer, form, control, index,
                                 bytes) ||
      bytes.size() != sizeof answer)
    return false;
  std::memcpy(&answer, bytes.data(), sizeof answer);
  return true;
}

// What that control holds, as the lines of the protocol; false when no form answers.
inline bool AskControlContent(const std::string& form, const std::string& control, int index, std::string& lines) {
  return control_place_detail::Ask(win32::kControlContentQuestion, win32::kControlContentAnswer, form, control, index,
                                   lines);
}

}  // namespace quellix::tools
