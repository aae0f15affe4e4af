#!/usr/bin/env python3
# Planes 1..13 (plane 0 is in planes.py).
import sys, os
sys.path.insert(0, os.path.dirname(__file__))
from planes import plane, colors, CORVALE, STANNIC, write, PLANES
from build import Gear, part, gunner
from kinds import aircraft, lathe


def tail_gear(x, z, attach_y, leg, radius, tail_z, tail_y, fold="in"):
    return Gear("tail", x, z, attach_y, leg, radius, round(0.85 * radius, 2), fold,
                third_z=tail_z + 0.45, third_attach_y=tail_y * 0.5 - 0.35, third_leg=0.32,
                third_radius=round(radius * 0.5, 2), third_sd=round(0.45 * radius, 2))


def gunners(specs, col):
    out = []
    for name, pos, yaw in specs:
        out.append({"name": name, "obj": gunner(name, pos, yaw, col["dark"], col["dark"])})
    return out


def floats_twin(col, x, z_front, z_back, radius=0.36):
    """Two floats whose bottoms sit 2.35 m below the origin, on struts."""
    y = -2.35 + radius * 0.92
    L = z_front - z_back
    mesh = []
    for sx in (-1, 1):
        mesh.append(lathe(col["float"], [(z_front, 0.0, y + 0.1), (z_front - 0.25 * L, radius, y), (z_front - 0.55 * L, radius, y),
                                          (z_back, 0.1, y + 0.08)], ellipse=(0.8, 0.9), segments=8, position=(sx * x, 0, 0)))
        for zz in (z_front - 0.3 * L, z_front - 0.62 * L):
            mesh.append(part("cylinder", col["dark"], radius=0.05, height=1.7, segments=5,
                             position=(sx * x * 0.7, y + 0.95, zz), rotation=(0, 0, -sx * 22)))
    points = [("FloatFL", (-x, -2.35, z_front - 0.3 * L)), ("FloatFR", (x, -2.35, z_front - 0.3 * L)),
              ("FloatBL", (-x, -2.35, z_front - 0.75 * L)), ("FloatBR", (x, -2.35, z_front - 0.75 * L))]
    return mesh, points


# --------------------------------------------------------------------------------------------
@plane(1)
def ivrel():
    col = colors(STANNIC, "#8C9AA3", "#E8C21A")
    return aircraft({
        "name": "Ivrel", "file": "plane01",
        "header": "Stannic S-2 Ivrel: the first fighter of the Stannic campaign. A small radial-engined\n"
                  "tail-dragger with two nose and two wing guns, lighter and a little quicker in roll\n"
                  "than its Corvale rival.",
        "colors": col, "mass": 1850, "drag": 0.24, "inertia_per_kg": (5.0, 8.0, 3.5),
        "R": 0.62, "nose": 3.2, "tail": -4.2, "engine": "radial", "prop": 2.4, "blades": 2,
        "wing": (1.9, 1.0, 4.5), "wing_y": -0.38, "wing_z": 1.3, "dihedral": 6,
        "stab": (1.0, 0.5, 1.6), "fin": (1.2, 0.55, 1.2), "canopy": (0.9, 2.0),
        "gear": tail_gear(1.3, 0.85, -0.33, 1.05, 0.31, -4.2, 0.3),
        "CoM": (0, 0, 0.3), "CoMLand": (0, -0.3, 0.3),
        "guns": [("GunNoseL", (-0.16, 0.5, 2.7), 0), ("GunNoseR", (0.16, 0.5, 2.7), 3),
                 ("GunWingL", (-2.1, -0.25, 1.1), 1), ("GunWingR", (2.1, -0.25, 1.1), 4)],
        "tuning_note": "The lightest of them all: quick in roll, lifts early, tops out slow.",
        "aero": {"agilAdjust": 1.6, "aeroF_1": 0.012, "aeroF_2": 19},
        "EPitch": 0.9, "sec_weapon": 1, "spec": [0.16, 0.2, 0.14, 0.14], "ai_initSpeed": 60,
        "RocketRack": (1.6, -0.6, 0),
    })


