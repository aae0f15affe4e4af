# Builds an aircraft template (as a Python dict for emit.py) from a compact description.
import math
from emit import C, q_euler, q_inv, q_rot

G = 9.81



def r3(v):
    return [round(float(x), 3) for x in v]


def part(shape, color, **kw):
    d = {"shape": shape, "color": color}
    d.update(kw)
    for k in ("position", "rotation", "size", "scale"):
        if k in d:
            d[k] = r3(d[k])
    if d.get("rotation") == [0, 0, 0]:
        del d["rotation"]
    if "profile" in d:
        d["profile"] = [r3(s) for s in d["profile"]]
    return d


def span_surface(name, hinge, width, chord, thick, color, yaw=0.0, bank=0.0):
    """An aileron or elevator. Its hinge frame turns the local y axis onto the hinge line (from
    the aircraft's right toward its left, then `yaw` degrees about up and `bank` degrees of
    dihedral); in that frame x is up and z forward, so the surface is a box behind the hinge."""
    frame = (0, yaw, 90 - bank)
    box = part("box", color, size=(thick, width, chord), position=(0, 0, -chord / 2))
    return {"name": name + "Hinge", "transform": {"position": r3(hinge), "rotation": r3(frame)},
            "children": [{"name": name, "components": [
                {"type": "MeshFilter", "mesh": box}, {"type": "MeshRenderer"}]}]}


def fin_surface(name, hinge, height, chord, thick, color, lean=0.0):
    """A rudder. Its hinge frame turns the local z axis straight up (leaning back by `lean`
    degrees); in that frame y points back, so the rudder is a box above and behind the hinge."""
    frame = (-90 - lean, 0, 0)
    box = part("box", color, size=(thick, chord, height), position=(0, chord / 2, height / 2))
    return {"name": name + "Hinge", "transform": {"position": r3(hinge), "rotation": r3(frame)},
            "children": [{"name": name, "components": [
                {"type": "MeshFilter", "mesh": box}, {"type": "MeshRenderer"}]}]}


class Wing:
    """One mirrored wing panel pair: root leading edge at (0, y, z), chord back along -z."""
    def __init__(self, root, tip, span, y, z, sweep=0, dihedral=0, thickness=0.13, x0=0.0):
        self.root, self.tip, self.span, self.y, self.z = root, tip, span, y, z
        self.sweep, self.dihedral, self.thickness, self.x0 = sweep, dihedral, thickness, x0

    def chord(self, s):
        return self.root + (self.tip - self.root) * s / self.span

    def le(self, s):
        """Leading edge point at distance s along the panel (right side)."""
        return (self.x0 + s, self.y + s * math.tan(math.radians(self.dihedral)),
                self.z - s * math.tan(math.radians(self.sweep)))

    def te(self, s):
        x, y, z = self.le(s)
        return (x, y, z - self.chord(s))

    def top(self, s, u=0.35):
        """A point on the upper surface at chord fraction u."""
        x, y, z = self.le(s)
        c = self.chord(s)
        return (x, y + self.thickness * c * 0.5 + 0.02 * c, z - u * c)

    def bottom(self, s, u=0.35):
        x, y, z = self.le(s)
        c = self.chord(s)
        return (x, y - self.thickness * c * 0.45, z - u * c)

    def mesh(self, color, camber=0.02, segments=4):
        p = {"root_chord": self.root, "tip_chord": self.tip, "span": self.span}
        if self.sweep:
            p["sweep"] = self.sweep
        if self.dihedral:
            p["dihedral"] = self.dihedral
        p["thickness"] = self.thickness
        if camber != 0.02:
            p["camber"] = camber
        if segments != 4:
            p["chord_segments"] = segments
        p["mirror"] = True
        return part("wing", color, position=(self.x0, self.y, self.z), **p) if self.x0 == 0 else None

    def meshes(self, color, camber=0.02, segments=4):
        """Both panels; a panel starting off the centre line is placed twice."""
        p = {"root_chord": self.root, "tip_chord": self.tip, "span": self.span}
        if self.sweep:
            p["sweep"] = self.sweep
        if self.dihedral:
            p["dihedral"] = self.dihedral
        p["thickness"] = self.thickness
        if camber != 0.02:
            p["camber"] = camber
        if segments != 4:
            p["chord_segments"] = segments
        if self.x0 == 0:
            return [part("wing", color, mirror=True, position=(0, self.y, self.z), **p)]
        right = part("wing", color, position=(self.x0, self.y, self.z), **p)
        left = part("wing", color, position=(-self.x0, self.y, self.z), scale=(-1, 1, 1), **p)
        return [right, left]


