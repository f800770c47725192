#!/usr/bin/env python3
# Reads a DXF file with ezdxf, a reader we did not write, and prints what a CAD user
# would measure on it, one line per entity, for output/dxf_reader_test:
#   version <$ACADVER> <$DWGCODEPAGE> <encoding ezdxf chose>
#   audit <errors> <fixes>                       (ezdxf's own audit of the document)
#   LINE <layer> <length>
#   POLYLINE <layer> <closed 0|1> <vertex count> <area, mm2> <perimeter>
#   TEXT <layer> <height> <text as decoded>
#   LAYER <name> <colour>
# Exit status 3 when ezdxf cannot be imported, so that the test can say it was skipped.
import math
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def shoelace(points):
    s = 0.0
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        s += x1 * y2 - x2 * y1
    return abs(s) / 2


def main(path):
    doc = ezdxf.readfile(path)
    print("version", doc.header.get("$ACADVER"), doc.header.get("$DWGCODEPAGE"), doc.encoding)
    auditor = doc.audit()
    print("audit", len(auditor.errors), len(auditor.fixes))
    for e in auditor.errors:
        print("audit-error", e.message)
    for layer in doc.layers:
        print("LAYER", layer.dxf.name, layer.dxf.color)
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            a, b = e.dxf.start, e.dxf.end
            print("LINE", e.dxf.layer, repr(math.dist((a.x, a.y), (b.x, b.y))))
        elif kind == "POLYLINE":
            pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
            ring = pts + pts[:1] if e.is_closed else pts
            perimeter = sum(math.dist(p, q) for p, q in zip(ring, ring[1:]))
            print("POLYLINE", e.dxf.layer, int(e.is_closed), len(pts), repr(shoelace(pts)), repr(perimeter))
        elif kind == "TEXT":
            print("TEXT", e.dxf.layer, repr(e.dxf.height), e.dxf.text)
        else:
            print("OTHER", kind)


if __name__ == "__main__":
    main(sys.argv[1])
