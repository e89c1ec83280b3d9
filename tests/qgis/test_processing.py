#!/usr/bin/python3
"""The QGIS Processing provider in the real QGIS, headless: the plugin loaded as QGIS loads it, each
algorithm run through processing on a generated city and its layers compared with the command
line's own tables, the default style checked, a picture rendered, and the errors.

Arguments: --analyse PROGRAM --make-city PROGRAM --package SCRIPT --artefacts FOLDER: the plugin is
packed by the script and installed from its zip, as a user installs it.
Exits 77 (skipped) when QGIS's Python modules cannot be imported."""

import argparse
import csv
import math
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

SKIPPED = 77

try:
    from qgis.core import (
        QgsApplication,
        QgsCoordinateReferenceSystem,
        QgsFeature,
        QgsGeometry,
        QgsMapRendererParallelJob,
        QgsMapSettings,
        QgsPointXY,
        QgsProcessingException,
        QgsProcessingFeedback,
        QgsProject,
        QgsVectorLayer,
    )
    from qgis.PyQt.QtCore import QSize
    from qgis.PyQt.QtGui import QColor
except ImportError as error:
    print(f"skipped: QGIS's Python modules cannot be imported ({error})")
    sys.exit(SKIPPED)

ARGS = None
CITY_LINES = 300

# The columns of the tables that a layer holds as its geometry.
GEOMETRY = {
    "x1": lambda g, v: v[0].x(),
    "y1": lambda g, v: v[0].y(),
    "x2": lambda g, v: v[-1].x(),
    "y2": lambda g, v: v[-1].y(),
    "length": lambda g, v: g.length(),
    "x": lambda g, v: v[0].x(),
    "y": lambda g, v: v[0].y(),
}


class RecordingFeedback(QgsProcessingFeedback):
    """Keeps what the algorithm reports: the progress values and texts."""

    def __init__(self):
        super().__init__()
        self.values = []
        self.texts = []
        self.progressChanged.connect(self.values.append)

    def setProgressText(self, text):  # noqa: N802 (QGIS's name)
        self.texts.append(text)
        super().setProgressText(text)


def read_csv(path):
    with open(path, newline="") as file:
        return list(csv.DictReader(file))


def city_layer(csv_path):
    """The generated city as a memory layer in national-grid metres, its lines in file order."""
    layer = QgsVectorLayer("LineString?crs=EPSG:27700&field=id:integer", "city", "memory")
    features = []
    for row in read_csv(csv_path):
        feature = QgsFeature(layer.fields())
        points = [QgsPointXY(float(row["x1"]), float(row["y1"])), QgsPointXY(float(row["x2"]), float(row["y2"]))]
        feature.setGeometry(QgsGeometry.fromPolylineXY(points))
        feature.setAttributes([int(row["id"])])
        features.append(feature)
    layer.dataProvider().addFeatures(features)
    return layer


def write_osm(path, blocks=10, block=90.0):
    """A street grid as OpenStreetMap ways near London: a residential way along each row and column
    of nodes (sharing the nodes where they cross), slightly bent, with a footway and a building that
    the walking network keeps and leaves out."""
    def lon_lat(x, y):
        return -0.12 + x / (111320.0 * math.cos(math.radians(51.5))), 51.5 + y / 110540.0

    nodes, ways = [], []
    node = {}
    for i in range(blocks + 1):
        for j in range(blocks + 1):
            node[i, j] = len(nodes) + 1
            nodes.append(lon_lat(i * block + 7.0 * math.sin(j), j * block + 5.0 * math.cos(i)))
    for i in range(blocks + 1):
        ways.append(([node[i, j] for j in range(blocks + 1)], {"highway": "residential", "name": f"Column {i}"}))
        ways.append(([node[j, i] for j in range(blocks + 1)], {"highway": "residential", "name": f"Row {i}"}))
    ways.append(([node[0, 0], node[1, 1], node[2, 2]], {"highway": "footway"}))
    ways.append(([node[3, 3], node[4, 3], node[4, 4], node[3, 4], node[3, 3]], {"building": "yes"}))
    with open(path, "w") as file:
        file.write('<?xml version="1.0" encoding="UTF-8"?>\n<osm version="0.6" generator="test">\n')
        for k, (lon, lat) in enumerate(nodes, start=1):
            file.write(f' <node id="{k}" version="1" lat="{lat:.8f}" lon="{lon:.8f}"/>\n')
        for k, (refs, tags) in enumerate(ways, start=1):
            file.write(f' <way id="{k}" version="1">\n')
            file.writelines(f'  <nd ref="{ref}"/>\n' for ref in refs)
            file.writelines(f'  <tag k="{key}" v="{value}"/>\n' for key, value in tags.items())
            file.write(" </way>\n")
        file.write("</osm>\n")


