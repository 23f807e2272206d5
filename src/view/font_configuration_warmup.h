#pragma once
// The toolkit's font database starts by loading the system's font configuration
// (its files and caches), a third of what building the window costs. Loading it
// on a thread of its own while the toolkit connects to the display takes that off
// the way to the first window: the toolkit then finds it loaded.
//
//   view::FontConfigurationWarmUp warmUp;  // first thing in main
//   QApplication application(argc, argv);
//   const auto beforeTheToolkitEnds = qScopeGuard([&] { warmUp.wait(); });
#include <thread>

namespace view {

class FontConfigurationWarmUp {
 public:
  FontConfigurationWarmUp();
  // Waits for the loading, which takes milliseconds. The toolkit may release the
  // configuration when it ends, so a program that may end early waits first.
  void wait();
  ~FontConfigurationWarmUp() { wait(); }
  FontConfigurationWarmUp(const FontConfigurationWarmUp&) = delete;
  FontConfigurationWarmUp& operator=(const FontConfigurationWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace view