def roundel(center, radius, colors, facing, segments=10):
    """Concentric discs (outer first) lying on a surface; facing 'up', 'down', 'left', 'right'."""
    rot = {"up": (0, 0, 0), "down": (180, 0, 0), "right": (0, 0, -90), "left": (0, 0, 90)}[facing]
    normal = {"up": (0, 1, 0), "down": (0, -1, 0), "right": (1, 0, 0), "left": (-1, 0, 0)}[facing]
    out = []
    for i, c in enumerate(colors):
        r = radius * (1 - i / len(colors))
        lift = 0.015 + 0.006 * i
        pos = (center[0] + normal[0] * lift, center[1] + normal[1] * lift, center[2] + normal[2] * lift)
        out.append(part("disc", c, radius=round(r, 3), segments=segments, position=pos, rotation=rot))
    return out


def propeller(name, pos, blades, diameter, hub_color, blade_color, spinner_len=0.55, spinner_r=0.26,
              chord=0.28, idle=500, full=3000):
    parts = [part("lathe", hub_color, segments=10,
                  profile=[(-0.05, spinner_r, 0), (spinner_len * 0.45, spinner_r * 0.85, 0), (spinner_len, 0.0, 0)])]
    span = diameter / 2 - spinner_r * 0.6
    for k in range(blades):
        a = 90 + 360.0 * k / blades
        parts.append(part("wing", blade_color, root_chord=chord, tip_chord=round(chord * 0.6, 3), span=round(span, 3),
                          thickness=0.12, incidence=28, twist=16, chord_segments=3,
                          position=(0, 0, 0.14), rotation=(0, 0, a)))
    return {"name": name, "transform": {"position": r3(pos)}, "components": [
        {"type": "MeshFilter", "mesh": {"parts": parts}}, {"type": "MeshRenderer"},
        {"type": "Propeller", "blades": blades, "idleRate": idle, "fullRate": full}]}


def gun(name, pos):
    return {"instance": "planes/parts/gun", "name": name, "transform": {"position": r3(pos)}}


def trail(name, pos):
    return {"instance": "planes/parts/trail", "name": name, "transform": {"position": r3(pos)}}


def gunner(name, pos, facing_yaw, color_mount, color_barrel, cone=0.0, interval=4, rng=400):
    """A gunner turret: an AntiAir on a direct child of the aircraft (its host)."""
    return {"name": name, "transform": {"position": r3(pos), "rotation": [0, facing_yaw, 0]},
            "components": [{"type": "AntiAir", "rotor": {"ref": name + "/Mount"},
                            "turret": {"ref": name + "/Mount/Barrel"},
                            "bullet": {"template": "weapons/bullet"}, "interval": interval, "range": rng,
                            "angleLimit": cone, "accuracy": 1, "aimSpeed": 0.3, "strength": 2},
                           {"type": "AntiAirView", "G": "synth/gun"}],
            "children": [{"name": "Mount", "components": [
                {"type": "MeshFilter", "mesh": part("box", color_mount, size=(0.36, 0.26, 0.36))},
                {"type": "MeshRenderer"}],
                "children": [{"name": "Barrel", "transform": {"position": [0, 0.18, 0]}, "components": [
                    {"type": "MeshFilter", "mesh": {"parts": [
                        part("cylinder", color_barrel, radius=0.035, height=1.1, segments=5,
                             position=(-0.07, 0, 0.55), rotation=(90, 0, 0)),
                        part("cylinder", color_barrel, radius=0.035, height=1.1, segments=5,
                             position=(0.07, 0, 0.55), rotation=(90, 0, 0))]}},
                    {"type": "MeshRenderer"}]}]}]}


