#!/usr/bin/env python3
# Writes the templates of the ships, ground vehicles, bridge spans and buildings:
#   ships/carrier, battleship, cruiser, destroyer, cargo_ship, patrol_boat
#   vehicles/truck, armoured_car, tank, locomotive, wagon
#   targets/bridge_span, bridge, warehouse, hangar, and their wrecks under targets/wrecks/
# Change a target here and run `python3 assets/templates/targets/gen/targets.py`.
#
# Every target keeps its hull colliders on its root object, where bullets look for its Target.
# Ships float with their origin on the waterline (y = 0); vehicles stand with their origin on
# the ground; spans have their origin on the deck's top. Models are procedural: parts of the
# mesh descriptions (docs/content.md), so each reads at a glance from the air.
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'planes', 'gen'))
from emit import emit  # noqa: E402

TEMPLATES = os.path.join(HERE, '..', '..')

# One fixed step is 0.02 s. A body's speed under a push of dv a step levels off at
# dv (1 - D h) / (D h); D = 1.22 makes it the 40 x dv a ship starts with.
STEP = 0.02
SHIP_DRAG = 1.22
# A ship's steering turns it on a circle of about 0.82 x its yaw inertia per kilogram (m), at
# any thrust: torque 50 x thrust x mass against angular drag 1.
TURN_PER_INERTIA = 0.816
WEAPONS_LAYER = 11


def box(color, size, pos=(0, 0, 0), rot=None):
    p = {"shape": "box", "color": color, "size": list(size), "position": list(pos)}
    if rot:
        p["rotation"] = list(rot)
    return p


def cyl(color, radius, height, pos=(0, 0, 0), rot=None, segments=10):
    p = {"shape": "cylinder", "color": color, "radius": radius, "height": height, "segments": segments,
         "position": list(pos)}
    if rot:
        p["rotation"] = list(rot)
    return p


def plan(color, outline, depth, y, scale=None):
    """A plan outline [x, z] (anticlockwise seen from above) extruded `depth` up and down about y."""
    p = {"shape": "extrusion", "color": color, "outline": [list(o) for o in outline], "depth": depth,
         "position": [0, y, 0], "rotation": [90, 0, 0]}
    if scale:
        p["scale"] = list(scale)
    return p


def mesh(parts):
    return [{"type": "MeshFilter", "mesh": {"parts": parts}}, {"type": "MeshRenderer"}]


def collider(size, center):
    return {"type": "BoxCollider", "center": list(center), "size": list(size)}


def write(path, comment, obj):
    full = os.path.join(TEMPLATES, path + '.json')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        for line in comment.strip().split('\n'):
            f.write('// ' + line + '\n' if line else '//\n')
        f.write('// Written by assets/templates/targets/gen/targets.py: change it there.\n')
        f.write(emit(obj) + '\n')


def target_fields(kind, blood, threshold, **extra):
    d = {"targetType": kind, "fullblood": blood, "blood": blood, "threshold": threshold,
         "smoke": {"template": "effects/wreck_smoke"}, "bigExp": {"template": "effects/explosion"}}
    d.update(extra)
    return d


# ---------------------------------------------------------------- ships

GREY = "#66707A"
DARK_GREY = "#4F575F"
DECK = "#8A8478"
BOOT = "#6E2A22"
BARREL = "#2A2D30"


def hull_outline(length, beam):
    l, b = length / 2, beam / 2
    return [(-0.75 * b, -l), (0.75 * b, -l), (b, -0.3 * l), (b, 0.25 * l), (0.62 * b, 0.72 * l), (0, l),
            (-0.62 * b, 0.72 * l), (-b, 0.25 * l), (-b, -0.3 * l)]


def turret(name, z, y, size, barrels, barrel_len, facing_aft=False, color=GREY):
    """A decorative main gun: a turret with its barrels and a muzzle point at their ends."""
    w, h, d = size
    parts = [box(color, (w, h, d), (0, h / 2, 0)), box(DARK_GREY, (w * 0.8, 0.3, d * 0.8), (0, h + 0.15, 0))]
    spread = w * 0.5 / max(barrels, 1)
    for k in range(barrels):
        x = (k - (barrels - 1) / 2) * spread
        parts.append(cyl(BARREL, 0.18 if barrel_len > 6 else 0.12, barrel_len, (x, h * 0.55, d / 2 + barrel_len / 2),
                         (90, 0, 0), 6))
    return {"name": name, "transform": {"position": [0, y, z], "rotation": [0, 180 if facing_aft else 0, 0]},
            "components": mesh(parts),
            "children": [{"name": "Muzzle", "transform": {"position": [0, h * 0.55, d / 2 + barrel_len]}}]}


