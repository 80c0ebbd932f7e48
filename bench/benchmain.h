#pragma once
// The main of a benchmark whose houses live in a temporary folder: the application offscreen (new
// houses draw their status pictures, boards are widgets), the folder, the runs, then `cleanup`
// (closing the houses) while the folder is still there.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace benchmain {

template <class Application>
int run(int argc, char** argv, QTemporaryDir*& dir, const std::function<void()>& cleanup = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir folder;
    dir = &folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanup) cleanup();
    return 0;
}

} // namespace benchmain