class Gear:
    """Landing gear geometry. Main legs at +-x, a tail wheel (tail-dragger) or a nose wheel
    (tricycle). Leg lengths run from the attach point to the wheel centre with the suspension
    fully extended."""
    def __init__(self, kind, x, z, attach_y, leg, radius, sd, fold, third_z, third_attach_y, third_leg,
                 third_radius, third_sd, leg_radius=0.07, rake=0.0):
        self.kind, self.x, self.z, self.attach_y, self.leg = kind, x, z, attach_y, leg
        self.radius, self.sd, self.fold = radius, sd, fold
        self.third_z, self.third_attach_y, self.third_leg = third_z, third_attach_y, third_leg
        self.third_radius, self.third_sd = third_radius, third_sd
        self.leg_radius = leg_radius

    def main_centre_y(self):
        return self.attach_y - self.leg

    def third_centre_y(self):
        return self.third_attach_y - self.third_leg


def standing(gear, mass, com_z, com_y):
    """Springs for a static compression of 45 % of the travel, and the standing pose."""
    span = gear.z - gear.third_z
    if gear.kind == "tail":
        third_load = mass * G * (gear.z - com_z) / span
    else:
        third_load = mass * G * (com_z - gear.z) / (gear.third_z - gear.z)
    main_load = (mass * G - third_load) / 2
    km = main_load / (0.45 * gear.sd)
    kt = third_load / (0.45 * gear.third_sd)
    cm = 2 * 0.55 * math.sqrt(km * main_load / G)
    ct = 2 * 0.55 * math.sqrt(kt * third_load / G)
    ym = gear.main_centre_y() + 0.45 * gear.sd - gear.radius
    yt = gear.third_centre_y() + 0.45 * gear.third_sd - gear.third_radius
    if gear.kind == "tail":
        phi = math.atan2(yt - ym, gear.z - gear.third_z)  # nose-up angle
    else:
        phi = math.atan2(ym - yt, gear.third_z - gear.z)
    y0 = -(ym * math.cos(phi) + gear.z * math.sin(phi))
    return {"km": km, "cm": cm, "kt": kt, "ct": ct, "pitch": math.degrees(phi), "y0": y0, "main_bottom": ym}