@plane(2)
def brisling():
    col = colors(CORVALE, "#4F6E7A", "#B3261E")
    col["float"] = "#B9C0C4"
    fm, fp = floats_twin(col, 1.3, 3.0, -2.2)
    return aircraft({
        "name": "Brisling", "file": "plane02",
        "header": "Corvale C-5 Brisling: a float fighter for the island missions. An inline engine on two\n"
                  "long floats; heavier and draggier than a land fighter, slow to unstick from the water.",
        "colors": col, "mass": 2700, "drag": 0.27, "inertia_per_kg": (6.0, 9.0, 4.2),
        "R": 0.62, "nose": 3.9, "tail": -4.6, "engine": "inline", "prop": 2.6, "blades": 3,
        "wing": (2.0, 1.1, 5.2), "wing_y": -0.35, "wing_z": 1.5, "dihedral": 5,
        "stab": (1.05, 0.55, 1.8), "fin": (1.4, 0.6, 1.4), "canopy": (1.0, 2.1),
        "seaplane": True, "floats": fp, "extra": fm, "float_w": 3.4,
        "CoM": (0, -0.45, 0.35), "CoMLand": (0, -0.45, 0.35),
        "guns": [("GunNoseL", (-0.18, 0.45, 3.3), 0), ("GunNoseR", (0.18, 0.45, 3.3), 2),
                 ("GunWingL", (-2.4, -0.25, 1.3), 4), ("GunWingR", (2.4, -0.25, 1.3), 1)],
        "tuning_note": "The floats: more drag, and the wing bites late, so the run off the water is long.",
        "aero": {"agilAdjust": 1.45, "aeroF_1": 0.011, "aeroF_2": 24},
        "EPitch": 0.75, "sec_weapon": 1, "spec": [0.2, 0.24, 0.28, 0.24], "ai_initSpeed": 55,
        "RocketRack": (1.8, -0.6, 0), "BombRack": (0, -1.0, 0.5),
    })


@plane(3)
def orrin():
    col = colors(STANNIC, "#3E5C50", "#E8C21A")
    return aircraft({
        "name": "Orrin", "file": "plane03",
        "header": "Stannic S-5 Orrin: a nimble carrier fighter with a radial engine, four guns and an\n"
                  "arrestor hook; the best turner of the early planes.",
        "colors": col, "mass": 2500, "drag": 0.25, "inertia_per_kg": (5.5, 8.5, 3.6),
        "R": 0.68, "nose": 3.6, "tail": -4.6, "engine": "radial", "prop": 2.8, "blades": 3,
        "wing": (2.1, 1.0, 5.0), "wing_y": -0.42, "wing_z": 1.4, "dihedral": 6, "sweep": 2,
        "stab": (1.1, 0.55, 1.8), "fin": (1.3, 0.6, 1.35), "canopy": (1.0, 2.2),
        "gear": tail_gear(1.5, 0.9, -0.37, 1.12, 0.33, -4.6, 0.32),
        "CoM": (0, 0, 0.35), "CoMLand": (0, -0.35, 0.35), "hook": (0, -0.45, -4.4),
        "guns": [("GunNoseL", (-0.18, 0.55, 3.0), 0), ("GunNoseR", (0.18, 0.55, 3.0), 2),
                 ("GunWingL", (-2.2, -0.3, 1.2), 1), ("GunWingR", (2.2, -0.3, 1.2), 3)],
        "tuning_note": "A carrier fighter: lifts early for short decks, and turns hard.",
        "aero": {"agilAdjust": 1.3, "aeroF_1": 0.012, "aeroF_2": 22},
        "EPitch": 0.85, "sec_weapon": 1, "spec": [0.24, 0.34, 0.18, 0.2], "ai_initSpeed": 65,
        "RocketRack": (1.7, -0.6, 0),
    })


