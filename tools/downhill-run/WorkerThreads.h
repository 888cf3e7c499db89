#pragma once

// Whether this build can start threads besides the main one: a WebAssembly
// build without threads cannot (its std::thread always fails), and there a
// series takes its descents one after another on the main thread.
// WorkerThreadsSystem.cpp or WorkerThreadsNone.cpp, chosen by the build.
bool CanStartWorkerThreads();
