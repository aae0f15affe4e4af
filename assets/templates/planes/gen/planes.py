#!/usr/bin/env python3
# Writes assets/templates/planes/planeNN.json (plane 0 here, planes 1-13 in roster.py):
#   python3 assets/templates/planes/gen/roster.py [N ...]
# The templates are the game's content; this only saves computing hinge frames, gear springs and
# the parked pose by hand. Edit a plane here and regenerate, or edit its JSON directly.
import math, sys, os
sys.path.insert(0, os.path.dirname(__file__))
from emit import emit, C
from build import Wing, Gear, airplane, part, propeller, gunner, r3
from family import (ail_surfaces, tail_surfaces, fin_mesh, lathe, cowl, nacelle, wing_roundels, side_roundels)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

CORVALE = {"dark": "#1E1E22", "glass": "#2A3A4A", "mark": ["#F2F2EE", "#B3261E"]}
STANNIC = {"dark": "#1E1E22", "glass": "#2A3440", "mark": ["#1C1C1C", "#E8C21A"]}


def colors(side, main, trim, under=None):
    c = dict(side)
    c["main"], c["trim"] = main, trim
    c["under"] = under or main
    return c


PLANES = {}


def plane(n):
    def reg(f):
        PLANES[n] = f
        return f
    return reg


# --------------------------------------------------------------------------------------------
@plane(0)
def fennet():
    col = colors(CORVALE, "#5E6B3C", "#B3261E")
    wing = Wing(2.0, 1.05, 4.9, -0.4, 1.45, sweep=3, dihedral=6, thickness=0.14)
    stab = Wing(1.05, 0.55, 1.75, 0.25, -3.45, sweep=8, thickness=0.1)
    mesh = [
        lathe(col["main"], [(3.75, 0.3, 0.05), (3.35, 0.5, 0.05), (2.2, 0.6, 0.06), (0.7, 0.63, 0.08),
                            (-0.9, 0.56, 0.12), (-2.5, 0.4, 0.2), (-3.8, 0.22, 0.28), (-4.5, 0.05, 0.32)],
              ellipse=(0.86, 1.05)),
        lathe(col["trim"], [(3.76, 0.31, 0.05), (3.4, 0.5, 0.05), (3.0, 0.55, 0.05)], ellipse=(0.88, 1.07)),
        lathe(col["glass"], [(1.0, 0.0, 0.6), (0.55, 0.3, 0.6), (-0.6, 0.33, 0.6), (-1.5, 0.0, 0.55)],
              ellipse=(0.9, 1.1), segments=8),
    ] + wing.meshes(col["main"]) + stab.meshes(col["main"]) + [
        fin_mesh(col["main"], 1.3, 0.6, 1.3, 0.35, -3.4, 22),
        part("box", col["trim"], size=(0.9, 0.2, 0.5), position=(0, -0.62, 1.0)),  # radiator scoop
    ] + wing_roundels(wing, 3.6, 0.42, col["mark"]) + side_roundels(0.5, 0.15, -2.2, 0.3, col["mark"])
    surfaces = ail_surfaces(wing, 2.6, 4.6, 0.3, col["main"]) + tail_surfaces(
        stab, 0.3, (0, 0.45, -4.5), 1.15, 0.38, col["main"], fin_lean=10, rudder_color=col["trim"])
    gear = Gear("tail", 1.45, 0.95, -0.35, 1.15, 0.33, 0.28, "in",
                third_z=-4.05, third_attach_y=-0.2, third_leg=0.32, third_radius=0.17, third_sd=0.16)
    return {
        "name": "Fennet", "file": "plane00",
        "header": "Corvale C-2 Fennet: the first fighter of the Corvale campaign. A light single-seat\n"
                  "tail-dragger with an inline engine and four light guns: slow and modest in every figure,\n"
                  "but it forgives a rough landing.",
        "colors": col, "mass": 2100, "drag": 0.23, "inertia_per_kg": (5.5, 8.5, 3.8),
        "hull": ((0, 0.1, -0.2), (1.2, 1.1, 8.0)),
        "hull_down": ((0, -0.75, -0.2), (3.3, 2.8, 8.2)),
        "mesh": mesh, "surfaces": surfaces,
        "props": [propeller("Propeller", (0, 0.05, 3.8), 3, 2.5, col["trim"], col["dark"])],
        "guns": [("GunNoseL", (-0.18, 0.45, 3.3), 0), ("GunNoseR", (0.18, 0.45, 3.3), 2),
                 ("GunWingL", (-2.3, -0.25, 1.3), 1), ("GunWingR", (2.3, -0.25, 1.3), 3)],
        "gear": gear, "CoM": (0, 0, 0.4), "CoMLand": (0, -0.35, 0.4),
        "trail_at": (-4.85, 0.15, 0.55), "shadow_scale": (0.95, 0.95, 1),
        "ThirdCam": (0, 3.2, -13), "FPCam": (0, 0.9, -0.6),
        "tuning_note": "Light and slow: low drag for its small engine, an agility boost so that the first\n"
                       "fighter is no chore to turn, and a wing that lifts early.",
        "aero": {"agilAdjust": 1.6, "aeroF_1": 0.012, "aeroF_2": 20},
        "EPitch": 0.8, "sec_weapon": 1, "spec": [0.16, 0.18, 0.16, 0.14], "ai_initSpeed": 60,
    }


def write(n):
    d = PLANES[n]()
    root, sus = airplane(d)
    text = "\n".join("// " + l for l in d["header"].split("\n")) + "\n" + \
        "// The template shape and the tuning table are in docs/aircraft.md.\n" + emit(root) + "\n"
    path = os.path.join(OUT, d["file"] + ".json")
    open(path, "w").write(text)
    if sus:
        print(d["file"], "pitch %.1f y0 %.2f km %.0f kt %.0f" % (sus["pitch"], sus["y0"], sus["km"], sus["kt"]))


if __name__ == "__main__":
    for n in sorted(PLANES) if len(sys.argv) < 2 else [int(a) for a in sys.argv[1:]]:
        write(n)
