#pragma once
// The operations of MenuControl that content binds by name (MenuButton, MenuDragArea), with the
// argument each takes. A screen's file adds its operations to the table in menu_operations.cpp.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/fields.h"

class MenuControl;

enum class MenuArg {
  None,   // ButtonSettings()
  Int,    // the binder's `arg`: DialogButton(5)
  Bool,   // a toggle's new state: ToggleInvertY(on)
};

struct MenuOperation {
  const char* name;
  MenuArg arg;
  void (*call)(MenuControl& menu, int arg, bool on);
};

std::span<const MenuOperation> MenuOperations();
// The operation of that name, or null.
const MenuOperation* FindMenuOperation(std::string_view name);

// An operation name in content, checked when the content is read: the name must be one of
// the table's, taking the arguments the binding gives (a click: none or `arg`; a toggle: its
// state). Empty: nothing is bound.
template <bool ForToggle>
struct MenuOperationName {
  std::string name;
};
using MenuClickName = MenuOperationName<false>;
using MenuToggleName = MenuOperationName<true>;

template <bool ForToggle>
struct eng::FieldCodec<MenuOperationName<ForToggle>> {
  static constexpr const char* name() { return ForToggle ? "menu toggle operation" : "menu operation"; }
  static void read(MenuOperationName<ForToggle>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) {
      ctx.error("expected the name of a MenuControl operation");
      return;
    }
    const std::string name = j.get<std::string>();
    if (!name.empty()) {
      const MenuOperation* op = FindMenuOperation(name);
      if (!op) {
        ctx.error("\"" + name + "\" is not an operation of MenuControl");
        return;
      }
      if ((op->arg == MenuArg::Bool) != ForToggle) {
        ctx.error("\"" + name + (ForToggle ? "\" does not take a toggle's state" : "\" takes a toggle's state"));
        return;
      }
    }
    v.name = name;
  }
  static void write(const MenuOperationName<ForToggle>& v, Json& j) { j = v.name; }
  static void copy(MenuOperationName<ForToggle>& d, const MenuOperationName<ForToggle>& s, CloneContext&) { d = s; }
};
