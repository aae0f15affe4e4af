# Shape families: turn a few numbers per aircraft into its mesh parts, control surfaces and
# attachment points.
import math
from build import Wing, part, span_surface, fin_surface, roundel, propeller, r3


def ail_surfaces(wing, s0, s1, chord, color, prefix="Aileron"):
    """Left and right ailerons on the trailing edge of `wing` between s0 and s1 along the panel."""
    out = []
    a = wing.te(s0)
    b = wing.te(s1)
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2)
    width = math.dist(a, b)
    yaw = math.degrees(math.atan2(b[2] - a[2], b[0] - a[0]))  # the TE runs forward toward the tip
    bank = wing.dihedral
    t = wing.thickness * wing.chord((s0 + s1) / 2) * 0.35
    # Left side: the hinge axis runs outward (-x), yawing with the trailing edge.
    out.append(span_surface(prefix + "L", (-mid[0], mid[1], mid[2]), width, chord, max(t, 0.05), color,
                            yaw=yaw, bank=bank))
    out.append(span_surface(prefix + "R", mid, width, chord, max(t, 0.05), color, yaw=-yaw, bank=-bank))
    return out


def tail_surfaces(stab, elev_chord, fin_hinge, fin_height, rud_chord, color, twin_x=None, fin_lean=0.0,
                  split=False, rudder_color=None):
    out = []
    rc = rudder_color or color
    te_root = stab.te(0)
    te_tip = stab.te(stab.span)
    yaw = math.degrees(math.atan2(te_tip[2] - te_root[2], te_tip[0] - te_root[0]))
    if split:
        mid = stab.te(stab.span / 2)
        w = stab.span * 0.95
        out.append(span_surface("Elevator", (-mid[0], mid[1], mid[2]), w, elev_chord, 0.06, color, yaw=yaw,
                                bank=stab.dihedral))
        out.append(span_surface("ElevatorR", mid, w, elev_chord, 0.06, color, yaw=-yaw, bank=-stab.dihedral))
    else:
        w = 2 * (stab.x0 + stab.span) * 0.96
        z = (te_root[2] + te_tip[2]) / 2
        out.append(span_surface("Elevator", (0, stab.y, z), w, elev_chord, 0.06, color))
    if twin_x is None:
        out.append(fin_surface("Rudder", fin_hinge, fin_height, rud_chord, 0.07, rc, lean=fin_lean))
    else:
        x, y, z = fin_hinge
        out.append(fin_surface("Rudder", (-twin_x, y, z), fin_height, rud_chord, 0.07, rc, lean=fin_lean))
        out.append(fin_surface("RudderR", (twin_x, y, z), fin_height, rud_chord, 0.07, rc, lean=fin_lean))
    return out


def fin_mesh(color, root, tip, height, y, z, sweep, x=0.0, thickness=0.1):
    """A vertical fin: a wing panel turned up (its leading edge root at (x, y, z))."""
    return part("wing", color, root_chord=root, tip_chord=tip, span=height, sweep=sweep, thickness=thickness,
                camber=0, position=(x, y, z), rotation=(0, 0, 90))


def lathe(color, profile, ellipse=(1, 1), segments=10, position=None):
    kw = {"segments": segments}
    if ellipse != (1, 1):
        kw["ellipse"] = list(ellipse)
    if position is not None:
        kw["position"] = position
    return part("lathe", color, profile=profile, **kw)


def cowl(color, face, z_front, z_back, radius, y=0.0, lip=0.9):
    """A radial engine's cowling ring and the dark engine face inside it."""
    return [part("lathe", color, segments=12,
                 profile=[(z_front, radius * lip, y), (z_front - 0.15, radius, y), (z_back, radius * 0.97, y)]),
            part("disc", face, radius=round(radius * lip * 0.98, 3), segments=12, position=(0, y, z_front - 0.02),
                 rotation=(90, 0, 0))]


def nacelle(color, x, y, z_front, z_back, radius):
    return part("lathe", color, segments=10,
                profile=[(z_front, radius * 0.85, y), (z_front - 0.3, radius, y), (z_back + 1.2, radius * 0.8, y),
                         (z_back, 0.08, y + 0.05)], position=(x, 0, 0))


def wing_roundels(wing, s, radius, colors):
    """Roundels near both wing tips, on the upper and lower surfaces."""
    out = []
    for sx in (-1, 1):
        t = wing.top(s, 0.4)
        b = wing.bottom(s, 0.4)
        out += roundel((sx * t[0], t[1], t[2]), radius, colors, "up")
        out += roundel((sx * b[0], b[1], b[2]), radius, colors, "down")
    return out


def side_roundels(x, y, z, radius, colors):
    return roundel((x, y, z), radius, colors, "right") + roundel((-x, y, z), radius, colors, "left")
