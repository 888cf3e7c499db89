#pragma once

class TForm1;

// The scene and the chart in words, for screen readers: the scene says the
// gradient and how far along the road the car stands, the chart its axes'
// ranges and the latest point of the trace it shows (time, speed). The words
// are made when a tool reads them. Tools that listen are told of a change at
// once when the pictures change by a command (a reset, a new gradient or
// scale, the end or the pause of a run) and at most four times a second while
// a run goes on; with no tool listening this costs nothing. The same holds for
// the texts of the read-outs (speed, time, distance).
void SpeakSceneAndChart(TForm1& form);