def aa_gun(name, x, y, z):
    return {"instance": "targets/parts/ship_aa_gun", "name": name, "transform": {"position": [x, y, z]}}


def wake(length, beam):
    """The wake marker: laid on the surface under the ship, its up axis astern, its faces up."""
    return {"name": "Wake", "children": [
        {"name": "Foam", "transform": {"position": [0, 0.55 * length, 0.3]},
         "components": [{"type": "MeshFilter", "mesh": {"shape": "quad", "size": [beam * 1.3, length * 1.5, 1]}},
                        {"type": "MeshRenderer", "materials": [{"shader": "particle", "blend": "alpha", "texture": "waves",
                                                                "color": [1, 1, 1, 0.75], "two_sided": True}]}]},
        {"name": "Glow", "transform": {"position": [0, 0.8 * length, 0.25]},
         "components": [{"type": "MeshFilter", "mesh": {"shape": "quad", "size": [beam * 3, length * 2.4, 1]}},
                        {"type": "MeshRenderer", "materials": [{"shader": "particle", "blend": "alpha", "texture": "smoke",
                                                                "color": [0.95, 0.98, 1, 0.6], "two_sided": True}]}]}]}


def ship(name, file, comment, length, beam, freeboard, draught, mass, thrust, turn_radius, blood, threshold,
         superstructure, turrets=(), aa=(), hull_color=GREY, tag="ShipR", manned=True):
    """A sailing ship: hull, deck and boot-topping, the given superstructure parts, its guns."""
    outline = hull_outline(length, beam)
    depth = freeboard + draught
    parts = [
        plan(BOOT, outline, draught + 0.6, -draught / 2 + 0.3, (1.01, 1, 1.01)),
        plan(hull_color, outline, depth, (freeboard - draught) / 2),
        plan(DECK, outline, 0.2, freeboard + 0.05, (0.96, 1, 0.97)),
    ] + superstructure
    children = [turret(*t) for t in turrets] + [aa_gun(*g) for g in aa] + [wake(length, beam)]
    muzzles = [{"ref": t[0] + "/Muzzle"} for t in turrets]
    # Pitch: a quarter of a plank's, so that a sinking ship's tilt shows within seconds.
    inertia = [mass * length * length / 48, mass * turn_radius / TURN_PER_INERTIA, mass * 40]
    obj = {
        "name": name, "tag": tag,
        "components": [
            {"type": "Rigidbody", "mass": mass, "drag": SHIP_DRAG, "angular_drag": 1, "use_gravity": False,
             "inertia_tensor": inertia},
            collider((beam, depth, length * 0.96), (0, (freeboard - draught) / 2, 0)),
            {"type": "TargetShip", **target_fields(1, blood, threshold, isTurret=manned, deathCamZ=-1.2 * length,
                                                   smoke={"template": "effects/ship_fire"}),
             "addForce": [0, 0, thrust], "canons": muzzles, "canonExp": {"template": "effects/muzzle_blast"}},
            {"type": "ShipView", "X": "synth/explosion", "H": "synth/hit", "C": "synth/explosion",
             "fadeObjects": [{"ref": "Wake/Foam"}, {"ref": "Wake/Glow"}], "shadow": {"ref": "Wake"}},
        ] + mesh(parts),
        "children": children,
    }
    speed = thrust * (1 - SHIP_DRAG * STEP) / (SHIP_DRAG * STEP)
    write("ships/" + file, comment + "\n\nCruises at %.0f m/s (%.0f kn) on a thrust of %s; turns on a circle of about %d m.\n"
          "Hit points %d, armour %d." % (speed, speed * 1.94, thrust, turn_radius, blood, threshold), obj)


def funnel(z, y, r, h, color=DARK_GREY, rake=0):
    return cyl(color, r, h, (0, y + h / 2, z), (rake, 0, 0) if rake else None, 10)


