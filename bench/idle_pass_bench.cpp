// A waiting pass: what the program does at each tick of automatic mode while no window
// matches, over a simulated desktop of n windows that stay as they are, beside the walk
// alone (the windows enumerated and each title read, what bare_loop.exe does under Wine).
// The tick is taken after a first pass, so that the panel already shows its count. Counted
// by bench/pass_instructions.sh in instructions; the allocations of one tick are a counter.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/app_services.hpp"
#include "app/application.hpp"
#include "app/settings_keys.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/headless_host.hpp"
#include "platform/sim/headless_toolkit.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/sim_system_text.hpp"
#include "platform/sim/sim_window_events.hpp"
#include "platform/sim/std_file_store.hpp"
#include "ui/frm_main.hpp"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Every allocation of the program is counted, so that a benchmark can say how many one
// step of it makes. (GCC takes the free of the replaced delete for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quellix {
namespace {

// The program as Quellix.exe runs it, in automatic mode, on the headless toolkit over a
// desktop of n windows whose titles ("Finestra di prova N", as the idle bench under Wine
// opens them) no rule matches; its folder in a temporary directory.
struct WaitingProgram {
  explicit WaitingProgram(int windows)
      : folder(std::filesystem::temp_directory_path() / ("quellix-idle-bench-" + std::to_string(windows))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    host.programFolder_ = folder.string();
    host.settings_.Save(kSettingsSection, kModeKey, kModeAuto);
    for (int i = 1; i <= windows; ++i) desktop.AddWindow(SimWindow("Finestra di prova " + std::to_string(i)));
    services.windowEvents = &events;
    app = std::make_unique<Application>(services);
    panel = std::make_unique<FrmMain>(*app, toolkit);
    panel->Start();
  }
  ~WaitingProgram() {
    panel.reset();
    app.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  HeadlessToolkit toolkit;
  HeadlessHost host{toolkit};
  SimDesktop desktop;
  SimWindowEvents events{desktop};
  Cp1252Text ansi;
  StdFileStore files;
  SimLocalClock clock;
  SimSystemText systemText;
  AppServices services{host, host.Timers(), desktop, ansi, files, clock, systemText};
  std::unique_ptr<Application> app;
  std::unique_ptr<FrmMain> panel;
};

// The measured steps, each a function of its own that callgrind counts by name.
[[gnu::noinline]] void WaitingTick(Application& app) { app.autokill().Fire(); }
[[gnu::noinline]] std::size_t WalkAlone(Desktop& desktop) {
  std::size_t characters = 0;
  std::string text;  // one buffer for every title, as bare_loop.exe reads them
  desktop.EnumerateTopLevelWindows([&](WindowHandle window) {
    desktop.ReadWindowText(window, text);
    characters += text.size();
  });
  return characters;
}

void BM_IdleTick(benchmark::State& state) {
  WaitingProgram program(static_cast<int>(state.range(0)));
  program.app->autokill().Fire();  // the first pass shows the count
  long long made = 0;
  for (auto _ : state) {
    const long long before = allocations.load(std::memory_order_relaxed);
    WaitingTick(*program.app);
    made += allocations.load(std::memory_order_relaxed) - before;
  }
  if (program.app->Count() != 0) state.SkipWithError("a window was asked to close");
  state.counters["allocations"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

void BM_IdleWalkAlone(benchmark::State& state) {
  WaitingProgram program(static_cast<int>(state.range(0)));
  long long made = 0;
  for (auto _ : state) {
    const long long before = allocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(WalkAlone(program.desktop));
    made += allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocations"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_IdleTick)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleWalkAlone)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quellix