@plane(4)
def tallow():
    col = colors(CORVALE, "#6B5A3A", "#B3261E")
    return aircraft({
        "name": "Tallow", "file": "plane04",
        "header": "Corvale C-7 Tallow: the training campaign's aircraft and the Corvale workhorse. A sturdy\n"
                  "inline-engined fighter-bomber with four wing guns, a bomb rack and an arrestor hook.",
        "colors": col, "mass": 3200, "drag": 0.26, "inertia_per_kg": (6.0, 9.0, 4.0),
        "R": 0.7, "nose": 4.3, "tail": -5.0, "engine": "inline", "prop": 3.0, "blades": 3,
        "wing": (2.3, 1.2, 5.6), "wing_y": -0.45, "wing_z": 1.6, "dihedral": 5,
        "stab": (1.2, 0.6, 2.0), "fin": (1.4, 0.65, 1.4), "canopy": (1.1, 2.3),
        "gear": tail_gear(1.6, 1.05, -0.4, 1.2, 0.36, -5.0, 0.32),
        "CoM": (0, 0, 0.45), "CoMLand": (0, -0.38, 0.45), "hook": (0, -0.5, -4.8),
        "guns": [("GunWingL1", (-2.0, -0.3, 1.4), 0), ("GunWingR1", (2.0, -0.3, 1.4), 2),
                 ("GunWingL2", (-2.5, -0.28, 1.3), 4), ("GunWingR2", (2.5, -0.28, 1.3), 1)],
        "tuning_note": "Forgiving: moderate agility, a wing that holds on to low speeds.",
        "aero": {"agilAdjust": 1.4, "aeroF_1": 0.011, "aeroF_2": 24},
        "EPitch": 0.7, "sec_weapon": 3, "spec": [0.32, 0.26, 0.38, 0.32], "ai_initSpeed": 70,
        "BombRack": (0, -1.1, 0.4), "RocketRack": (1.9, -0.65, 0),
    })


@plane(5)
def marren():
    col = colors(STANNIC, "#5D6770", "#E8C21A")
    R = 0.78
    return aircraft({
        "name": "Marren", "file": "plane05",
        "header": "Stannic S-7 Marren: a two-seat dive bomber. A radial engine, two wing guns, a rear\n"
                  "gunner and a bomb bay; steady rather than quick.",
        "colors": col, "mass": 4300, "drag": 0.29, "inertia_per_kg": (6.5, 9.5, 4.5),
        "R": R, "nose": 4.4, "tail": -5.6, "engine": "radial", "prop": 3.2, "blades": 3,
        "wing": (2.6, 1.3, 6.4), "wing_y": -0.5, "wing_z": 1.7, "dihedral": 6,
        "stab": (1.3, 0.6, 2.2), "fin": (1.6, 0.7, 1.5), "canopy": (1.4, 3.4),
        "gear": tail_gear(1.8, 1.1, -0.45, 1.3, 0.38, -5.6, 0.35),
        "CoM": (0, 0, 0.5), "CoMLand": (0, -0.4, 0.5),
        "guns": [("GunWingL", (-2.3, -0.35, 1.5), 0), ("GunWingR", (2.3, -0.35, 1.5), 3)],
        "gunners": gunners([("RearGunner", (0, R * 1.05, -2.2), 180)], col), "isTurret": True,
        "bay": (0.4, 1.8, 0.9, -R * 0.92),
        "tuning_note": "A bomber's wing: lift from a low speed, and steady in pitch for the dive.",
        "aero": {"agilAdjust": 0.95, "aeroF_1": 0.01, "aeroF_2": 26},
        "EPitch": 0.6, "sec_weapon": 3, "spec": [0.36, 0.32, 0.28, 0.32], "ai_initSpeed": 65,
        "BombRack": (0, -1.2, 0.4), "RocketRack": (2.0, -0.7, 0),
    })