def battleship():
    L, B, F = 180, 28, 9
    ss = [box(GREY, (14, 7, 30), (0, F + 3.5, 5)), box(GREY, (9, 6, 14), (0, F + 10, 10)),
          box("#3A4046", (9.4, 1.6, 8), (0, F + 13.5, 12)), box(GREY, (5, 4, 5), (0, F + 15.5, 13)),
          cyl("#7E868D", 0.5, 16, (0, F + 24, 14)), funnel(-8, F + 7, 3.2, 8), funnel(-16, F + 6, 2.8, 7),
          box(GREY, (10, 4, 12), (0, F + 2, -30))]
    turrets = [("TurretA", 55, F, (10, 3.5, 11), 3, 14), ("TurretB", 38, F + 3, (10, 3.5, 11), 3, 14),
               ("TurretC", -50, F, (10, 3.5, 11), 3, 14, True), ("TurretD", -33, F + 3, (10, 3.5, 11), 3, 14, True)]
    aa = [("AA1", 10, F, 25), ("AA2", -10, F, 25), ("AA3", 9, F, -15), ("AA4", -9, F, -15)]
    ship("Battleship", "battleship", "A battleship: long and broad, two funnels, four triple turrets, four anti-aircraft\n"
         "mounts. Heavy armour: machine-gun fire does nothing, bombs and torpedoes do.",
         L, B, F, 8, 4.0e7, 0.27, 450, 20000, 40, ss, turrets, aa)


def cruiser():
    L, B, F = 150, 18, 7
    ss = [box(GREY, (10, 6, 26), (0, F + 3, 4)), box(GREY, (7, 5, 10), (0, F + 8.5, 10)),
          box("#3A4046", (7.4, 1.4, 6), (0, F + 11.5, 11)), cyl("#7E868D", 0.4, 14, (0, F + 18, 12)),
          funnel(-2, F + 6, 2.2, 7, rake=-8), funnel(-10, F + 6, 2.2, 7, rake=-8), cyl("#7E868D", 0.35, 10, (0, F + 10, -28))]
    turrets = [("TurretA", 45, F, (7, 3, 8), 2, 10), ("TurretB", 31, F + 2.5, (7, 3, 8), 2, 10),
               ("TurretC", -45, F, (7, 3, 8), 2, 10, True)]
    aa = [("AA1", 7, F, 20), ("AA2", -7, F, 20), ("AA3", 0, F + 6, -20)]
    ship("Cruiser", "cruiser", "A cruiser: two raked funnels, a tall tripod mast, three twin turrets and three\n"
         "anti-aircraft mounts. Armoured against light guns.",
         L, B, F, 6, 1.2e7, 0.36, 320, 11000, 25, ss, turrets, aa)


def destroyer():
    L, B, F = 110, 11, 5
    ss = [box(GREY, (7, 4, 14), (0, F + 2, 22)), box("#3A4046", (7.2, 1.2, 5), (0, F + 4.6, 25)),
          cyl("#7E868D", 0.3, 10, (0, F + 9, 20)), funnel(2, F, 1.6, 6.5), funnel(-10, F, 1.6, 6.5),
          box(GREY, (5, 2.5, 12), (0, F + 1.25, -24)),
          # Torpedo tubes amidships.
          cyl(DARK_GREY, 0.5, 7, (0, F + 0.8, -4), (90, 25, 0), 8)]
    turrets = [("TurretA", 38, F, (4, 2.4, 5), 1, 6), ("TurretB", -40, F, (4, 2.4, 5), 1, 6, True)]
    aa = [("AA1", 3.5, F, 10), ("AA2", -3.5, F, -16)]
    ship("Destroyer", "destroyer", "A destroyer: low and narrow, two upright funnels, a gun fore and aft, two\n"
         "anti-aircraft mounts. A fast escort; light armour.",
         L, B, F, 4, 2.5e6, 0.40, 200, 6000, 12, ss, turrets, aa)