def gear_objects(g, colors, sus):
    dark = colors["dark"]
    kids = []
    legs = []
    fold = {"in": [(0, 0, 88), (0, 0, -88)], "back": [(92, 0, 0), (92, 0, 0)], "out": [(0, 0, -88), (0, 0, 88)]}[g.fold]
    for side, sx in (("L", -1), ("R", 1)):
        name = "Gear" + side
        legs.append(name)
        kids.append({"name": name, "transform": {"position": r3((sx * g.x, g.attach_y, g.z))}, "components": [
            {"type": "MeshFilter", "mesh": part("cylinder", dark, radius=g.leg_radius, height=round(g.leg, 3), segments=6,
                                                position=(0, -g.leg / 2, 0))},
            {"type": "MeshRenderer"}],
            "children": [{"name": "Mount", "transform": {"position": r3((0, -g.leg, 0))}, "children": [
                {"name": "Wheel", "components": [
                    {"type": "MeshFilter", "mesh": part("cylinder", dark, radius=g.radius,
                                                        height=round(g.radius * 0.55, 3), segments=10,
                                                        rotation=(0, 0, 90))},
                    {"type": "MeshRenderer"}]}]}]})
    third = "TailWheel" if g.kind == "tail" else "NoseGear"
    if g.kind == "tail":
        # A fixed tail wheel: its strut stands on the mount (the wheel's extended centre) and reaches
        # up into the tail cone; the wheel rides up along it as the spring compresses.
        strut = round(g.third_leg + 0.15, 3)
        kids.append({"name": "TailWheelMount", "transform": {"position": r3((0, g.third_centre_y(), g.third_z))},
                     "components": [
                         {"type": "MeshFilter", "mesh": part("cylinder", dark, radius=g.leg_radius * 0.7, height=strut,
                                                             segments=6, position=(0, strut / 2, 0))},
                         {"type": "MeshRenderer"}],
                     "children": [{"name": "TailWheel", "components": [
                         {"type": "MeshFilter", "mesh": part("cylinder", dark, radius=g.third_radius,
                                                             height=round(g.third_radius * 0.5, 3), segments=8,
                                                             rotation=(0, 0, 90))},
                         {"type": "MeshRenderer"}]}]})
        wheel_refs = ["GearL/Mount/Wheel", "GearR/Mount/Wheel", "TailWheelMount/TailWheel"]
    else:
        legs.append("NoseGear")
        kids.append({"name": "NoseGear", "transform": {"position": r3((0, g.third_attach_y, g.third_z))}, "components": [
            {"type": "MeshFilter", "mesh": part("cylinder", dark, radius=g.leg_radius, height=round(g.third_leg, 3),
                                                segments=6, position=(0, -g.third_leg / 2, 0))},
            {"type": "MeshRenderer"}],
            "children": [{"name": "Mount", "transform": {"position": r3((0, -g.third_leg, 0))}, "children": [
                {"name": "Wheel", "components": [
                    {"type": "MeshFilter", "mesh": part("cylinder", dark, radius=g.third_radius,
                                                        height=round(g.third_radius * 0.55, 3), segments=10,
                                                        rotation=(0, 0, 90))},
                    {"type": "MeshRenderer"}]}]}]})
        wheel_refs = ["GearL/Mount/Wheel", "GearR/Mount/Wheel", "NoseGear/Mount/Wheel"]
    # Wheel colliders: centre at full compression = extended centre + travel.
    wc = []
    for side, sx in (("L", -1), ("R", 1)):
        wc.append({"name": "WheelCollider" + side, "layer": 2,
                   "transform": {"position": r3((sx * g.x, g.main_centre_y() + g.sd, g.z))},
                   "components": [{"type": "WheelCollider", "radius": g.radius, "suspension_distance": g.sd,
                                   "spring": round(sus["km"], -2), "damper": round(sus["cm"], -1),
                                   "target_position": 0, "mass": 30}]})
    tname = "WheelColliderTail" if g.kind == "tail" else "WheelColliderNose"
    wc.append({"name": tname, "layer": 2,
               "transform": {"position": r3((0, g.third_centre_y() + g.third_sd, g.third_z))},
               "components": [{"type": "WheelCollider", "radius": g.third_radius, "suspension_distance": g.third_sd,
                               "spring": round(sus["kt"], -2), "damper": round(sus["ct"], -1),
                               "target_position": 0, "mass": 12}]})
    clips = []
    for clip, frm, to in (("Takeoff", 0, 1), ("Land", 1, 0)):
        tracks = []
        for n, name in enumerate(["GearL", "GearR"]):
            up = fold[n]
            a, b = ((0, 0, 0), up) if clip == "Takeoff" else (up, (0, 0, 0))
            tracks.append({"target": {"ref": name}, "rotation": [{"time": 0, "value": list(a)},
                                                                 {"time": 1.8, "value": list(b)}]})
        if g.kind == "tricycle":
            up = (-100, 0, 0)  # the nose leg folds forward-up into the nose
            a, b = ((0, 0, 0), up) if clip == "Takeoff" else (up, (0, 0, 0))
            tracks.append({"target": {"ref": "NoseGear"}, "rotation": [{"time": 0, "value": list(a)},
                                                                     {"time": 1.8, "value": list(b)}]})
        clips.append({"name": clip, "tracks": tracks})
    colliders = ["WheelColliderL", "WheelColliderR", tname]
    return kids, wc, clips, wheel_refs, colliders