@plane(6)
def vantor():
    col = colors(CORVALE, "#4A5340", "#B3261E")
    return aircraft({
        "name": "Vantor", "file": "plane06",
        "header": "Corvale C-9 Vantor: a twin-engined heavy fighter on a tricycle gear, with twin fins and\n"
                  "six guns in the nose; fast in a straight line and, for a twin, quick in a turn.",
        "colors": col, "mass": 6400, "drag": 0.25, "inertia_per_kg": (7.0, 10.0, 5.0),
        "R": 0.72, "nose": 5.2, "tail": -6.0, "engine": "radial", "prop": 2.9, "blades": 3,
        "twin": (2.3, -0.15, 3.4, -1.2, 0.55),
        "wing": (2.8, 1.3, 7.4), "wing_y": -0.15, "wing_z": 1.8, "dihedral": 4,
        "stab": (1.4, 1.0, 2.3), "fin": (1.3, 0.8, 1.4), "twin_fin": 2.25, "canopy": (2.6, 2.4),
        "gear": Gear("tricycle", 2.3, 0.6, -0.65, 1.2, 0.45, 0.38, "back", third_z=3.9, third_attach_y=-0.6,
                     third_leg=1.3, third_radius=0.32, third_sd=0.28),
        "CoM": (0, 0, 1.1), "CoMLand": (0, -0.3, 1.1),
        "guns": [("GunNose1", (-0.25, 0.2, 5.0), 0), ("GunNose2", (0.25, 0.2, 5.0), 2),
                 ("GunNose3", (-0.12, 0.35, 5.1), 4), ("GunNose4", (0.12, 0.35, 5.1), 1),
                 ("GunCannonL", (-0.3, -0.35, 4.4), 3), ("GunCannonR", (0.3, -0.35, 4.4), 0)],
        "tuning_note": "Heavy and fast: the wing needs speed; a high agility figure makes it the quickest twin in a turn.",
        "aero": {"agilAdjust": 1.15, "aeroF_1": 0.01, "aeroF_2": 28},
        "EPitch": 0.55, "sec_weapon": 1, "spec": [0.4, 0.45, 0.35, 0.4], "ai_initSpeed": 80,
        "FPCam": (0, 0.89, 1.52), "RocketRack": (3.2, -0.5, 0), "ThirdCam": (0, 4.0, -17),
    })


@plane(7)
def kessary():
    col = colors(STANNIC, "#556B6E", "#E8C21A")
    R = 0.85
    return aircraft({
        "name": "Kessary", "file": "plane07",
        "header": "Stannic S-9 Kessary: a three-seat carrier torpedo bomber. A big radial, a long glazed\n"
                  "canopy, two wing guns, a rear gunner, a torpedo slung below and an arrestor hook.",
        "colors": col, "mass": 5400, "drag": 0.31, "inertia_per_kg": (7.0, 10.0, 5.0),
        "R": R, "nose": 4.6, "tail": -6.4, "engine": "radial", "prop": 3.4, "blades": 3,
        "wing": (3.0, 1.4, 7.2), "wing_y": -0.55, "wing_z": 1.8, "dihedral": 7,
        "stab": (1.5, 0.7, 2.5), "fin": (1.8, 0.8, 1.7), "canopy": (1.5, 4.2),
        "gear": tail_gear(2.0, 1.25, -0.5, 1.35, 0.42, -6.4, 0.38),
        "CoM": (0, 0, 0.6), "CoMLand": (0, -0.45, 0.6), "hook": (0, -0.6, -6.1),
        "guns": [("GunWingL", (-2.5, -0.4, 1.6), 0), ("GunWingR", (2.5, -0.4, 1.6), 2)],
        "gunners": gunners([("RearGunner", (0, R * 1.05, -2.5), 180)], col), "isTurret": True,
        "extra": [part("cylinder", "#2B2B2B", radius=0.27, height=4.6, segments=8, position=(0, -R * 1.2, 0.6),
                       rotation=(90, 0, 0))],
        "tuning_note": "A long wing for low approach speeds and a big engine for the load; sluggish in roll.",
        "aero": {"agilAdjust": 0.9, "aeroF_1": 0.01, "aeroF_2": 26},
        "EPitch": 0.5, "sec_weapon": 2, "spec": [0.45, 0.35, 0.4, 0.4], "ai_initSpeed": 70,
        "FPCam": (0, 1.15, -0.39), "BombRack": (0, -1.3, 0.6), "RocketRack": (2.2, -0.7, 0),
    })