def cargo_ship():
    L, B, F = 120, 17, 6
    ss = [box("#E4DDCB", (13, 8, 14), (0, F + 4, -38)), box("#2F3A40", (13.4, 1.2, 5), (0, F + 7.5, -33)),
          funnel(-48, F + 8, 2.4, 6, "#1F1F1F"), box("#B0312A", (5.2, 1.2, 5.2), (0, F + 13.4, -48)),
          # Holds with their hatches, masts and derricks.
          box("#5A4A3A", (10, 1.5, 16), (0, F + 0.75, 34)), box("#5A4A3A", (10, 1.5, 16), (0, F + 0.75, 12)),
          box("#5A4A3A", (10, 1.5, 14), (0, F + 0.75, -14)),
          cyl("#9A9080", 0.35, 16, (0, F + 8, 23)), cyl("#9A9080", 0.35, 16, (0, F + 8, -2)),
          box("#9A9080", (0.3, 0.3, 12), (0, F + 10, 28), (-30, 0, 0))]
    ship("CargoShip", "cargo_ship", "A cargo ship: a black hull with a white bridge aft, three holds with masts and\n"
         "derricks, no guns. Slow and unarmoured.",
         L, B, F, 7, 8.0e6, 0.18, 350, 3500, 4, ss, hull_color="#2B2B2E", manned=False)


def patrol_boat():
    L, B, F = 32, 6, 2.2
    ss = [box("#7A8289", (3.6, 2.2, 7), (0, F + 1.1, 2)), box("#2F3A40", (3.7, 0.8, 2), (0, F + 1.9, 4.5)),
          cyl("#9AA0A6", 0.12, 5, (0, F + 4.5, 1)), box("#8A8478", (2.2, 0.6, 3), (0, F + 0.3, -9))]
    aa = [("AA1", 0, F, 10)]
    ship("PatrolBoat", "patrol_boat", "A motor patrol boat: small, quick and thin-skinned, one anti-aircraft mount on\n"
         "its foredeck. Guns alone can sink it.",
         L, B, F, 1.5, 1.2e5, 0.46, 70, 500, 2, ss, (), aa, hull_color="#707A82")


def carrier():
    # The old static carrier's colliders, so landings on her are unchanged: hull, flight deck and
    # island, all on the ground's layer (9) so wheels, clearance rays and bombs find the deck.
    # The hull reaches 8 m under the sea: a torpedo runs some 2 m down.
    colliders = [collider((26, 24, 236), (0, 4, 0)), collider((32, 1, 240), (0, 17.5, 2)),
                 collider((7, 18, 36), (13, 27, 20))]
    parts = [
        box(GREY, (26, 16, 200), (0, 8, -14)),
        {"shape": "extrusion", "color": GREY, "outline": [[-13, 0], [13, 0], [0, 34]], "depth": 16,
         "position": [0, 8, 86], "rotation": [90, 0, 0]},
        box("#7A2F26", (26.2, 2.2, 236), (0, 0.6, 0)),
        box("#4B4A46", (32, 1, 240), (0, 17.5, 2)),
        box("#E8E6DE", (0.8, 1.02, 180), (0, 17.5, -10)),
        box("#E8E6DE", (0.5, 1.02, 240), (-15.2, 17.5, 2)),
        box("#E8E6DE", (0.5, 1.02, 240), (15.2, 17.5, 2)),
        box("#E2B93B", (30, 1.03, 2), (0, 17.5, -115)),
        box("#1A1A1A", (30, 1.03, 1), (0, 17.5, -113.5)),
        # Gun sponsons along the deck edges.
        box(DARK_GREY, (4, 1.5, 10), (-17, 15.5, 60)), box(DARK_GREY, (4, 1.5, 10), (-17, 15.5, -60)),
        box(DARK_GREY, (4, 1.5, 10), (17, 15.5, -60)),
        # The island: bridge, funnel and mast.
        box("#6A7178", (6, 10, 34), (13, 23, 20)), box("#2D3A42", (6.4, 2.4, 12), (13, 29, 26)),
        box("#6A7178", (5, 3, 10), (13, 31.5, 26)),
        {"shape": "cylinder", "color": "#4A4F55", "radius": 2.6, "height": 9, "segments": 10, "position": [13, 31, 12],
         "scale": [1, 1, 1.6]},
        box("#222222", (4, 0.5, 7), (13, 35.6, 12)),
        cyl("#8A9096", 0.25, 10, (13, 38, 26), None, 6), box("#8A9096", (5, 0.3, 0.3), (13, 40, 26)),
    ]
    wires = []
    for k, z in enumerate([-90, -78, -66, -54]):
        wires.append({
            "name": "Wire%d" % (k + 1), "tag": "hook", "transform": {"position": [0, 19.5, z]},
            "components": [
                {"type": "BoxCollider", "is_trigger": True, "size": [26, 3, 4]},
                {"type": "Cable"},
                {"type": "CableView", "span": 26, "thickness": 0.14, "offset": [0, -1.35, 0]},
                {"type": "MeshFilter"},
                {"type": "MeshRenderer", "materials": [{"shader": "lit", "color": "#161616", "two_sided": True}]}]})
    aa = [aa_gun("AA1", -17, 16.25, 60), aa_gun("AA2", -17, 16.25, -60), aa_gun("AA3", 17, 16.25, -60),
          aa_gun("AA4", 13, 33, 6)]
    obj = {
        "name": "Carrier", "tag": "ShipR", "layer": 9,
        "components": [
            {"type": "Rigidbody", "mass": 3.0e7, "drag": SHIP_DRAG, "angular_drag": 1, "use_gravity": False,
             "is_kinematic": True, "inertia_tensor": [3.0e7 * 240 * 240 / 12, 3.0e7 * 900, 3.0e7 * 40]},
        ] + colliders + [
            {"type": "TargetShip", **target_fields(1, 25000, 40, isTurret=True, deathCamZ=-300,
                                                   smoke={"template": "effects/ship_fire"}), "isKinematic": True},
            {"type": "ShipView", "X": "synth/explosion", "H": "synth/hit"},
        ] + mesh(parts),
        "children": wires + aa + [
            # The landing point: the forward end of the landing area, where a caught aircraft stops.
            {"name": "Land", "tag": "Land", "transform": {"position": [0, 18, -20]}}],
    }
    write("ships/carrier", "An aircraft carrier, held still (moored) until she is destroyed, bow toward +z.\n"
          "Flight deck 240 m long and 32 m wide, 18 m above the sea; her island on the starboard edge.\n"
          "Four arresting wires across the after deck, each a trigger tagged \"hook\" 3 m tall over the deck with its\n"
          "Cable (the wire drawn 1.35 m below the trigger's centre, on the deck). Four anti-aircraft mounts, manned\n"
          "unless a map says otherwise; missions land on \"Carrier/Land\". Hit points 25000, armour 40.", obj)


