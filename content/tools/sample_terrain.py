#!/usr/bin/env python3
"""Writes the sample world's terrain content: the terrain objects spliced into
content/bundles/mainscene/sample_world.scene.json (its cells x1_z-1, x1_z0,
and x-2_z-1 are replaced; the rest is kept), the nine-layer terrain template
"Highland" (mainscene/templates/Highland.json), the layer textures, and the
mesh file of the terrain "MeshTerrain" in content/bundles/map/sample_world_mesh/.

Run it again after changing the shapes below; the outputs are committed.
"""
import json, os, struct

from plug_nodes import write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
B = os.path.join(ROOT, "bundles")


def png(path, w, h, rgba):
    # One flat colour, at zlib's default level as the kept pictures are.
    write_png(path, w, h, lambda x, y: rgba, level=-1)


def num(v):
    s = "%.4f" % v
    s = s.rstrip("0").rstrip(".")
    return s if s not in ("-0", "") else "0"


# Open world: 129 x 129 samples over 64 x 64 units, 12 high. A flat part
# (local z below 20), a ramp rising to 3 units by z 40 and a ridge 9 units
# high along x 48..56 north of the ramp.
def open_world_height(x, y, res=129):
    z = y * 64.0 / (res - 1)
    xx = x * 64.0 / (res - 1)
    h = 0.0
    if z >= 20:
        h = min(1.0, (z - 20) / 20.0) * 3.0
    if z >= 40:
        d = abs(xx - 52.0)
        if d < 4:
            h += (1 - d / 4.0) * 6.0
    return h / 12.0


# The mesh terrain: 65 x 65 samples over 64 x 64 units, 4 high, a gentle
# slope along x.
def mesh_height(x, y, res=65):
    return (x / (res - 1)) * 0.5


def heights(res, f):
    return [[round(f(x, y), 4) for x in range(res)] for y in range(res)]


def layers(n, prefix="terrain_layer_"):
    return [{"name": "layer%d" % i, "diffuseTexture": "%s%d" % (prefix, i), "tileSize": [8, 8]} for i in range(n)]


def alphamaps(res, n):
    rows = []
    for y in range(res):
        row = []
        for x in range(res):
            w = [0.0] * n
            a = (x * n) // res
            b = (y * n) // res
            w[a] += 0.5
            w[b] += 0.5
            row.append(w)
        rows.append(row)
    return rows


def terrain_object(name, pos, res, size, hf, nlayers, alpha_res=8):
    data = {"name": name + "_data", "heightmapResolution": res, "size": size}
    if hf:  # none: flat
        data["heights"] = heights(res, hf)
    data.update({"layers": layers(nlayers), "alphamapResolution": alpha_res, "alphamaps": alphamaps(alpha_res, nlayers)})
    return {"name": name, "layer": 8, "localPosition": pos,
            "components": [{"type": "Terrain", "fields": {"terrainData": data}}]}


def lod_object(name, pos, layer=0, scale=(2, 2, 2)):
    kids = []
    for i, s in enumerate((1.0, 0.8, 0.6)):
        kids.append({"name": "Lod_%d" % i, "localScale": [scale[0] * s, scale[1] * s, scale[2] * s],
                     "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": "Cube"}}},
                                    {"type": "MeshRenderer"}]})
    o = {"name": name, "localPosition": pos, "children": kids}
    if layer:
        o["layer"] = layer
    return o


def dump(o, ind):
    """JSON with one terrain row per line, objects indented."""
    pad = " " * ind
    flat = json.dumps(o, ensure_ascii=False)
    if len(flat) + ind <= 116:
        return pad + flat
    if isinstance(o, dict):
        parts = []
        for k, v in o.items():
            parts.append(pad + "  " + json.dumps(k, ensure_ascii=False) + ": " + dump(v, ind + 2).lstrip())
        return pad + "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    if isinstance(o, list):
        if all(isinstance(v, (int, float)) for v in o):
            return pad + "[" + ", ".join(num(v) if isinstance(v, float) else str(v) for v in o) + "]"
        if o and all(isinstance(v, list) and all(isinstance(w, (int, float)) for w in v) for v in o):
            return pad + "[\n" + ",\n".join(dump(v, ind + 2) for v in o) + "\n" + pad + "]"
        if o and all(isinstance(v, list) for v in o):  # alpha-map rows: one row per line
            return pad + "[\n" + ",\n".join(pad + "  " + json.dumps(v, separators=(",", ":")) for v in o) + "\n" + pad + "]"
        return pad + "[\n" + ",\n".join(dump(v, ind + 2) for v in o) + "\n" + pad + "]"
    return pad + json.dumps(o, ensure_ascii=False)


