// The credits: opened from the settings screen, or at the end of a campaign. The text rises
// from the bottom and fades in; once it has passed the top the settings screen comes back, or
// after a campaign the campaign list.
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

using widgets::Show;

namespace {
eng::RectTransform* Rect(eng::Text* label) {
  return label ? dynamic_cast<eng::RectTransform*>(&label->transform()) : nullptr;
}
}  // namespace

void MenuControl::ButtonCredit() {
  Show(canvasSetting.get(), false);
  StartCredits();
  if (eng::Text* text = textCredit.get()) {
    text->color.a = creditAlpha;
    if (eng::RectTransform* r = Rect(text)) r->set_anchored_position({r->anchored_position().x, creditY});
  }
  Show(canvasCredit.get(), true);
  menuID = MenuScreen::Credits;
  ShowTitle(menuID);
  PlaySound(MenuSound::Click);
}

void MenuControl::UpdateCredits() {
  const bool ended = MenuRecord::UpdateCredits(scene().time().frame_delta);
  if (eng::Text* text = textCredit.get()) {
    text->color.a = creditAlpha;
    if (eng::RectTransform* r = Rect(text)) r->set_anchored_position({r->anchored_position().x, creditY});
  }
  if (!ended) return;
  if (isEndCredit) {
    HideAllMenu();
    ButtonCampaigns();
    isEndCredit = false;
  } else {
    ButtonBack();
  }
}