def bay_doors(z, length, width, y, color):
    """Two bomb-bay doors hinged on the lower edges of the fuselage; clips "Open" and "Close"."""
    kids = []
    for side, sx in (("L", -1), ("R", 1)):
        kids.append({"name": "BayDoor" + side, "transform": {"position": r3((sx * width / 2, y, z))}, "components": [
            {"type": "MeshFilter", "mesh": part("box", color, size=(width / 2, 0.05, length),
                                                position=(-sx * width / 4, 0, 0))},
            {"type": "MeshRenderer"}]})
    clips = []
    for clip in ("Open", "Close"):
        tracks = []
        for side, sx in (("L", -1), ("R", 1)):
            openr = [0, 0, 85 * sx]
            a, b = ([0, 0, 0], openr) if clip == "Open" else (openr, [0, 0, 0])
            tracks.append({"target": {"ref": "BayDoor" + side},
                           "rotation": [{"time": 0, "value": a}, {"time": 1.0, "value": b}]})
        clips.append({"name": clip, "tracks": tracks})
    return kids, clips


# The Airplane's keys that belong to its picture and sound (the AirplaneView component).
VIEW_KEYS = ("X", "H", "B", "AroneL", "AroneR", "Rudder", "RudderR", "Vator", "VatorR", "GunFire", "shadow",
             "trail", "trailMatO", "trailShader", "G", "Gr", "E")