@plane(8)
def dravenhall():
    col = colors(CORVALE, "#2F3B4C", "#B3261E")
    return aircraft({
        "name": "Dravenhall", "file": "plane08",
        "header": "Corvale C-12 Dravenhall: the heavy, fast Corvale fighter of the late missions. A huge\n"
                  "radial with a four-blade propeller and six wing guns; it wants speed before it lifts.",
        "colors": col, "mass": 4800, "drag": 0.26, "inertia_per_kg": (6.0, 9.0, 4.2),
        "R": 0.82, "nose": 4.4, "tail": -5.4, "engine": "radial", "prop": 3.4, "blades": 4,
        "wing": (2.5, 1.2, 6.0), "wing_y": -0.5, "wing_z": 1.5, "dihedral": 5,
        "stab": (1.25, 0.6, 2.1), "fin": (1.5, 0.7, 1.5), "canopy": (0.9, 2.4),
        "gear": tail_gear(1.8, 1.0, -0.45, 1.4, 0.4, -5.4, 0.35),
        "CoM": (0, 0, 0.4), "CoMLand": (0, -0.42, 0.4),
        "guns": [("GunWingL1", (-2.1, -0.35, 1.3), 0), ("GunWingR1", (2.1, -0.35, 1.3), 1),
                 ("GunWingL2", (-2.4, -0.33, 1.25), 2), ("GunWingR2", (2.4, -0.33, 1.25), 3),
                 ("GunWingL3", (-2.7, -0.31, 1.2), 4), ("GunWingR3", (2.7, -0.31, 1.2), 0)],
        "tuning_note": "The most power and a clean airframe: the top speed of the game, and a high stall.",
        "aero": {"agilAdjust": 1.2, "aeroF_1": 0.01, "aeroF_2": 28},
        "EPitch": 0.65, "sec_weapon": 1, "spec": [0.56, 0.4, 0.48, 0.48], "ai_initSpeed": 85,
        "RocketRack": (2.0, -0.7, 0),
    })


@plane(9)
def solvar():
    col = colors(STANNIC, "#9AA39A", "#E8C21A")
    return aircraft({
        "name": "Solvar", "file": "plane09",
        "header": "Stannic S-12 Solvar: the best Stannic fighter. A slim inline-engined fighter with a\n"
                  "nose cannon and four wing guns; fast and the quickest in a turn.",
        "colors": col, "mass": 3500, "drag": 0.25, "inertia_per_kg": (5.5, 8.5, 3.6),
        "R": 0.66, "nose": 4.5, "tail": -5.0, "engine": "inline", "prop": 3.1, "blades": 4,
        "wing": (2.2, 1.0, 5.3), "wing_y": -0.42, "wing_z": 1.4, "dihedral": 6, "sweep": 5,
        "stab": (1.1, 0.55, 1.9), "fin": (1.4, 0.6, 1.5), "canopy": (0.8, 2.0),
        "gear": tail_gear(1.6, 0.9, -0.38, 1.2, 0.35, -5.0, 0.32),
        "CoM": (0, 0, 0.35), "CoMLand": (0, -0.36, 0.35),
        "guns": [("GunCannon", (0, 0.05, 4.7), 0), ("GunWingL1", (-2.0, -0.3, 1.2), 2),
                 ("GunWingR1", (2.0, -0.3, 1.2), 4), ("GunWingL2", (-2.4, -0.28, 1.15), 1),
                 ("GunWingR2", (2.4, -0.28, 1.15), 3)],
        "tuning_note": "Fast and nimble: a clean airframe and an agility boost.",
        "aero": {"agilAdjust": 1.15, "aeroF_1": 0.012, "aeroF_2": 25},
        "EPitch": 0.85, "sec_weapon": 1, "spec": [0.48, 0.58, 0.42, 0.44], "ai_initSpeed": 85,
        "RocketRack": (1.9, -0.65, 0),
    })