def zone(name, x, z, children):
    return {"name": name, "components": [{"type": "TerrainCullingSystem", "fields": {"zone": [x, z], "zoneSize": 64}}],
            "children": children}


def main():
    zones = {
        "x0~7  z-8~-1": [zone("x1_z-1", 1, -1, [
            terrain_object("OpenWorld", [64, 0, -64], 129, [64, 12, 64], open_world_height, 7),
            {"name": "Props", "children": [
                lod_object("rock", [70, 0, -60]),
                lod_object("house", [90, 0, -55], scale=(6, 4, 6)),
                lod_object("ground_patch", [100, 0, -60], layer=8, scale=(8, 0.2, 8)),
            ]},
        ])],
        "x0~7  z0~7": [zone("x1_z0", 1, 0, [terrain_object("MeshTerrain", [64, 0, 0], 65, [64, 4, 64], mesh_height, 4)])],
        "x-8~-1  z-8~-1": [zone("x-2_z-1", -2, -1, [terrain_object("_sea", [-128, -1, -64], 17, [64, 2, 64],
                                                                   None, 1)])],
    }
    path = os.path.join(B, "mainscene", "sample_world.scene.json")
    scene = json.load(open(path, encoding="utf-8"))
    root = next(r for r in scene["roots"] if r["name"] == "Zones")
    for group_name, cells in zones.items():
        group = next((g for g in root["children"] if g["name"] == group_name), None)
        if group is None:
            group = {"name": group_name, "children": []}
            root["children"].append(group)
        for cell in cells:
            group["children"] = [c for c in group["children"] if c["name"] != cell["name"]] + [cell]
    open(path, "w", encoding="utf-8").write(dump(scene, 0) + "\n")

    # The nine-layer terrain is a template of its own: the routine refuses it
    # with an error line, which no map entry should log.
    os.makedirs(os.path.join(B, "mainscene", "templates"), exist_ok=True)
    highland = terrain_object("Highland", [-128, 0, 0], 17, [64, 4, 64], None, 9)
    open(os.path.join(B, "mainscene", "templates", "Highland.json"), "w", encoding="utf-8").write(dump(highland, 0) + "\n")

    for n in range(9):
        c = [(40 + 25 * n) % 256, (200 - 20 * n) % 256, (60 + 45 * n) % 256, 255]
        png(os.path.join(B, "mainscene", "terrain_layer_%d.png" % n), 4, 4, c)

    # The mesh file: 2 x 2 meshes over the mesh terrain, each 17 x 17 vertices
    # (2-unit cells), vertices relative to the mesh's offset from the terrain.
    out = bytearray(struct.pack("<i", 4))
    res, size, high = 65, 64.0, 4.0
    for cz in range(2):
        for cx in range(2):
            name = "MeshTerrain_%d_%d" % (cx, cz)
            enc = name.encode()
            out += bytes([len(enc)]) + enc
            ox, oz = cx * 32.0, cz * 32.0
            out += struct.pack("<fff", ox, 0, oz)
            n = 17
            verts, uvs = [], []
            for j in range(n):
                for i in range(n):
                    gx, gz = cx * 32 + i * 2, cz * 32 + j * 2
                    h = mesh_height(gx, gz, res) * high
                    verts.append((i * 2.0, h, j * 2.0))
                    uvs.append((gx / size, gz / size))
            idx = []
            for j in range(n - 1):
                for i in range(n - 1):
                    a = j * n + i
                    idx += [a, a + n, a + 1, a + 1, a + n, a + n + 1]
            out += struct.pack("<i", len(verts)) + b"".join(struct.pack("<fff", *v) for v in verts)
            out += struct.pack("<i", len(idx)) + b"".join(struct.pack("<i", k) for k in idx)
            out += struct.pack("<i", len(uvs)) + b"".join(struct.pack("<ff", *u) for u in uvs)
    mesh_dir = os.path.join(B, "map", "sample_world_mesh")
    os.makedirs(mesh_dir, exist_ok=True)
    open(os.path.join(mesh_dir, "MeshTerrain_mesh.bytes"), "wb").write(out)

    # Ready-made base map and control maps of the open world (its seven
    # layers take two control maps); MeshTerrain has none and gets them made.
    png(os.path.join(mesh_dir, "OpenWorld_basemap.png"), 8, 8, [110, 140, 90, 255])
    png(os.path.join(mesh_dir, "OpenWorld_control1.png"), 8, 8, [128, 64, 32, 32])
    png(os.path.join(mesh_dir, "OpenWorld_control2.png"), 8, 8, [0, 0, 0, 0])


if __name__ == "__main__":
    main()
