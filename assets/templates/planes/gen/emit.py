# JSON-with-comments emitter: compact where it fits, one entry per line where it does not.
import json, math

WIDTH = 116


class C:
    """A comment line inside a list or before a dict key (use key '//n')."""
    def __init__(self, text):
        self.text = text


def num(v):
    if isinstance(v, bool):
        return 'true' if v else 'false'
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        r = round(v, 3)
        if r == int(r) and abs(r) < 1e6:
            return str(int(r))
        s = ('%.3f' % r).rstrip('0').rstrip('.')
        if s == '-0':
            s = '0'
        return s
    return json.dumps(v)


def compact(v):
    if isinstance(v, dict):
        if any(isinstance(k, str) and k.startswith('//') for k in v):
            return None
        parts = []
        for k, x in v.items():
            c = compact(x)
            if c is None:
                return None
            parts.append(json.dumps(k) + ': ' + c)
        return '{' + ', '.join(parts) + '}'
    if isinstance(v, list):
        if any(isinstance(x, C) for x in v):
            return None
        parts = []
        for x in v:
            c = compact(x)
            if c is None:
                return None
            parts.append(c)
        return '[' + ', '.join(parts) + ']'
    if v is None:
        return 'null'
    return num(v)


def emit(v, indent=0, key_prefix=''):
    pad = ' ' * indent
    c = compact(v)
    if c is not None and len(pad) + len(key_prefix) + len(c) <= WIDTH:
        return key_prefix + c
    if isinstance(v, dict) and not any(k.startswith('//') for k in v) and all(
            compact(x) is not None and len(compact(x)) < WIDTH - indent - 30 for x in v.values()):
        # Packed: entries fill lines, continuing one column in from the brace.
        real = list(v.keys())
        lines = []
        cur = pad + key_prefix + '{'
        cont = ' ' * (len(pad) + len(key_prefix) + 1)
        for k in real:
            piece = json.dumps(k) + ': ' + compact(v[k]) + (',' if k != real[-1] else '}')
            if len(cur) + len(piece) + 1 > WIDTH and cur.strip() not in ('{', key_prefix.strip() + '{'):
                lines.append(cur.rstrip())
                cur = cont
            elif not cur.endswith('{'):
                cur += ' '
            cur += piece
        lines.append(cur)
        out = '\n'.join(lines)
        return out[len(pad):]
    if isinstance(v, dict):
        lines = [key_prefix + '{']
        items = [(k, x) for k, x in v.items()]
        real = [k for k, _ in items if not k.startswith('//')]
        cur = pad + '  '
        def flush():
            nonlocal cur
            if cur.strip():
                lines.append(cur.rstrip())
            cur = pad + '  '
        for k, x in items:
            if k.startswith('//'):
                flush()
                for t in x.split('\n'):
                    lines.append(pad + '  // ' + t)
                continue
            comma = ',' if k != real[-1] else ''
            c = compact(x)
            piece = (json.dumps(k) + ': ' + c + comma) if c is not None else None
            if piece is not None and len(pad) + 2 + len(piece) <= WIDTH:
                if len(cur) + len(piece) + 1 > WIDTH:
                    flush()
                cur += piece + ' '
            else:
                flush()
                lines.append(pad + '  ' + emit(x, indent + 2, json.dumps(k) + ': ') + comma)
        flush()
        lines.append(pad + '}')
        return '\n'.join(lines)
    if isinstance(v, list):
        # Lists of short scalars or short vectors pack several to a line.
        if all(not isinstance(x, (dict, C)) for x in v):
            items = [compact(x) for x in v]
            if all(i is not None for i in items):
                lines = [key_prefix + '[']
                cur = pad + '  '
                for n, i in enumerate(items):
                    piece = i + (',' if n < len(items) - 1 else '')
                    if len(cur) + len(piece) + 1 > WIDTH and cur.strip():
                        lines.append(cur.rstrip())
                        cur = pad + '  '
                    cur += piece + ' '
                if cur.strip():
                    lines.append(cur.rstrip())
                lines.append(pad + ']')
                return '\n'.join(lines)
        lines = [key_prefix + '[']
        real = [n for n, x in enumerate(v) if not isinstance(x, C)]
        for n, x in enumerate(v):
            if isinstance(x, C):
                for t in x.text.split('\n'):
                    lines.append(pad + '  // ' + t)
                continue
            comma = ',' if n != real[-1] else ''
            lines.append(pad + '  ' + emit(x, indent + 2) + comma)
        lines.append(pad + ']')
        return '\n'.join(lines)
    return key_prefix + (c if c is not None else num(v))


# ---- quaternions, as the engine has them: euler(x, y, z) = Ry * Rx * Rz, Hamilton product ----
def q_axis(deg, axis):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx,
            aw * bw - ax * bx - ay * by - az * bz)


def q_euler(x, y, z):
    return q_mul(q_axis(y, (0, 1, 0)), q_mul(q_axis(x, (1, 0, 0)), q_axis(z, (0, 0, 1))))


def q_rot(q, v):
    x, y, z, w = q
    p = (v[0], v[1], v[2], 0.0)
    r = q_mul(q_mul(q, p), (-x, -y, -z, w))
    return (r[0], r[1], r[2])


def q_inv(q):
    return (-q[0], -q[1], -q[2], q[3])