def airplane(p):
    """p: the description (see planes.py). Returns the template dict."""
    col = p["colors"]
    mass = p["mass"]
    kids = []
    comps = []
    # ---- body ----
    ipk = p.get("inertia_per_kg", (6, 9, 4))
    comps.append({"//1": p.get("body_note", "Inertia per kg: pitch %g, yaw %g, roll %g m^2 (wings included)." % ipk),
                  "type": "Rigidbody", "mass": mass, "drag": p["drag"], "angular_drag": 0.05,
                  "inertia_tensor": [round(mass * ipk[0], -2), round(mass * ipk[1], -2), round(mass * ipk[2], -2)]})
    hc, hs = p["hull"]
    comps.append({"//1": "[0] gear up: the airframe.", "type": "BoxCollider", "center": r3(hc), "size": r3(hs)})
    gd_c, gd_s = p["hull_down"]
    comps.append({"//1": p.get("hull_down_note", "[1] gear down for computer pilots (no wheel colliders): down to the wheels; it slides."),
                  "type": "BoxCollider", "enabled": False, "center": r3(gd_c), "size": r3(gd_s),
                  "material": {"dynamic_friction": 0.05, "static_friction": 0.05}})
    if not p.get("seaplane"):
        comps.append({"//1": "[2] gear down for the player, who stands on wheel colliders: the airframe alone.",
                      "type": "BoxCollider", "enabled": False, "center": r3(hc), "size": r3(hs)})
    comps.append({"//1": "The airframe without its moving parts: one mesh, one draw.",
                  "type": "MeshFilter", "mesh": {"parts": p["mesh"]}})
    comps.append({"type": "MeshRenderer"})
    clips = []
    wheel_refs, colliders = [], []
    sus = None
    if p.get("gear"):
        g = p["gear"]
        sus = standing(g, mass, p["CoMLand"][2], p["CoMLand"][1])
        gk, wc, gclips, wheel_refs, colliders = gear_objects(g, col, sus)
        kids += gk
        clips += gclips
    if p.get("bay"):
        bk, bclips = bay_doors(*p["bay"], col["under"])
        kids += bk
        clips += bclips
    if clips:
        comps.append({"type": "AnimationPlayer", "clips": clips})
    # ---- the Airplane ----
    a = {"type": "Airplane"}
    hp = int(pow(p["spec"][2], 1.5) * 1200)
    a["fullblood"] = hp
    a["blood"] = hp
    if p.get("isTurret"):
        a["isTurret"] = True
    a["smoke"] = {"template": "effects/smoke"}
    a["bigExp"] = {"template": "effects/explosion"}
    a["X"] = "synth/explosion"
    a["H"] = "synth/hit"
    a["B"] = "synth/fire"
    hulls = [{"ref": "", "index": 0}, {"ref": "", "index": 1}]
    if not p.get("seaplane"):
        hulls.append({"ref": "", "index": 2})
    a["collisions"] = hulls
    a["AroneL"] = {"ref": "AileronLHinge/AileronL"}
    a["AroneR"] = {"ref": "AileronRHinge/AileronR"}
    a["Rudder"] = {"ref": "RudderHinge/Rudder"}
    if p.get("twin_fin"):
        a["RudderR"] = {"ref": "RudderRHinge/RudderR"}
    if p.get("split_elevator"):
        a["Vator"] = {"ref": "ElevatorHinge/Elevator"}
        a["VatorR"] = {"ref": "ElevatorRHinge/ElevatorR"}
    else:
        a["Vator"] = {"ref": "ElevatorHinge/Elevator"}
    guns = p.get("guns", [])
    if guns:
        a["//1"] = p.get("gun_note", "Guns fire at their phase of the five-step cycle: spread, so that volleys ripple.")
        a["gunCount"] = [gph for _, _, gph in guns]
        a["Gun"] = [{"ref": n} for n, _, _ in guns]
        a["GunFire"] = [{"ref": n + "/Flash"} for n, _, _ in guns]
    for k in ("BombRack", "RocketRack", "ThirdCam", "FPCam"):
        if k in p:
            a[k] = r3(p[k])
    if sus:
        a["//2"] = "Parked: pitch %.1f degrees nose-up on its wheels, origin %.2f m above the ground." % (sus["pitch"], sus["y0"])
        a["GroundOffset"] = r3((-round(sus["pitch"], 1), round(sus["y0"], 2), 0))
        a["tireOffset"] = r3((0, sus["main_bottom"], p["gear"].z))
    elif "GroundOffset" in p:
        a["GroundOffset"] = r3(p["GroundOffset"])
    a["CoM"] = r3(p["CoM"])
    a["CoMLand"] = r3(p["CoMLand"])
    if p.get("hook"):
        a["Hook"] = {"ref": "Hook"}
        kids.append({"name": "Hook", "transform": {"position": r3(p["hook"])}})
    a["shadow"] = {"ref": "Shadow"}
    a["bullet"] = {"template": "weapons/bullet"}
    a["bomb"] = {"template": "weapons/bomb"}
    a["rocket"] = {"template": "weapons/rocket"}
    a["torpedo"] = {"template": "weapons/torpedo"}
    if clips:
        a["anim"] = {"ref": ""}
    a["trail"] = [{"ref": "TrailL"}, {"ref": "TrailR"}]
    a["trailMatO"] = {"shader": "particle", "blend": "alpha", "color": [1, 1, 1, 0], "texture": "puff"}
    a["splash"] = {"template": "effects/water_splash"}
    if not p.get("seaplane"):
        a["tireSmoke"] = {"template": "effects/tire_smoke"}
    if p.get("seaplane"):
        a["isSeaplane"] = True
        a["floats"] = [{"ref": n} for n, _ in p["floats"]]
        for n, pos in p["floats"]:
            kids.append({"name": n, "transform": {"position": r3(pos)}})
    if p.get("gunners"):
        a["antiAir"] = [{"ref": gg["name"]} for gg in p["gunners"]]
    a["//3"] = p["tuning_note"]
    for k in ("agilAdjust", "aeroF_1", "aeroF_2", "aeroF_3", "aeroFlap", "aeroNoFlap", "aeroTaxiLean", "aeroDead"):
        if k in p.get("aero", {}):
            a[k] = p["aero"][k]
    # What the four figures make of the flight model, as a computer aircraft: an aircraft that
    # flies from the start of a mission is never set up from its figures (only those an objective
    # brings in are), and would otherwise fly with the bare defaults (a third of the drag).
    s0, s1, s2, s3 = p["spec"]
    ag = 2 * p.get("aero", {}).get("agilAdjust", 1) * (0.8 * s1 + 0.1)
    a["aeroPower"] = round(s0 + 0.4, 4)
    a["aeroRow"] = round(8 * ag, 4)
    a["aeroYaw"] = round(2 * ag, 4)
    a["aeroPitch"] = round(4 * ag, 4)
    a["aeroLevelR"] = round(2.4 * ag, 4)
    a["aeroLevelP"] = round(0.2 * ag, 4)
    a["aeroDrag"] = 3
    a["bStrength"] = int(pow(s3, 1.2) * 40)
    a["G"] = "synth/gun"
    a["Gr"] = "synth/gear"
    a["E"] = "synth/engine"
    a["EPitch"] = p["EPitch"]
    a["sec_weapon"] = p["sec_weapon"]
    a["spec"] = p["spec"]
    a["ai_initSpeed"] = p["ai_initSpeed"]
    # Flown by the computer: how hard a chaser may roll and pull while it turns in, and how close
    # it closes on the enemy's tail. Tuned on the duel report (docs/pilots.md): gentler limits
    # leave two equal fighters jousting head-on; harder ones spiral them into the sea.
    a["ai_strenthR"] = p.get("ai_strenthR", 0.42)
    a["ai_strenthP"] = p.get("ai_strenthP", 0.05)
    a["chaseDistance"] = p.get("chaseDistance", 200)
    if wheel_refs:
        a["wheel"] = [{"ref": w} for w in wheel_refs]
        a["wCollider"] = [{"ref": w} for w in colliders]
        a["susAxis"] = [0, -1, 0]
    comps.append(a)
    # What the aircraft looks and sounds like lives beside it, read once per frame.
    view = {"type": "AirplaneView"}
    for k in VIEW_KEYS:
        if k in a:
            view[k] = a.pop(k)
    comps.append(view)
    # ---- children ----
    ch = []
    ch.append(C("Control surfaces, each in a frame whose axis lies on its hinge line."))
    ch += p["surfaces"]
    ch += p.get("props", [])
    if guns:
        ch.append(C("Muzzles (each with its flash)."))
        for n, pos, _ in guns:
            ch.append(gun(n, pos))
    if kids:
        ch += [k for k in kids if k["name"].startswith(("Gear", "Nose", "Tail", "Bay"))]
    ch.append(C("Wing-tip vapour: switched on at first activation with the aircraft's own material."))
    ch.append(trail("TrailL", p["trail_at"]))
    ch.append(trail("TrailR", (-p["trail_at"][0], p["trail_at"][1], p["trail_at"][2])))
    if p.get("gear"):
        ch.append(C("Wheel colliders on their own objects, retracted (layer 2) to begin with."))
        ch += wc
    rest = [k for k in kids if not k["name"].startswith(("Gear", "Nose", "Tail", "Bay"))]
    ch += rest
    for gg in p.get("gunners", []):
        ch.append(gg["obj"])
    ch.append({"instance": "planes/parts/shadow", "name": "Shadow", "transform": {"scale": r3(p["shadow_scale"])}})
    root = {"name": p["name"], "layer": 0, "components": comps, "children": ch}
    return root, sus
