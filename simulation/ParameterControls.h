#pragma once

// Sets TrackKm from the checked track-length radio button; with none checked
// it keeps its value.
void ReadTrackLength();
