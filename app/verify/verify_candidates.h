// The strokes the level-proving bot tries: a family of simple shapes placed from a
// level's layout as a player draws them without studying the level (arches, domes and
// boxes on the ground beside each dog, lids, lines across the screen, rings, scribbled
// balls, walls towards each hive, slopes and ramps; rings and cups round each hive),
// careless dashes over the whole view, and the tracing of a few control points into
// the points a finger would send.
#pragma once

#include <string>
#include <vector>

#include "app/level_run.h"

namespace app {

// A stroke described by its control points; traced into a finger's points.
struct Candidate {
  std::string name;  // "arch 1.2 dog 1", for the table and the JSON
  std::vector<ink::Vec2> controls;
  double start = 0.5;
};

// The simple family for `layout`; `starts` are the drawing times to try (seconds).
std::vector<Candidate> SimpleFamily(const LevelLayout& layout, const std::vector<double>& starts);

// Bolder shapes the search starts from when no simple one wins: big arches and high lids
// over each dog, long lids and a dome over all the dogs, tall walls towards the hives.
std::vector<Candidate> SearchSeeds(const LevelLayout& layout);

// Short dashes a careless player leaves: a grid of 20 over the play area, and one on each
// side of every teleport, fan and mover (where a dash could be carried into a shield).
std::vector<Candidate> CarelessDashes(const LevelLayout& layout);

// A smooth curve through the control points, one point about every 0.12 units (a steady
// finger), the last one held a few frames so the tip settles before the finger lifts.
Stroke Trace(const Candidate& c);

// Control points that trace close to `points`: the stroke's ends and evenly spaced
// points between, `count` in all.
std::vector<ink::Vec2> ControlsOf(const std::vector<ink::Vec2>& points, size_t count);

}  // namespace app
