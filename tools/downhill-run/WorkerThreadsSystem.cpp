/*
 * Lets a series start worker threads beside the calling one.
 */
#include "WorkerThreads.h"

bool CanStartWorkerThreads() {
    return true;
}
