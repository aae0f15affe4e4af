#pragma once
// One line of developer telemetry about the player's flight, for a tool that plays the game in a
// window and needs to see what a person would see on the HUD (--telemetry, docs/input.md):
//   t=12.0 state=flying obj=1 task=waypoint ft=850 agl_ft=820 kt=120 hdg=270 pitch=3 bank=-5
//   thr=0.60 gear=up brg=35 dist_m=1800 dy_ft=-200
// brg is the bearing of the objective's point from the nose (degrees, + to the right), dist_m
// its distance and dy_ft its height above the aircraft; they are absent when the objective has
// no point to fly to. A landing adds axis=, the heading of the landing marker's axis (the runway
// or the deck, flown either way). It only reads the flight.
#include <string>

class FlightRecord;

std::string FlightTelemetryLine(const FlightRecord& record, double seconds);