@plane(10)
def greymantle():
    col = colors(CORVALE, "#5A5F52", "#B3261E")
    R = 1.0
    return aircraft({
        "name": "Greymantle", "file": "plane10",
        "header": "Corvale B-40 Greymantle: a slow, armoured twin-engined gunship on a tricycle gear. Four\n"
                  "heavy guns in a solid nose, a dorsal gunner and a bomb bay for bombing runs.",
        "colors": col, "mass": 13000, "drag": 0.23, "inertia_per_kg": (9.0, 13.0, 7.0),
        "R": R, "nose": 7.0, "tail": -8.5, "engine": "radial", "prop": 3.6, "blades": 3,
        "twin": (3.6, 0.0, 4.4, -1.5, 0.75), "glass_nose": False,
        "wing": (4.0, 1.8, 10.5), "wing_y": 0.1, "wing_z": 2.2, "dihedral": 4, "sweep": 2,
        "stab": (2.0, 1.0, 3.4), "fin": (2.4, 1.1, 2.4), "canopy": (4.8, 2.2),
        "gunner_glass": (-1.5, 1.6),
        "gear": Gear("tricycle", 3.6, 0.9, -0.7, 1.6, 0.6, 0.42, "back", third_z=5.6, third_attach_y=-0.85,
                     third_leg=1.55, third_radius=0.42, third_sd=0.32),
        "CoM": (0, 0, 1.6), "CoMLand": (0, -0.35, 1.6),
        "guns": [("GunNose1", (-0.35, 0.1, 6.9), 0), ("GunNose2", (0.35, 0.1, 6.9), 2),
                 ("GunNose3", (-0.3, -0.35, 6.8), 4), ("GunNose4", (0.3, -0.35, 6.8), 1)],
        "gunners": gunners([("TopGunner", (0, R * 1.1, -1.2), 180)], col), "isTurret": True,
        "bay": (0.8, 3.4, 1.2, -R * 0.95),
        "tuning_note": "Slow and armoured: the least power, so the airframe is kept clean; an agility boost keeps it flyable.",
        "aero": {"agilAdjust": 1.6, "aeroF_1": 0.009, "aeroF_2": 28},
        "EPitch": 0.35, "sec_weapon": 5, "spec": [0.05, 0.05, 0.85, 0.85], "ai_initSpeed": 60,
        "BombRack": (0, -1.4, 0.8), "FPCam": (0, 1.5, 3.31), "ThirdCam": (0, 6.0, -26),
    })