# ---------------------------------------------------------------- ground vehicles

TYRE = "#1E1E1E"
VEHICLE_DRAG = 1.0
GROUND_FRICTION = 0.3 * 9.81 * STEP  # the mean friction with the ground (0 and 0.6) slows it this much a step


def wheels(xs, zs, y, r, width=0.4):
    return [cyl(TYRE, r, width, (x, y, z), (0, 0, 90), 10) for x in xs for z in zs]


def shadow(width, length):
    return {"name": "Shadow", "components": [
        {"type": "MeshFilter", "mesh": {"shape": "quad", "size": [width * 1.4, length * 1.3, 1], "position": [0, 0, -0.15]}},
        {"type": "MeshRenderer", "materials": [{"shader": "particle", "blend": "alpha", "texture": "puff",
                                                "color": [0, 0, 0, 0.45], "two_sided": True}]}]}


def vehicle(file, kind, name, comment, size, mass, speed, steer, blood, threshold, parts, extra_children=(),
            tag="DotR", angular_drag=4):
    w, h, l = size
    slick = {"dynamic_friction": 0, "static_friction": 0, "bounciness": 0}
    inertia = [mass * (h * h + l * l) / 12, mass * (w * w + l * l) / 12, mass * (w * w + h * h) / 12]
    obj = {
        "name": name, "tag": tag,
        "components": [
            {"type": "Rigidbody", "mass": mass, "drag": VEHICLE_DRAG, "angular_drag": angular_drag,
             "use_gravity": True, "inertia_tensor": inertia},
            {"type": "BoxCollider", "center": [0, h / 2, 0], "size": [w, h, l], "material": slick},
            {"type": kind, **target_fields(2, blood, threshold, deathCamZ=-40), "speed": speed, "steer": steer},
            {"type": "VehicleView", "X": "synth/explosion", "H": "synth/hit", "shadow": {"ref": "Shadow"}},
        ] + mesh(parts),
        "children": [shadow(w, l)] + list(extra_children),
    }
    cruise = (speed - GROUND_FRICTION) * (1 - VEHICLE_DRAG * STEP) / (VEHICLE_DRAG * STEP)
    write("vehicles/" + file, comment + "\n\nAbout %.0f m/s (%.0f km/h) on the ground; hit points %d, armour %d." %
          (cruise, cruise * 3.6, blood, threshold), obj)


