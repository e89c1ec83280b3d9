#!/usr/bin/env python3
"""Writes a generated town as OpenStreetMap XML, to try vendral-analyse on an .osm (or, converted by
osmium, .osm.pbf) file where no real extract is at hand.

The town is a grid of streets 100 m apart around a point in longitude and latitude, its corners moved
by a few metres so that turns are not all right angles. Every tenth street is primary, every fifth
tertiary, the rest residential, each drawn as ways of five blocks; every seventh north-south street is a
footway. Primary streets have sidewalks drawn beside them as ways of their own (footway=sidewalk);
every third block has a service road into it (a car park's aisle every other time, private every
thirteenth); a bypass bridges the town from south to north without meeting its streets.

    make_osm_town.py COLUMNS ROWS FILE.osm [--lon 3.0] [--lat 50.0] [--seed 1]
"""

import argparse
import math
import random


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("columns", type=int)
    parser.add_argument("rows", type=int)
    parser.add_argument("file")
    parser.add_argument("--lon", type=float, default=3.0)
    parser.add_argument("--lat", type=float, default=50.0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.columns < 2 or args.rows < 2:
        parser.error("the town needs at least 2 columns and 2 rows of crossings")
    rng = random.Random(args.seed)
    metre_lat = 1 / 111320.0
    metre_lon = 1 / (111320.0 * math.cos(math.radians(args.lat)))

    nodes, ways = [], []

    def node(x, y):
        nodes.append((args.lat + y * metre_lat, args.lon + x * metre_lon))
        return len(nodes)

    def way(refs, tags):
        ways.append((refs, tags))

    def street_class(k):
        return "primary" if k % 10 == 0 else "tertiary" if k % 5 == 0 else "residential"

    width, height = (args.columns - 1) * 100.0, (args.rows - 1) * 100.0
    crossing = [[node(i * 100 + rng.uniform(-4, 4), j * 100 + rng.uniform(-4, 4)) for i in range(args.columns)]
                for j in range(args.rows)]

    for j in range(args.rows):
        for start in range(0, args.columns - 1, 5):
            refs = [crossing[j][i] for i in range(start, min(start + 5, args.columns - 1) + 1)]
            way(refs, {"highway": street_class(j), "name": f"Street {j + 1}"})
        if street_class(j) == "primary":
            way([node(0, j * 100 + 8), node(width, j * 100 + 8)], {"highway": "footway", "footway": "sidewalk"})
    for i in range(args.columns):
        kind = "footway" if i % 7 == 3 else street_class(i)
        for start in range(0, args.rows - 1, 5):
            refs = [crossing[j][i] for j in range(start, min(start + 5, args.rows - 1) + 1)]
            way(refs, {"highway": kind, "name": f"Avenue {i + 1}"})

    for j in range(args.rows - 1):
        for i in range(0, args.columns - 1, 3):
            tags = {"highway": "service"}
            if (i + j) % 2 == 0:
                tags["service"] = "parking_aisle"
            if (i + j) % 13 == 0:
                tags["access"] = "private"
            # From a crossing into the block north-east of it.
            way([crossing[j][i], node(i * 100 + 50, j * 100 + 40)], tags)

    way([node(width / 2 + 50, -50), node(width / 2 + 50, height + 50)],
        {"highway": "primary", "bridge": "yes", "layer": "1", "name": "Bypass"})

    # Node ids as scattered as a real town's, which was mapped over years: ids in street order would make
    # blocks of the PBF file so regular that GDAL takes them for a decompression bomb.
    ids = rng.sample(range(1, 4 * len(nodes) + 1), len(nodes))
    with open(args.file, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<osm version="0.6" generator="make_osm_town">\n')
        for number, (lat, lon) in sorted(zip(ids, nodes)):
            out.write(f' <node id="{number}" version="1" lat="{lat:.7f}" lon="{lon:.7f}"/>\n')
        for number, (refs, tags) in enumerate(ways, start=1):
            out.write(f' <way id="{number}" version="1">\n')
            out.writelines(f'  <nd ref="{ids[ref - 1]}"/>\n' for ref in refs)
            out.writelines(f'  <tag k="{k}" v="{v}"/>\n' for k, v in tags.items())
            out.write(" </way>\n")
        out.write("</osm>\n")
    print(f"{args.file}: {len(nodes)} nodes, {len(ways)} ways")


if __name__ == "__main__":
    main()