@plane(11)
def ostrand():
    col = colors(STANNIC, "#3F4A52", "#E8C21A")
    R = 0.95
    return aircraft({
        "name": "Ostrand", "file": "plane11",
        "header": "Stannic B-40 Ostrand: a slow, armoured twin-engined gunship. A tail-dragger with twin\n"
                  "fins, four heavy nose guns, dorsal and tail gunners and a bomb bay.",
        "colors": col, "mass": 12500, "drag": 0.23, "inertia_per_kg": (9.0, 13.0, 7.0),
        "R": R, "nose": 6.4, "tail": -8.0, "engine": "radial", "prop": 3.5, "blades": 3, "tail_y": 0.45,
        "twin": (3.3, -0.1, 3.9, -1.8, 0.72),
        "wing": (3.8, 1.6, 10.0), "wing_y": -0.2, "wing_z": 2.0, "dihedral": 5, "sweep": 4,
        "stab": (1.9, 1.1, 3.0), "fin": (1.8, 1.0, 2.0), "twin_fin": 3.0, "canopy": (4.0, 2.4),
        "gunner_glass": (-2.0, 1.5),
        "gear": Gear("tail", 3.3, 1.4, -0.75, 1.6, 0.62, 0.5, "back", third_z=-7.4, third_attach_y=-0.3,
                     third_leg=0.5, third_radius=0.3, third_sd=0.26),
        "CoM": (0, 0, 0.9), "CoMLand": (0, -0.4, 0.9),
        "guns": [("GunNose1", (-0.3, 0.25, 6.3), 0), ("GunNose2", (0.3, 0.25, 6.3), 2),
                 ("GunNose3", (-0.3, -0.25, 6.3), 4), ("GunNose4", (0.3, -0.25, 6.3), 1)],
        "gunners": gunners([("TopGunner", (0, R * 1.1, -1.8), 180), ("TailGunner", (0, 0.6, -7.8), 180)], col),
        "isTurret": True,
        "bay": (0.6, 3.2, 1.1, -R * 0.95),
        "tuning_note": "Slow and armoured like its Corvale rival, a little lighter; twin fins steady it.",
        "aero": {"agilAdjust": 1.6, "aeroF_1": 0.009, "aeroF_2": 28},
        "EPitch": 0.35, "sec_weapon": 5, "spec": [0.05, 0.05, 0.85, 0.85], "ai_initSpeed": 60,
        "BombRack": (0, -1.4, 0.6), "FPCam": (0, 1.43, 2.52), "ThirdCam": (0, 6.0, -25),
    })


@plane(12)
def tidewalker():
    col = colors(CORVALE, "#6E8191", "#B3261E")
    col["float"] = "#6E8191"
    R = 1.15
    y0 = -1.0
    # A boat hull: its keel 2.35 m below the origin, the wing on a pylon above it with the
    # engines, and small floats under the wing tips for balance on the water.
    hull = lathe(col["main"], [(5.6, 0.3, y0 + 0.1), (5.0, 0.9, y0), (3.5, R, y0 - 0.05), (0.5, R * 0.98, y0),
                               (-2.5, R * 0.7, y0 + 0.3), (-5.5, R * 0.35, y0 + 0.9), (-7.4, 0.08, y0 + 1.3)],
                 ellipse=(0.85, 1.18), segments=10)
    extra = [part("box", col["main"], size=(0.5, 1.2, 2.2), position=(0, 0.5, 1.2))]
    span = 10.5
    for sx in (-1, 1):
        extra.append(lathe(col["float"], [(1.6, 0.0, -0.95), (1.0, 0.28, -1.0), (-0.4, 0.28, -1.0), (-1.2, 0.05, -0.95)],
                           ellipse=(0.8, 0.9), segments=8, position=(sx * span * 0.82, 0, 0)))
        extra.append(part("cylinder", col["dark"], radius=0.05, height=1.6, segments=5,
                          position=(sx * span * 0.82, -0.1, 0.4)))
    d = aircraft({
        "name": "Tidewalker", "file": "plane12",
        "header": "Corvale W-3 Tidewalker: a twin-engined patrol flying boat. It has no guns of its own:\n"
                  "gunners in the bow, on the back and in the tail defend it.",
        "colors": col, "mass": 9000, "drag": 0.25, "inertia_per_kg": (9.0, 13.0, 8.0),
        "R": R, "nose": 5.6, "tail": -7.4, "engine": "radial", "prop": 3.2, "blades": 3, "tail_y": 1.3,
        "twin": (2.6, 1.75, 2.6, -0.8, 0.6),
        "wing": (2.6, 1.4, span), "wing_y": 1.25, "wing_z": 2.1, "dihedral": 2, "sweep": 1,
        "stab": (1.6, 0.9, 2.8), "stab_dy": 0.9, "fin": (2.2, 1.0, 2.2), "canopy": (3.6, 2.0),
        "seaplane": True, "float_w": 2.4, "extra": extra,
        "floats": [("FloatFL", (-0.6, -2.35, 2.5)), ("FloatFR", (0.6, -2.35, 2.5)),
                   ("FloatBL", (-0.6, -2.35, -1.5)), ("FloatBR", (0.6, -2.35, -1.5)),
                   ("FloatTipL", (-span * 0.82, -1.25, 0.2)), ("FloatTipR", (span * 0.82, -1.25, 0.2))],
        "CoM": (0, -0.6, 1.0), "CoMLand": (0, -0.6, 1.0),
        "gunners": gunners([("BowGunner", (0, 0.1, 4.9), 0), ("TopGunner", (0, 0.4, -1.5), 180),
                            ("TailGunner", (0, 0.45, -7.0), 180)], col), "isTurret": True,
        "tuning_note": "A heavy boat: the gunships' low agility, helped a little more; it lifts at a low speed once off.",
        "aero": {"agilAdjust": 1.7, "aeroF_1": 0.009, "aeroF_2": 27},
        "EPitch": 0.3, "sec_weapon": 0, "spec": [0.05, 0.05, 0.7, 0.0], "ai_initSpeed": 55,
        "BombRack": (0, -1.5, 1.0), "FPCam": (0, 1.72, 2.2), "ThirdCam": (0, 6.0, -24),
    })
    d["mesh"][0] = hull
    return d