def truck():
    parts = [box("#4F5A3A", (2.3, 1.9, 2), (0, 1.55, 1.9)), box("#2A3238", (2.0, 0.6, 0.1), (0, 2.0, 2.91)),
             box("#3F4A2E", (2.4, 0.5, 6), (0, 0.85, -0.2)), box("#6B6A4A", (2.4, 1.6, 3.6), (0, 1.9, -1.2)),
             {"shape": "extrusion", "color": "#6B6A4A", "outline": [[-1.2, 0], [1.2, 0], [0, 0.5]], "depth": 3.6,
              "position": [0, 2.7, -1.2]}] + wheels((-1.1, 1.1), (1.8, -1.3, -2.4), 0.5, 0.5)
    vehicle("truck", "Car", "Truck", "A canvas-topped army truck, the mainstay of a convoy: a Car that follows its route.",
            (2.5, 3, 6.2), 6000, 0.36, 16, 150, 0, parts)


def armoured_car():
    parts = [box("#55603F", (2.2, 1.3, 5), (0, 1.25, 0)),
             {"shape": "extrusion", "color": "#55603F", "outline": [[-1.1, 0], [1.1, 0], [0.7, 0.6], [-0.7, 0.6]],
              "depth": 5, "position": [0, 1.9, 0]},
             cyl("#4A5436", 0.75, 0.7, (0, 2.85, -0.3)), cyl(BARREL, 0.06, 1.6, (0, 2.9, 0.6), (90, 0, 0), 6)] + \
        wheels((-1.1, 1.1), (1.6, -1.6), 0.55, 0.55)
    vehicle("armoured_car", "Car", "ArmouredCar", "A four-wheeled armoured car with a small turret: quick, and proof against light\n"
            "machine guns.", (2.3, 3.2, 5.2), 7000, 0.40, 16, 400, 8, parts)


def tank():
    parts = [box("#4B5535", (3.0, 1.1, 6.2), (0, 1.15, 0)), box("#3A3A34", (0.8, 1.1, 6.6), (-1.55, 0.6, 0)),
             box("#3A3A34", (0.8, 1.1, 6.6), (1.55, 0.6, 0)),
             cyl("#4B5535", 1.25, 0.9, (0, 2.15, -0.4), None, 12), cyl(BARREL, 0.1, 3.4, (0, 2.2, 2.4), (90, 0, 0), 8)]
    vehicle("tank", "Car", "Tank", "A medium tank: tracks, a round turret and a long gun. Slow and well armoured:\n"
            "rockets and bombs, not guns.", (3.9, 2.7, 6.6), 28000, 0.25, 16, 900, 20, parts)


def locomotive():
    parts = [box("#202020", (3, 0.8, 14), (0, 1.2, 0)), cyl("#2C2C2C", 1.3, 8.5, (0, 2.9, 2.0), (90, 0, 0), 14),
             box("#3A2A22", (3.1, 3.2, 3.6), (0, 3.2, -3.9)), box("#1A1A1A", (3.3, 0.3, 4.0), (0, 4.9, -3.9)),
             cyl("#1A1A1A", 0.45, 1.6, (0, 4.8, 5.0)), cyl("#5A4A2A", 0.5, 0.8, (0, 4.4, 2.0)),
             box("#8C1F1A", (3.2, 0.5, 0.3), (0, 1.0, 7.1))] + wheels((-1.2, 1.2), (4.5, 2.5, 0.5, -1.5), 0.8, 0.8, 0.25)
    vehicle("locomotive", "Train", "Locomotive", "A steam locomotive with its cab and funnel: a Train that runs its route from rest.\n"
            "Its wagons run the same route behind it.", (3.2, 4.9, 14.4), 60000, 0.30, 60, 800, 10, parts,
            angular_drag=4)


def wagon():
    parts = [box("#202020", (2.8, 0.6, 12), (0, 1.0, 0)), box("#6E3B28", (3.0, 2.8, 11.5), (0, 2.7, 0)),
             {"shape": "extrusion", "color": "#4A4A48", "outline": [[-1.6, 0], [1.6, 0], [0, 0.5]], "depth": 11.6,
              "position": [0, 4.1, 0]}] + wheels((-1.15, 1.15), (4.0, 2.6, -2.6, -4.0), 0.6, 0.6, 0.25)
    vehicle("wagon", "Train", "Wagon", "A covered goods wagon: a Train behind the locomotive on the same route.",
            (3.0, 4.6, 12), 20000, 0.30, 60, 300, 0, parts, angular_drag=4)


