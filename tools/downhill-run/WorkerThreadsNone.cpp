/*
 * Sends a series down its single-threaded path, on the calling thread.
 */
#include "WorkerThreads.h"

bool CanStartWorkerThreads() {
    return false;
}
