#pragma once
// The scene choice's scroller (survival and free flight): six pages 0.2 apart, the first five the
// scenes 0-4. A flick faster than 500 units a second turns one page; the scroller then waits
// until it has slowed below that before a new flick counts, and it always settles towards the
// page it snapped to.
class SceneScroller {
 public:
  static constexpr int kPages = 6;
  static constexpr float kPageStep = 0.2f;
  static constexpr float kFlickSpeed = 500;  // canvas units per second
  static constexpr float kSettleRate = 8;    // per second

  bool dragScene = false;  // the pointer holds the scroller: it moves with the pointer alone
  int dragState = 0;       // 1: a page was just turned, waiting for the flick to slow

  // The page snapped to as the scroller's normalised position.
  float dragSnap() const { return static_cast<float>(page_) * kPageStep; }
  // The scene of that page (5: the empty last page).
  int MapID() const { return page_; }
  void SnapTo(int mapID);

  void DragBegin() {
    dragScene = true;
    dragState = 0;
  }
  void DragEnd() { dragScene = false; }

  // One frame with the scroller at `position` (0..1) moving at velocityX: the new position, and
  // whether the page changed.
  bool Update(float& position, float velocityX, float frameTime);

 private:
  int page_ = 0;
};