# ---------------------------------------------------------------- bridges and buildings

STEEL = "#5E5448"
RUST = "#4A3A30"


def bridge_span():
    L, W = 40, 9
    live = [box("#6A665E", (L, 0.8, W), (0, -0.4, 0)), box("#3C3C3A", (L, 0.05, 6.2), (0, 0.02, 0))]
    for side in (-1, 1):
        z = side * (W / 2 - 0.3)
        live += [box(STEEL, (L, 0.5, 0.5), (0, 5.5, z)), box(STEEL, (L, 0.5, 0.5), (0, 0.3, z))]
        for k in range(9):
            x = -L / 2 + k * L / 8
            live.append(box(STEEL, (0.4, 5.5, 0.4), (x, 2.9, z)))
            if k < 8:
                live.append(box(STEEL, (0.3, 7.0, 0.3), (x + L / 16, 2.9, z), (0, 0, 45 if k % 2 else -45)))
    for k in range(5):
        live.append(box(STEEL, (0.3, 0.3, W - 0.6), (-L / 2 + k * L / 4, 5.5, 0)))
    dead = [box(RUST, (L * 0.55, 0.8, W), (-L * 0.22, -0.4, 0), (0, 0, 6)),
            box(RUST, (L * 0.4, 0.8, W), (L * 0.3, -1.2, 0), (0, 0, -14)),
            box("#2A2420", (L * 0.5, 0.5, 0.5), (-L * 0.2, 2.0, 4.2), (0, 0, 20)),
            box("#2A2420", (L * 0.45, 0.5, 0.5), (L * 0.2, 1.4, -4.2), (0, 0, -30)),
            box("#2A2420", (0.4, 4.0, 0.4), (-L * 0.35, 1.8, 4.2), (0, 0, 35)),
            box("#2A2420", (0.4, 3.0, 0.4), (L * 0.1, 1.2, -4.2), (0, 0, -50))]
    obj = {
        "name": "BridgeSpan", "tag": "DotR", "layer": 9,
        "components": [
            {"type": "Rigidbody", "mass": 300000, "drag": 0.1, "angular_drag": 0.1, "use_gravity": True,
             "is_kinematic": True, "inertia_tensor": [300000 * (W * W + 1) / 12, 300000 * (L * L + W * W) / 12,
                                                      300000 * (L * L + 1) / 12]},
            {"type": "BoxCollider", "center": [0, -0.4, 0], "size": [L, 0.8, W]},
            {"type": "Bridge", **target_fields(5, 3000, 50, live={"ref": "Live"}, dead={"ref": "Dead"}, deathCamZ=-80)},
            # The groan of the falling steel, lower than the fire it is made from.
            {"type": "AudioSource", "play_on_awake": False, "spatial_blend": 1, "max_distance": 1500, "volume": 0.8},
            {"type": "TargetView", "X": "synth/explosion", "H": "synth/hit", "B": "synth/fire", "BPitch": 0.7,
             "BAudio": {"ref": ""}},
        ],
        "children": [{"name": "Live", "components": mesh(live)}, {"name": "Dead", "active": False, "components": mesh(dead)}],
    }
    write("targets/bridge_span", "One 40 m span of a steel truss bridge, its length along x, its deck's top at its\n"
          "origin; the deck is ground (layer 9) for the road. Destroyed, the truss gives way to a broken one\n"
          "and the span falls, slows in the water and settles. Hit points 3000, armour 50: bombs and\n"
          "rockets, not guns.", obj)


