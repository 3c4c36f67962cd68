/*
 * Passes calls on to the platform's services and writes the failures among them to the trace. The
 * constructor wraps the host, the toolkit, the files and, when present, the window events, then
 * gathers the wrappers and the unwrapped services into one AppServices. Each traced call takes the
 * same path: the real service runs first, its problem goes through a Traced helper, and the caller
 * receives what the service returned.
 */
#include "app/traced_services.hpp"

#include "app/command_line.hpp"
#include "app/settings_keys.hpp"
#include "platform/forms/form.hpp"

namespace quellix {
namespace {

// The call's problem, once it is in the trace.
const PlatformProblem& Traced(FailureTrace& trace, const PlatformProblem& problem, std::string_view about) {
  // The reference handed back may be to a temporary in the caller's expression, so callers copy it
  // into their return value within that same statement.
  if (problem) trace.CallFailed(*problem, about);
  return problem;
}

}  // namespace

bool TraceAsked(std::string_view commandLine, SettingsStore& settings) {
  if (HasCommandLineFlag(commandLine, kTraceFlag)) return true;
  return settings.Get(kSettingsSection, kTraceKey, "") == kTraceOn;
}

TracedServices::TracedServices(const AppServices& platform, Toolkit& toolkit, FailureTrace& trace)
    : host_(platform.host, trace),
      toolkit_(toolkit, trace),
      files_(platform.files, trace),
      services_{host_, toolkit_, platform.desktop, platform.ansi, files_, platform.clock, platform.systemText} {
  // The start-up value's failures are the tray item's to say, in the message box.
  services_.startup = platform.startup;
  // The wrapper is built only when the platform has window events. The pointer handed out aims
  // into events_, so it is good only while this object lives.
  if (platform.windowEvents) {
    events_.emplace(*platform.windowEvents, trace);
    services_.windowEvents = &*events_;
  }
}

PlatformProblem TracedServices::TracedHost::ShellNotifyIcon(NotifyIconMessage message,
                                                      std::span<const std::uint8_t, 88> record, WindowHandle window,
                                                      std::uintptr_t icon) {
  return Traced(trace_, host_.ShellNotifyIcon(message, record, window, icon), "icona di notifica");
}

PlatformProblem TracedServices::TracedToolkit::ScheduleTimer(Timer& timer, int intervalMs) {
  return Traced(trace_, toolkit_.ScheduleTimer(timer, intervalMs), "timer");
}

NativeFormResult TracedServices::TracedToolkit::CreateNativeForm(Form& form, Form* owner) {
  NativeFormResult made = toolkit_.CreateNativeForm(form, owner);
  // The form's name tells which window could not be made; the result still goes back whole,
  // problem included.
  Traced(trace_, made.problem, form.Name());
  return made;
}

const std::optional<FileError>& TracedServices::TracedFiles::Traced(const std::optional<FileError>& error) {
  // An error whose system code is 0 is not traced, though the caller still receives it. The trace
  // names the path held in the error, which matters for a copy or a rename, where the call has two
  // paths.
  if (error && error->systemCode != 0) trace_.CallFailed(FailedCall(*error), error->path);
  return error;
}

FileReadResult TracedServices::TracedFiles::ReadWholeFile(const std::string& path) {
  FileReadResult read = files_.ReadWholeFile(path);
  // Called only for its trace: read keeps its error and is returned whole.
  Traced(read.error);
  return read;
}

FileReadResult TracedServices::TracedFiles::ReadFilePart(const std::string& path, std::uint64_t offset,
                                                         std::size_t count) {
  FileReadResult read = files_.ReadFilePart(path, offset, count);
  Traced(read.error);
  return read;
}

std::optional<FileError> TracedServices::TracedFiles::ReplaceWholeFile(const std::string& path,
                                                                       std::string_view bytes) {
  return Traced(files_.ReplaceWholeFile(path, bytes));
}

std::optional<FileError> TracedServices::TracedFiles::CopyWholeFile(const std::string& from, const std::string& to) {
  return Traced(files_.CopyWholeFile(from, to));
}

FileAppendResult TracedServices::TracedFiles::AppendToFile(const std::string& path, std::string_view bytes) {
  FileAppendResult appended = files_.AppendToFile(path, bytes);
  Traced(appended.error);
  return appended;
}

std::optional<FileError> TracedServices::TracedFiles::RenameFile(const std::string& from, const std::string& to) {
  return Traced(files_.RenameFile(from, to));
}

PlatformProblem TracedServices::TracedEvents::Start(Handler handler) {
  // The handler goes straight to the real events, so notices reach it without passing through this
  // wrapper; only a failed start is traced.
  return Traced(trace_, events_.Start(std::move(handler)), "eventi delle finestre");
}

}  // namespace quellix