@plane(13)
def ironreed():
    col = colors(CORVALE, "#5C6650", "#B3261E")
    R = 0.78
    return aircraft({
        "name": "Ironreed", "file": "plane13",
        "header": "Corvale C-10 Ironreed: a two-seat carrier dive bomber. An inline engine, four wing guns,\n"
                  "a rear gunner, a bomb bay and an arrestor hook.",
        "colors": col, "mass": 4600, "drag": 0.3, "inertia_per_kg": (6.5, 9.5, 4.5),
        "R": R, "nose": 4.6, "tail": -5.6, "engine": "inline", "prop": 3.2, "blades": 3,
        "wing": (2.6, 1.3, 6.2), "wing_y": -0.5, "wing_z": 1.7, "dihedral": 7,
        "stab": (1.3, 0.65, 2.2), "fin": (1.6, 0.7, 1.55), "canopy": (1.3, 3.2),
        "gear": tail_gear(1.8, 1.1, -0.45, 1.3, 0.38, -5.6, 0.35),
        "CoM": (0, 0, 0.5), "CoMLand": (0, -0.4, 0.5), "hook": (0, -0.5, -5.4),
        "guns": [("GunWingL1", (-2.1, -0.35, 1.5), 0), ("GunWingR1", (2.1, -0.35, 1.5), 2),
                 ("GunWingL2", (-2.5, -0.33, 1.45), 4), ("GunWingR2", (2.5, -0.33, 1.45), 1)],
        "gunners": gunners([("RearGunner", (0, R * 1.05, -2.0), 180)], col), "isTurret": True,
        "bay": (0.4, 1.9, 0.9, -R * 0.92),
        "tuning_note": "Balanced: every figure 0.4, a wing for slow carrier approaches.",
        "aero": {"agilAdjust": 0.95, "aeroF_1": 0.01, "aeroF_2": 26},
        "EPitch": 0.6, "sec_weapon": 3, "spec": [0.4, 0.4, 0.4, 0.4], "ai_initSpeed": 70,
        "BombRack": (0, -1.2, 0.4), "RocketRack": (2.0, -0.7, 0),
    })


if __name__ == "__main__":
    for n in sorted(PLANES) if len(sys.argv) < 2 else [int(a) for a in sys.argv[1:]]:
        write(n)
