#pragma once
// The mission list's rules without a widget: which mission is selected when a campaign opens,
// paging and swiping, and the carousel that slides the arriving page in.
#include <span>
#include <vector>

// A mission's state in the record (CAMPAIGNSAVE.missionState).
namespace MissionState {
inline constexpr int Locked = -1;
inline constexpr int Open = 0;
inline constexpr int Completed = 1;
}  // namespace MissionState

// The mission selected when a campaign's list opens: the last open mission, else `current`.
int SelectOnOpening(std::span<const int> states, int current);
// Paging by one; the first and the last mission stay where they are.
int PageLeft(int mission);
int PageRight(int mission, int missions);

// A swipe on the mission page: more than 10 units to the right pages left, to the left pages right.
enum class Swipe { None, Left, Right };
Swipe SwipeOf(float pressX, float releaseX);

// The mission dots' x on the mission screen: 20 + 40k - 20n.
float MissionDotX(int mission, int missions);

// The carousel of two pages (MenuMission): page 0 on show, page 1 beside it by one page width,
// both moving together while a new mission slides in.
struct MissionCarousel {
  static constexpr float kPageWidth = 1280;
  static constexpr float kDone = 1278;     // close enough to a page width to finish
  static constexpr float kSlowRate = 6;    // per second, over the first half
  static constexpr float kFastRate = 12;   // over the second half

  int dir = 0;               // 0 idle, 1 sliding to the next mission, -1 to the previous one
  int lastMissionID = 0;     // the mission on page 0
  float x = 0;               // page 0's local x
  float arrivingX = 0;       // page 1's local x relative to page 0

  enum class Event { None, FillArriving, Finished };
  // One frame: starts a slide when the selected mission changed (fill page 1 then), moves,
  // and finishes (copy page 1 to page 0, which goes back to x 0).
  Event Update(int selectedMission, float frameTime);
  // No slide: page 0 shows the selected mission.
  void Init(int selectedMission);
};

// The mission screen's large picture (MissionPics), each fixed step: off the mission screen it is
// clear; when the selected mission changes it fades out over ten steps, takes the new mission's
// picture and fades in over ten (the locked picture goes and comes at once).
struct PictureFader {
  static constexpr int kSteps = 10;

  int dir = -1;         // -1 fading out, 1 fading in, 0 steady
  int alphaCount = 1;   // 0..10
  int lastGameMode = -1;
  int lastMapID = -1;   // the mission whose picture is on show
  bool lockedShown = false;

  enum class Event { None, Swap };  // Swap: show the picture of (campaign, mission) now
  // One step: onScreen is the mission list on show; locked: the selected mission is locked.
  Event Step(bool onScreen, int campaign, int mission, bool locked);
  float Alpha() const { return static_cast<float>(alphaCount) / kSteps; }
};