def bridge():
    # Three spans on two piers between two abutments; piers and abutments are structures
    # (layer 12): aircraft crash into them, a fallen span passes them.
    H = 14  # the deck's height above the water
    children = []
    for k, x in enumerate((-40, 0, 40)):
        children.append({"instance": "targets/bridge_span", "name": "Span%d" % (k + 1), "transform": {"position": [x, H, 0]}})
    for k, x in enumerate((-20, 20)):
        children.append({"name": "Pier%d" % (k + 1), "layer": 12, "transform": {"position": [x, 0, 0]},
                         "components": [collider((4, H + 4, 8), (0, (H - 6) / 2 - 1.2, 0))] +
                         mesh([box("#8E8A80", (4, H + 4, 8), (0, (H - 6) / 2 - 1.2, 0)),
                               box("#77736A", (5, 1, 9.5), (0, H - 1.3, 0))])})
    for k, x in enumerate((-64, 64)):
        children.append({"name": "Abutment%d" % (k + 1), "layer": 12, "transform": {"position": [x, 0, 0]},
                         "components": [collider((8, H + 6, 12), (0, (H - 6) / 2, 0))] +
                         mesh([box("#8E8A80", (8, H + 6, 12), (0, (H - 6) / 2, 0))])})
    write("targets/bridge", "A road bridge of three 40 m spans on two piers, 14 m above the water, running along x\n"
          "from abutment to abutment (128 m). Each span is a target of its own.",
          {"name": "Bridge", "children": children})


def building(file, name, comment, size, blood, threshold, live, wreck_file, wreck_parts, wreck_comment):
    w, h, d = size
    write("targets/wrecks/" + wreck_file, wreck_comment, {"name": name + "Wreck", "components": mesh(wreck_parts)})
    obj = {
        "name": name, "tag": "DotR",
        "components": [
            collider((w, h, d), (0, h / 2, 0)),
            {"type": "Target", **target_fields(5, blood, threshold, live={"ref": "Live"}, dead={"ref": "Wreck"}, deathCamZ=-60)},
            {"type": "TargetView", "X": "synth/explosion", "H": "synth/hit"},
        ],
        "children": [{"name": "Live", "components": mesh(live)},
                     {"instance": "targets/wrecks/" + wreck_file, "name": "Wreck", "active": False}],
    }
    write("targets/" + file, comment, obj)


def buildings():
    live = [box("#8A7E6A", (30, 9, 18), (0, 4.5, 0)),
            {"shape": "extrusion", "color": "#5E4E40", "outline": [[-9.6, 0], [9.6, 0], [0, 4]], "depth": 30.4,
             "position": [0, 9, 0], "rotation": [0, 90, 0]},
            box("#3A3228", (6, 5, 0.2), (0, 2.5, 9.05)), box("#3A3228", (6, 5, 0.2), (-8, 2.5, 9.05)),
            box("#E8E4D8", (12, 0.1, 2), (0, 11.2, 0), (0, 0, 0))]
    wreck = [box("#2B241E", (31, 1.2, 19), (0, 0.6, 0)), box("#4A3E32", (12, 4, 0.6), (-8, 2, 6), (0, 10, 20)),
             box("#4A3E32", (9, 3, 0.6), (9, 1.5, -5), (0, -25, -15)), box("#3A3228", (0.6, 5, 8), (13, 2.5, 2), (10, 0, 12))]
    building("warehouse", "Warehouse", "A brick warehouse with a pitched roof: a building target that leaves a burnt-out\n"
             "shell. Hit points 400, armour 5.", (30, 13, 18), 400, 5, live, "warehouse_wreck", wreck,
             "The burnt-out shell of a warehouse.")
    live = [{"shape": "lathe", "color": "#6F7668", "profile": [[-20, 12, 0], [20, 12, 0]], "ellipse": [1.6, 1],
             "segments": 16, "rotation": [0, 0, 0]},
            box("#2E322C", (30, 0.6, 40.4), (0, 0.3, 0)), box("#1E211E", (22, 9, 0.3), (0, 4.5, 20.1))]
    wreck = [box("#2B2A26", (38, 1.0, 40), (0, 0.5, 0)),
             {"shape": "lathe", "color": "#3C3A34", "profile": [[-20, 12, 0], [-4, 12, 0]], "ellipse": [1.6, 0.45],
              "segments": 16}, box("#3C3A34", (8, 6, 0.5), (10, 3, 8), (0, 30, 40))]
    building("hangar", "Hangar", "An arched aircraft hangar, 38 m wide and 40 m deep with its doors toward +z: a building\n"
             "target that collapses to a flattened wreck. Hit points 800, armour 10.", (38, 12, 40), 800, 10, live,
             "hangar_wreck", wreck, "The collapsed arch of a hangar.")


if __name__ == '__main__':
    battleship()
    cruiser()
    destroyer()
    cargo_ship()
    patrol_boat()
    carrier()
    truck()
    armoured_car()
    tank()
    locomotive()
    wagon()
    bridge_span()
    bridge()
    buildings()