def render(layer, path):
    """The layer drawn with its own renderer to a PNG; returns the picture."""
    settings = QgsMapSettings()
    settings.setLayers([layer])
    settings.setDestinationCrs(layer.crs())
    settings.setExtent(layer.extent().buffered(layer.extent().width() * 0.02))
    settings.setOutputSize(QSize(1000, 1000))
    settings.setBackgroundColor(QColor(255, 255, 255))
    job = QgsMapRendererParallelJob(settings)
    job.start()
    job.waitForFinished()
    image = job.renderedImage()
    image.save(path, "PNG")
    return image


class ProcessingProvider(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="vendral-qgis-")
        cls.work = cls.folder.name
        cls.city = os.path.join(cls.work, "city.csv")
        subprocess.run([ARGS.make_city, str(CITY_LINES), cls.city], check=True, capture_output=True)
        cls.layer = city_layer(cls.city)
        assert cls.layer.featureCount() == CITY_LINES

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def setUp(self):
        ProcessingConfig.setSettingValue(PROGRAM_SETTING, ARGS.analyse)
        QgsProject.instance().removeAllMapLayers()

    def command_line(self, name, *options, input=None):
        """The command line's own tables for the same city (or input)."""
        folder = os.path.join(self.work, name)
        subprocess.run(
            [ARGS.analyse, input or self.city, "-o", folder, "--quiet", *options], check=True, capture_output=True
        )
        return folder

    def assert_layer_matches(self, uri, table):
        """Every column of the command line's table, row by row, in the layer's field of that name;
        the end points and lengths in its geometry."""
        layer = QgsVectorLayer(uri, "result", "ogr")
        self.assertTrue(layer.isValid(), uri)
        rows = read_csv(table)
        key = next(iter(rows[0]))  # the numbering column: line, junction or segment
        self.assertEqual(layer.featureCount(), len(rows))
        names = layer.fields().names()
        for column in rows[0]:
            # The input's ids arrive as the features' own attributes, the points as the geometry.
            if column not in ("id", "first_id", "second_id", *GEOMETRY):
                self.assertIn(column, names)
        features = {feature[key]: feature for feature in layer.getFeatures()}
        compared = 0
        for row in rows:
            feature = features[int(row[key])]
            geometry = feature.geometry()
            vertices = list(geometry.vertices())
            for column, text in row.items():
                if column in ("first_id", "second_id") and column not in names:
                    continue
                if column in GEOMETRY:
                    value = GEOMETRY[column](geometry, vertices)
                elif column == "id" and column not in names:
                    value = feature["source_id"]  # a GIS input's id is its feature's
                else:
                    value = feature[column]
                if text == "":
                    self.assertTrue(value is None or str(value) == "NULL", (column, row[key], value))
                    continue
                self.assertTrue(
                    math.isclose(float(value), float(text), rel_tol=1e-12, abs_tol=1e-9),
                    f"{column} of {key} {row[key]}: {value} in the layer, {text} in {table}",
                )
                compared += 1
        return layer, compared

    def test_axial_analysis_gives_the_command_lines_values(self):
        output = os.path.join(self.work, "axial.gpkg")
        feedback = RecordingFeedback()
        results = processing.run(
            "vendral:axialanalysis",
            {"INPUT": self.layer, "RADII": "3, 5", "CHOICE": True, "OUTPUT": output},
            feedback=feedback,
        )
        self.assertEqual(results["OUTPUT"], output)
        expected = self.command_line("axial", "--radius", "3,5", "--choice")
        _, compared = self.assert_layer_matches(results["LINES"], os.path.join(expected, "line-measures.csv"))
        self.assertGreater(compared, CITY_LINES * 20)
        lines = QgsVectorLayer(results["LINES"], "lines", "ogr")
        self.assertEqual([f["id"] for f in lines.getFeatures()], [int(r["id"]) for r in read_csv(self.city)])
        self.assertIn("integration_hh_r5", lines.fields().names())
        self.assert_layer_matches(results["JUNCTIONS"], os.path.join(expected, "junction-measures.csv"))
        # The progress of every stage reached the feedback, named.
        for text in ("Reading the lines", "Depths between the lines", "Choice of the lines",
                     "Depths between the junctions", "Writing the results"):
            self.assertIn(text, feedback.texts)
        self.assertEqual(feedback.values[-1], 100)
        self.assertTrue(any(0 < value < 100 for value in feedback.values), feedback.values)

    def test_openstreetmap_analysis_gives_the_command_lines_values(self):
        osm = os.path.join(self.work, "grid.osm")
        write_osm(osm)
        cases = [
            ({}, [], "EPSG:32630"),  # the UTM zone of London
            ({"NETWORK": 3, "CRS": "EPSG:27700", "WHERE": "highway <> 'footway'"},
             ["--network", "all", "--crs", "EPSG:27700", "--where", "highway <> 'footway'"], "EPSG:27700"),
        ]
        for parameters, options, crs in cases:
            with self.subTest(crs=crs):
                output = os.path.join(self.work, f"osm-{crs[5:]}.gpkg")
                results = processing.run(
                    "vendral:openstreetmapanalysis",
                    {"FILE": osm, "RADII": "n,300", "OUTPUT": output, **parameters},
                )
                expected = self.command_line(f"osm-{crs[5:]}", "--segment", "--radius", "n,300", *options, input=osm)
                layer, compared = self.assert_layer_matches(
                    results["SEGMENTS"], os.path.join(expected, "segment-measures.csv")
                )
                self.assertEqual(layer.crs().authid(), crs)
                self.assertGreater(compared, 0)

    def test_results_name_the_input_features_by_their_ids(self):
        # A layer whose feature ids have gaps: every other line of the city.
        layer = city_layer(self.city)
        layer.dataProvider().deleteFeatures([fid for fid in range(1, CITY_LINES + 1) if fid % 2 == 0])
        kept = {feature.id(): feature["id"] for feature in layer.getFeatures()}
        results = processing.run(
            "vendral:axialanalysis",
            {"INPUT": layer, "JUNCTIONS": False, "OUTPUT": os.path.join(self.work, "half.gpkg")},
        )
        lines = QgsVectorLayer(results["LINES"], "lines", "ogr")
        self.assertEqual({f["source_id"]: f["id"] for f in lines.getFeatures()}, kept)
        self.assertNotIn("JUNCTIONS", results)

    def test_segment_analysis_gives_the_command_lines_values(self):
        output = os.path.join(self.work, "segments.gpkg")
        results = processing.run(
            "vendral:segmentanalysis",
            {"INPUT": self.layer, "RADII": "n,400", "STUBS": 25, "OUTPUT": output},
        )
        expected = self.command_line("segments", "--segment", "--radius", "n,400", "--stubs", "25")
        layer, _ = self.assert_layer_matches(results["SEGMENTS"], os.path.join(expected, "segment-measures.csv"))
        self.assertIn("nach_r400", layer.fields().names())
        self.assertNotIn("JUNCTIONS", results)

    def test_results_are_added_to_the_project_in_their_own_style(self):
        cases = [
            ("vendral:axialanalysis", {"RADII": "3", "COLOUR_BY": "integration_hh_r3"}, "Axial lines",
             "integration_hh_r3", "axial"),
            ("vendral:axialanalysis", {"RADII": "3", "JUNCTIONS": True}, "Junctions", "integration_hh", None),
            ("vendral:segmentanalysis", {"RADII": "n,400,800", "CLASSES": 2}, "Segments", "nach_r800", "segments"),
        ]
        for algorithm, parameters, title, column, picture in cases:
            with self.subTest(title=title, column=column):
                QgsProject.instance().removeAllMapLayers()
                output = os.path.join(self.work, f"loaded-{column}.gpkg")
                processing.runAndLoadResults(algorithm, {"INPUT": self.layer, "OUTPUT": output, **parameters})
                loaded = {layer.name(): layer for layer in QgsProject.instance().mapLayers().values()}
                expected_names = {"Axial lines", "Junctions"} if "axial" in algorithm else {"Segments"}
                self.assertEqual(set(loaded), expected_names)
                layer = loaded[title]
                self.assertEqual(layer.renderer().type(), "graduatedSymbol")
                self.assertEqual(layer.renderer().classAttribute(), column)
                self.assertEqual(len(layer.renderer().ranges()), 13)
                if picture:
                    path = os.path.join(ARGS.artefacts, f"qgis-{picture}.png")
                    image = render(layer, path)
                    colours = {image.pixel(x, y) for x in range(0, image.width(), 4) for y in range(0, image.height(), 4)}
                    # White paper and most of the ramp's thirteen colours.
                    self.assertGreater(len(colours), 10, path)

    def test_cancel_stops_the_program_and_writes_nothing(self):
        class CancelWhenSearching(RecordingFeedback):
            def setProgressText(self, text):  # noqa: N802 (QGIS's name)
                super().setProgressText(text)
                if text == "Angular search from every segment":
                    self.cancel()

        feedback = CancelWhenSearching()
        output = os.path.join(self.work, "cancelled.gpkg")
        try:
            processing.run(
                "vendral:segmentanalysis",
                {"INPUT": self.layer, "RADII": "n", "OUTPUT": output},
                feedback=feedback,
            )
        except QgsProcessingException:
            pass
        self.assertIn("Angular search from every segment", feedback.texts)
        self.assertNotIn("Writing the results", feedback.texts)
        self.assertFalse(os.path.exists(output))

    def test_without_a_setting_the_program_on_the_path_runs(self):
        ProcessingConfig.setSettingValue(PROGRAM_SETTING, "")
        path = os.environ["PATH"]
        parameters = {"INPUT": self.layer, "JUNCTIONS": False, "OUTPUT": os.path.join(self.work, "on-path.gpkg")}
        try:
            os.environ["PATH"] = os.path.dirname(os.path.abspath(ARGS.analyse))
            results = processing.run("vendral:axialanalysis", parameters)
            self.assertEqual(QgsVectorLayer(results["LINES"], "lines", "ogr").featureCount(), CITY_LINES)
            os.environ["PATH"] = self.work  # no vendral-analyse there
            with self.assertRaises(QgsProcessingException) as raised:
                processing.run("vendral:axialanalysis", parameters)
            self.assertIn("vendral-analyse was not found on the PATH", str(raised.exception))
        finally:
            os.environ["PATH"] = path

    def test_errors_become_processing_errors_with_the_command_lines_message(self):
        cases = [
            ({"RADII": "3,x"}, ARGS.analyse, "--radius: 'x' is not a radius"),
            ({"COLOUR_BY": "no_such_column"}, ARGS.analyse, "no_such_column"),
            # A file that is there but is no program (a missing one the settings refuse themselves).
            ({}, self.city, "city.csv: not a program that can be run"),
        ]
        for parameters, program, message in cases:
            with self.subTest(message=message):
                ProcessingConfig.setSettingValue(PROGRAM_SETTING, program)
                output = os.path.join(self.work, "failed.gpkg")
                with self.assertRaises(QgsProcessingException) as raised:
                    processing.run("vendral:axialanalysis", {"INPUT": self.layer, "OUTPUT": output, **parameters})
                self.assertIn(message, str(raised.exception))
                self.assertNotIn("Usage:", str(raised.exception))
                self.assertFalse(os.path.exists(output))


