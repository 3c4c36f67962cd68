/*
 * Puts recording wrappers between the program and its platform. Each wrapper implements a platform
 * interface over a reference to the real service and a reference to the one shared trace. Calls
 * whose result carries a problem are defined out of line and traced; the others forward in place.
 * services_ presents the wrappers as an ordinary AppServices, so code written against the platform
 * needs no change. Whoever takes Services() or Forms() holds a reference into this object, which
 * must therefore outlive its users.
 */
#pragma once
#include <optional>
#include <string_view>

#include "app/app_services.hpp"
#include "platform/failure_trace.hpp"
#include "platform/settings_store.hpp"
#include "platform/forms/toolkit.hpp"

namespace quellix {

// Whether the user asked for the trace: the flag on the command line, or the setting.
bool TraceAsked(std::string_view commandLine, SettingsStore& settings);

// The platform's services as the program stands on them: each native call that comes back
// failed through them (a form's window, a timer, the icon, a file, the window events) is
// written to the trace on its way to the code that handles it, which sees nothing else.
// The timers are the toolkit's.
class TracedServices {
 public:
  // The wrappers keep references to the services that platform names, to toolkit and to trace, so
  // all of these must outlive this object.
  TracedServices(const AppServices& platform, Toolkit& toolkit, FailureTrace& trace);
  // A copy's services_ would still refer to the wrappers inside the first object.
  TracedServices(const TracedServices&) = delete;
  TracedServices& operator=(const TracedServices&) = delete;

  AppServices& Services() { return services_; }
  // The same wrapper that services_ holds for the timers, so failures of forms and of timers reach
  // one trace.
  Toolkit& Forms() { return toolkit_; }

 private:
  // Only the notification icon's call is traced here. Settings() gives back the real store, so
  // what callers do with it afterwards does not pass through this class.
  class TracedHost final : public ProgramHost {
   public:
    TracedHost(ProgramHost& host, FailureTrace& trace) : host_(host), trace_(trace) {}
    SettingsStore& Settings() override { return host_.Settings(); }
    bool PreviousInstance() override { return host_.PreviousInstance(); }
    void ReleaseInstanceClaim() override { host_.ReleaseInstanceClaim(); }
    std::string ProgramFolder() override { return host_.ProgramFolder(); }
    std::string ProgramFilePath(std::string_view name) override { return host_.ProgramFilePath(name); }
    Version ProgramVersion() override { return host_.ProgramVersion(); }
    char DecimalSeparator() override { return host_.DecimalSeparator(); }
    int RunMessageLoop() override { return host_.RunMessageLoop(); }
    void EndProgram() override { host_.EndProgram(); }
    std::uintptr_t ProgramIconHandle() override { return host_.ProgramIconHandle(); }
    PlatformProblem ShellNotifyIcon(NotifyIconMessage message, std::span<const std::uint8_t, 88> record,
                                    WindowHandle window, std::uintptr_t icon) override;
    void SetTaskbarCreatedHandler(Callback<void()> handler) override {
      // The real host keeps the handler and calls it with no step through this wrapper.
      host_.SetTaskbarCreatedHandler(std::move(handler));
    }
    void SetEndSessionHandler(Callback<void()> handler) override {
      host_.SetEndSessionHandler(std::move(handler));
    }

   private:
    ProgramHost& host_;
    FailureTrace& trace_;
  };

  // Serves both as the program's toolkit and as its source of timers. Scheduling a timer and
  // creating a native form are the two calls that return a problem; the rest pass through
  // untraced.
  class TracedToolkit final : public Toolkit {
   public:
    TracedToolkit(Toolkit& toolkit, FailureTrace& trace) : toolkit_(toolkit), trace_(trace) {}
    PlatformProblem ScheduleTimer(Timer& timer, int intervalMs) override;
    void CancelTimer(Timer& timer) override { toolkit_.CancelTimer(timer); }
    NativeFormResult CreateNativeForm(Form& form, Form* owner) override;
    TwipSize MeasureText(const Font& font, std::string_view utf8, int dpi) override {
      return toolkit_.MeasureText(font, utf8, dpi);
    }
    int SystemDpi() const override { return toolkit_.SystemDpi(); }
    int PopUpMenu(Form& owner, const Menu& menu) override { return toolkit_.PopUpMenu(owner, menu); }
    std::string InputBox(Form* owner, const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override {
      return toolkit_.InputBox(owner, prompt, title, defaultText);
    }
    void MessageBox(Form* owner, const std::string& text) override { toolkit_.MessageBox(owner, text); }
    bool Ask(Form* owner, const std::string& question) override { return toolkit_.Ask(owner, question); }
    void SetApplicationPointer(Pointer pointer) override { toolkit_.SetApplicationPointer(pointer); }
    void DoEvents() override { toolkit_.DoEvents(); }

   private:
    Toolkit& toolkit_;
    FailureTrace& trace_;
  };

  // IsReadOnly and FileSize are left untraced, as their results carry no FileError: a size that
  // could not be had is just an empty optional.
  class TracedFiles final : public FileStore {
   public:
    TracedFiles(FileStore& files, FailureTrace& trace) : files_(files), trace_(trace) {}
    FileReadResult ReadWholeFile(const std::string& path) override;
    FileReadResult ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t count) override;
    std::optional<FileError> ReplaceWholeFile(const std::string& path, std::string_view bytes) override;
    std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to) override;
    bool IsReadOnly(const std::string& path) override { return files_.IsReadOnly(path); }
    FileAppendResult AppendToFile(const std::string& path, std::string_view bytes) override;
    std::optional<std::uint64_t> FileSize(const std::string& path) override { return files_.FileSize(path); }
    std::optional<FileError> RenameFile(const std::string& from, const std::string& to) override;

   private:
    // Returns the reference it was given, so one helper serves both the calls that return the
    // error itself and those that hold it inside a larger result.
    const std::optional<FileError>& Traced(const std::optional<FileError>& error);
    FileStore& files_;
    FailureTrace& trace_;
  };

  // Start is the one call here that returns a problem; stopping and the two questions about state
  // go straight to the real events.
  class TracedEvents final : public WindowEvents {
   public:
    TracedEvents(WindowEvents& events, FailureTrace& trace) : events_(events), trace_(trace) {}
    PlatformProblem Start(Handler handler) override;
    void Stop() override { events_.Stop(); }
    bool Listening() const override { return events_.Listening(); }
    bool ReportsRenames() const override { return events_.ReportsRenames(); }

   private:
    WindowEvents& events_;
    FailureTrace& trace_;
  };

  // The wrappers stand before services_, which refers to them: members are built in this order and
  // destroyed in reverse, so services_ goes first.
  TracedHost host_;
  TracedToolkit toolkit_;
  TracedFiles files_;
  // Empty when the platform has no window events. It is filled once, in the constructor's body,
  // and services_.windowEvents then points into it, so it must not be reset or filled again while
  // that pointer is in use.
  std::optional<TracedEvents> events_;
  // Mixes the wrappers with the platform's own desktop, code page, clock and system text, whose
  // calls are therefore not traced.
  AppServices services_;
};

}  // namespace quellix
