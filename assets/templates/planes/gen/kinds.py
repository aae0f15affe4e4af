# Parametric aircraft kinds: a single-engine aircraft and a twin, from a handful of numbers.
import math
from build import Wing, Gear, part, propeller, gunner, r3
from family import (ail_surfaces, tail_surfaces, fin_mesh, lathe, cowl, nacelle, wing_roundels, side_roundels)


def body_profile(nose_z, tail_z, R, nose_r, tail_y, y0=0.0):
    L = nose_z - tail_z
    return [(nose_z, nose_r, y0), (nose_z - 0.08 * L, R * 0.9, y0), (nose_z - 0.22 * L, R, y0 + 0.02),
            (nose_z - 0.42 * L, R * 0.96, y0 + 0.06), (nose_z - 0.6 * L, R * 0.72, y0 + tail_y * 0.4),
            (nose_z - 0.8 * L, R * 0.42, y0 + tail_y * 0.75), (tail_z, 0.05, y0 + tail_y)]


def canopy(color, z_front, length, y, r, segments=8):
    return lathe(color, [(z_front, 0.0, y), (z_front - 0.3 * length, r * 0.9, y), (z_front - 0.7 * length, r, y),
                         (z_front - length, 0.0, y - 0.05)], ellipse=(0.9, 1.1), segments=segments)