def main():
    global ARGS, processing, ProcessingConfig, PROGRAM_SETTING
    parser = argparse.ArgumentParser()
    parser.add_argument("--analyse", required=True)
    parser.add_argument("--make-city", required=True)
    parser.add_argument("--package", required=True, help="the script that packs the plugin into a zip")
    parser.add_argument("--artefacts", required=True)
    ARGS, rest = parser.parse_known_args()
    os.makedirs(ARGS.artefacts, exist_ok=True)

    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    profile = tempfile.TemporaryDirectory(prefix="vendral-qgis-profile-")
    application = QgsApplication([], False, profile.name)
    application.initQgis()
    sys.path.append(os.path.join(QgsApplication.pkgDataPath(), "python", "plugins"))
    import processing as processing_module
    from processing.core.Processing import Processing
    from processing.core.ProcessingConfig import ProcessingConfig as config

    Processing.initialize()
    # The plugin packed, unpacked into the profile's plugin folder, and started as QGIS starts a
    # Processing plugin: imported from there, then initProcessing.
    plugins = os.path.join(profile.name, "python", "plugins")
    archive = os.path.join(profile.name, "vendral_processing.zip")
    subprocess.run(["bash", ARGS.package, archive], check=True, capture_output=True)
    with zipfile.ZipFile(archive) as packed:
        packed.extractall(plugins)
    sys.path.insert(0, plugins)
    import qgis.utils

    if not qgis.utils.loadPlugin("vendral_processing") or not qgis.utils.startProcessingPlugin("vendral_processing"):
        print("the plugin could not be started")
        return 1
    from vendral_processing.runner import PROGRAM_SETTING as setting

    processing, ProcessingConfig, PROGRAM_SETTING = processing_module, config, setting
    names = sorted(a.id() for a in QgsApplication.processingRegistry().providerById("vendral").algorithms())
    print("algorithms:", ", ".join(names))

    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    QgsProject.instance().removeAllMapLayers()
    application.exitQgis()
    profile.cleanup()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
