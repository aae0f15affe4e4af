/*
 * Ties the operation names that content uses to calls on MenuControl, in one fixed table, and
 * looks names up in it. An entry holds the name, the kind of argument it takes and a lambda that
 * passes on just that argument and ignores the other. The codec in the header calls
 * FindMenuOperation while content is read, so a name that is not in the table is reported at that
 * point.
 */
#include "game/menu/menu_operations.h"

#include <algorithm>
#include <array>

#include "game/menu/menu_control.h"

namespace {

using M = MenuControl;

// One token gives both the name and the member called: PLAIN(ButtonBack) yields "ButtonBack" and
// m.ButtonBack(). Renaming a member here therefore changes the name that content has to use.
#define PLAIN(op) MenuOperation{#op, MenuArg::None, [](M& m, int, bool) { m.op(); }}
#define WITH_INT(op) MenuOperation{#op, MenuArg::Int, [](M& m, int a, bool) { m.op(a); }}
#define WITH_BOOL(op) MenuOperation{#op, MenuArg::Bool, [](M& m, int, bool on) { m.op(on); }}

// The array's size is deduced from the list, so a new operation needs one more entry and no count.
const std::array kOperations{
    // the main screen
    PLAIN(ButtonCampaigns), PLAIN(ButtonSettings), PLAIN(ButtonStats), PLAIN(ButtonAchievement),
    PLAIN(ButtonLeaderboard), PLAIN(ButtonHanger), PLAIN(LoadMission),
    // the mission list
    WITH_INT(ButtonCampaign), PLAIN(ButtonMissionL), PLAIN(ButtonMissionR), PLAIN(MissionDragBegin),
    PLAIN(MissionDragEnd), PLAIN(ButtonMission), PLAIN(ButtonUnlockMission),
    // the scene choice
    WITH_INT(ButtonSurvival), PLAIN(SceneDragBegin), PLAIN(SceneDragEnd), WITH_INT(ToggleSky),
    // the hangar and its upgrade view
    WITH_INT(ButtonScene), PLAIN(ButtonLeft), PLAIN(ButtonRight), PLAIN(ButtonBuyPlane), PLAIN(ButtonDialBuy),
    PLAIN(ButtonBuyFin), PLAIN(ButtonUpgrade), WITH_INT(ButtonBuyUpgrade), WITH_INT(ButtonBuyUpgradeGold),
    WITH_INT(ButtonUpgradeFin), PLAIN(ButtonStart),
    // the settings screen and the credits
    WITH_BOOL(ToggleControl), WITH_BOOL(ToggleAudio), WITH_BOOL(ToggleCloud), WITH_BOOL(ToggleTilt),
    WITH_BOOL(ToggleTouch), WITH_BOOL(ToggleInvertY), WITH_BOOL(ToggleMouseFlight),
    WITH_BOOL(ToggleTouchLayout), WITH_BOOL(ToggleIGM), WITH_BOOL(ToggleRPM), PLAIN(BarVolume),
    PLAIN(ButtonCredit),
    // the shell: back, the dialog, sounds, the orbit's drag area
    PLAIN(ButtonBack), PLAIN(ButtonYes), PLAIN(ButtonCancel), WITH_INT(DialogButton), WITH_INT(PlaySound),
    PLAIN(DragBegin), PLAIN(DragEnd),
    // the store, the fuel dialog, the social page and the cloud
    WITH_INT(ButtonStore), WITH_BOOL(ToggleDiamond), WITH_BOOL(ToggleFund), WITH_BOOL(TogglePack),
    WITH_INT(ButtonBuyProduct), PLAIN(ButtonFuel), PLAIN(ButtonRefill), PLAIN(ShowRewardedAd), PLAIN(ButtonRate),
    PLAIN(ButtonFacebook), PLAIN(ButtonCloudSave), PLAIN(ButtonCloudLoad), PLAIN(ButtonCloudSaveUI),
};

#undef PLAIN
#undef WITH_INT
#undef WITH_BOOL

}  // namespace

std::span<const MenuOperation> MenuOperations() { return kOperations; }

const MenuOperation* FindMenuOperation(std::string_view name) {
  auto it = std::find_if(kOperations.begin(), kOperations.end(), [&](const MenuOperation& op) { return name == op.name; });
  // The result points into the table itself, which lasts as long as the program.
  return it == kOperations.end() ? nullptr : &*it;
}