def aircraft(d):
    """d: a compact description; returns the description airplane() takes."""
    col = d["colors"]
    R = d["R"]
    nose, tail = d["nose"], d["tail"]
    tail_y = d.get("tail_y", 0.3)
    wing = Wing(d["wing"][0], d["wing"][1], d["wing"][2], d["wing_y"], d["wing_z"], sweep=d.get("sweep", 3),
                dihedral=d.get("dihedral", 5), thickness=d.get("wing_t", 0.14))
    sr, st, ss = d["stab"]
    stab = Wing(sr, st, ss, tail_y * 0.6 + d.get("stab_dy", 0), tail + sr + 0.05, sweep=8, dihedral=d.get("stab_dihedral", 0),
                thickness=0.1)
    fr, ft, fh = d["fin"]
    fin_sweep = d.get("fin_sweep", 22)
    fin_z = tail + fr * 0.9
    fin_y = tail_y * 0.6 + 0.05
    mesh = [lathe(col["main"], body_profile(nose, tail, R, d.get("nose_r", R * 0.5), tail_y), ellipse=d.get("ellipse", (0.9, 1.05)),
                  segments=d.get("segments", 10))]
    # Engine: a radial's cowling ring and face, or an inline's spinner band and radiator.
    twin = d.get("twin")
    if not twin:
        if d["engine"] == "radial":
            mesh += cowl(col["trim"], col["dark"], nose + 0.05, nose - 1.0, R * 1.02)
        else:
            mesh.append(lathe(col["trim"], [(nose + 0.01, d.get("nose_r", R * 0.5) + 0.01, 0), (nose - 0.35, R * 0.85, 0),
                                            (nose - 0.7, R * 0.93, 0)], ellipse=d.get("ellipse", (0.9, 1.05))))
            mesh.append(part("box", col["trim"], size=(R * 1.3, 0.22, 0.8), position=(0, -R * 1.0, wing.z - 0.6)))
    cz, cl = d["canopy"]
    mesh.append(canopy(col["glass"], cz, cl, R * 0.92, R * 0.55))
    if d.get("gunner_glass"):
        gz, gl = d["gunner_glass"]
        mesh.append(canopy(col["glass"], gz, gl, R * 0.88, R * 0.5))
    mesh += wing.meshes(col["main"]) + stab.meshes(col["main"])
    twin_fin = d.get("twin_fin")
    if twin_fin:
        for sx in (-1, 1):
            mesh.append(fin_mesh(col["main"], fr, ft, fh, stab.y - fh * 0.35, fin_z, fin_sweep * 0.3, x=sx * twin_fin))
    else:
        mesh.append(fin_mesh(col["main"], fr, ft, fh, fin_y, fin_z, fin_sweep))
    props = []
    if twin:
        nx, ny, nf, nb, nr = twin  # nacelle x, y, front z, back z, radius
        for sx in (-1, 1):
            mesh.append(nacelle(col["main"], sx * nx, ny, nf, nb, nr))
            mesh.append(part("lathe", col["trim"], segments=12, position=(sx * nx, 0, 0),
                             profile=[(nf + 0.05, nr * 0.92, ny), (nf - 0.1, nr * 1.03, ny), (nf - 0.8, nr * 1.0, ny)]))
            mesh.append(part("disc", col["dark"], radius=round(nr * 0.88, 3), segments=12,
                             position=(sx * nx, ny, nf + 0.03), rotation=(90, 0, 0)))
        for sx, n in ((-1, "PropellerL"), (1, "PropellerR")):
            props.append(propeller(n, (sx * nx, ny, nf + 0.1), d.get("blades", 3), d["prop"], col["trim"], col["dark"],
                                   spinner_r=nr * 0.45, spinner_len=0.5, chord=0.3, idle=400, full=2600))
        if d.get("glass_nose"):
            mesh.append(lathe(col["glass"], [(nose + 0.02, 0.0, 0), (nose - 0.3, R * 0.55, 0), (nose - 1.0, R * 0.92, 0)],
                              segments=10))
    else:
        props.append(propeller("Propeller", (0, d.get("prop_y", 0.05), nose + 0.06), d.get("blades", 3), d["prop"],
                               col["trim"], col["dark"], spinner_r=d.get("spinner_r", R * 0.42), spinner_len=0.55,
                               idle=d.get("prop_idle", 500), full=d.get("prop_full", 3000)))
    mesh += d.get("extra", [])
    mark_s = d.get("mark_s", wing.span * 0.73)
    mesh += wing_roundels(wing, mark_s, d.get("mark_r", 0.36 * wing.chord(mark_s) / 1.4), col["mark"])
    mesh += side_roundels(R * 0.82, tail_y * 0.2 + 0.05, tail + (nose - tail) * 0.25, R * 0.45, col["mark"])
    surfaces = ail_surfaces(wing, wing.span * 0.5, wing.span * 0.93, wing.tip * 0.28, col["main"])
    if twin_fin:
        hinge = (0, stab.y + 0.05 - fh * 0.35, fin_z - fr * 0.85)
        surfaces += tail_surfaces(stab, sr * 0.3, hinge, fh * 0.85, fr * 0.3, col["main"], twin_x=twin_fin,
                                  fin_lean=fin_sweep * 0.15, rudder_color=col.get("rudder", col["trim"]))
    else:
        hinge = (0, fin_y + 0.1, fin_z - fr * 0.85)
        surfaces += tail_surfaces(stab, sr * 0.3, hinge, fh * 0.88, fr * 0.3, col["main"], fin_lean=fin_sweep * 0.45,
                                  rudder_color=col.get("rudder", col["trim"]))
    out = dict(d)
    out["mesh"] = mesh
    out["surfaces"] = surfaces
    out["props"] = props
    out["twin_fin"] = bool(twin_fin)
    # Hulls: the airframe, and down to the wheels (or float bottoms) for computer pilots.
    hull_w = d.get("hull_w", R * 1.9)
    hull_h = R * 1.75
    length = nose - tail
    # The box stops short of the tail cone, which it would otherwise poke out of: a tail-dragger
    # standing nose-up would rest on the box's corner instead of its tail wheel.
    hull_back = tail + 0.14 * length
    out["hull"] = ((0, 0.1, (nose + hull_back) / 2), (hull_w, hull_h, nose - hull_back))
    if d.get("seaplane"):
        bottom = -2.35
        top = R
        c = ((0, (top + bottom) / 2, (nose + tail) / 2), (d.get("float_w", 3.0), top - bottom, length))
        out["hull"] = c
        out["hull_down"] = c
        out["hull_down_note"] = "[1] the same shape: the floats never retract. The origin sits 2.35 m above their bottoms, where the water holds a seaplane at rest."
        out["GroundOffset"] = (0, 2.35, 0)
    else:
        g = d["gear"]
        bottom = g.main_centre_y() - g.radius
        top = R * 0.95
        out["hull_down"] = ((0, (top + bottom) / 2, (nose + tail) / 2), (2 * g.x + 0.5, top - bottom, length + 0.2))
    tip = wing.le(wing.span)
    out["trail_at"] = (-tip[0], tip[1] + 0.05, tip[2] - wing.tip * 0.4)
    span = 2 * (wing.x0 + wing.span)
    out["shadow_scale"] = (round(span / 10.8, 2), round(length / 9.0, 2), 1)
    out["ThirdCam"] = d.get("ThirdCam", (0, 2.6 + span * 0.06, -(length + span * 0.5)))
    # The eye above the fuselage, at the front of the canopy; a plane whose nose would not show
    # in the gun-sight view (tests/game/flight/cockpit_view_test.cpp) sets its own.
    out["FPCam"] = d.get("FPCam", (0, R * 1.45, cz - cl * 0.45))
    return out
