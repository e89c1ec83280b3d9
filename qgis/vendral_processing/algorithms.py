"""The analyses: each maps its parameters to the options of vendral-analyse."""

from qgis.core import (
    QgsProcessingException,
    QgsProcessingParameterBoolean,
    QgsProcessingParameterCrs,
    QgsProcessingParameterEnum,
    QgsProcessingParameterFile,
    QgsProcessingParameterNumber,
    QgsProcessingParameterString,
)

from .algorithm import VendralAlgorithm

COLOUR_HELP = (
    "Colour by: any numeric column of the results (e.g. nach_r800, choice_rn, integration_hh_r3), "
    "in 13 classes from blue to red."
)


class AxialAnalysis(VendralAlgorithm):
    CHOICE = "CHOICE"
    JUNCTIONS = "JUNCTIONS"

    default_radii = "3"
    default_colour = "integration_hh"
    radii_help = "Radii in steps (radius n is always computed)"

    def name(self):
        return "axialanalysis"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "Axial analysis"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return (
            "Integration, depths, control and (optionally) choice of every axial line, and of every "
            "junction, by vendral-analyse. Each straight piece of a line feature is one axial line; "
            "lines join where they cross or touch. The results are a GeoPackage of the layers "
            "'lines' and 'junctions', coloured by the style they carry.\n\n"
            "Radii: comma-separated steps, e.g. 3,5 (the columns integration_hh_r3 and so on).\n"
            + COLOUR_HELP
        )

    def add_analysis_parameters(self):
        self.addParameter(QgsProcessingParameterBoolean(self.CHOICE, "Choice of the lines (slower)", False))
        self.addParameter(QgsProcessingParameterBoolean(self.JUNCTIONS, "Junctions (the dual) too", True))

    def analysis_arguments(self, parameters, context):
        arguments = []
        if self.parameterAsBoolean(parameters, self.CHOICE, context):
            arguments.append("--choice")
        if not self.parameterAsBoolean(parameters, self.JUNCTIONS, context):
            arguments.append("--no-dual")
        return arguments

    def result_layers(self, parameters=None, context=None):
        layers = [("LINES", "lines", "Axial lines")]
        if parameters is None or self.parameterAsBoolean(parameters, self.JUNCTIONS, context):
            layers.append(("JUNCTIONS", "junctions", "Junctions"))
        return layers


class SegmentAnalysis(VendralAlgorithm):
    JOIN = "JOIN"
    STUBS = "STUBS"
    RADIUS_TYPE = "RADIUS_TYPE"

    JOINS = ["crossings", "ends"]
    RADIUS_TYPES = ["metric", "angular", "steps"]

    default_radii = "n,400,800,1200,2000"
    default_colour = "NACH at the largest radius"
    radii_help = "Radii: n (no limit), and lengths, turns or steps by the radius type"

    def name(self):
        return "segmentanalysis"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "Segment analysis"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return (
            "Angular integration and choice of every segment, by vendral-analyse: the lines cut into "
            "segments, each route costing its turns. Axial lines are cut at their crossings; "
            "road-centre lines (national road data, OpenStreetMap) join only where their ends meet. "
            "The result is a GeoPackage with the layer 'segments', coloured by the style it carries.\n\n"
            "Radii: comma-separated, e.g. n,400,800: n (no limit) and route lengths in map units, or "
            "total turns in right angles, or steps, as the radius type says.\n" + COLOUR_HELP
        )

    def add_analysis_parameters(self):
        self.addParameter(
            QgsProcessingParameterEnum(
                self.RADIUS_TYPE,
                "Radius type",
                ["metric (route length in map units)", "angular (total turn in right angles)", "steps (segments)"],
                defaultValue=0,
            )
        )
        self.addParameter(
            QgsProcessingParameterEnum(
                self.JOIN,
                "The lines are",
                ["axial lines: cut at their crossings", "road-centre lines: joined where their ends meet"],
                defaultValue=0,
            )
        )
        self.addParameter(
            QgsProcessingParameterNumber(
                self.STUBS,
                "Axial lines: drop end stubs shorter than this share of their line (%)",
                QgsProcessingParameterNumber.Double,
                40.0,
                minValue=0.0,
                maxValue=100.0,
            )
        )

    def analysis_arguments(self, parameters, context):
        return [
            "--segment",
            "--radius-type",
            self.RADIUS_TYPES[self.parameterAsEnum(parameters, self.RADIUS_TYPE, context)],
            "--join",
            self.JOINS[self.parameterAsEnum(parameters, self.JOIN, context)],
            "--stubs",
            repr(self.parameterAsDouble(parameters, self.STUBS, context)),
        ]

    def result_layers(self, parameters=None, context=None):
        return [("SEGMENTS", "segments", "Segments")]


class OpenStreetMapAnalysis(SegmentAnalysis):
    """Segment analysis of the ways of an OpenStreetMap file, read by vendral-analyse itself: the
    network chosen by the ways' tags, the ways joined where they share a node."""

    FILE = "FILE"
    NETWORK = "NETWORK"
    WHERE = "WHERE"
    CRS = "CRS"

    NETWORKS = ["walk", "drive", "cycle", "all"]

    def name(self):
        return "openstreetmapanalysis"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "OpenStreetMap analysis"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return (
            "Angular segment analysis of the streets of an OpenStreetMap file (.osm or .pbf), by "
            "vendral-analyse: the ways of the chosen network, joined where they share a node, in "
            "longitude and latitude projected to the UTM zone of the data's centre (or the chosen "
            "system). The result is a GeoPackage with the layer 'segments', coloured by the style "
            "it carries.\n\n"
            "Radii: comma-separated, e.g. n,400,800: n (no limit) and route lengths in metres, or "
            "total turns in right angles, or steps, as the radius type says.\n" + COLOUR_HELP
        )

    def add_input_parameters(self):
        self.addParameter(
            QgsProcessingParameterFile(
                self.FILE, "OpenStreetMap file", fileFilter="OpenStreetMap (*.osm *.pbf *.OSM *.PBF)"
            )
        )
        self.addParameter(
            QgsProcessingParameterEnum(
                self.NETWORK,
                "Network",
                [
                    "walk (without sidewalks drawn beside a street)",
                    "drive",
                    "cycle",
                    "all the ways with a highway tag",
                ],
                defaultValue=0,
            )
        )
        self.addParameter(
            QgsProcessingParameterString(
                self.WHERE,
                "Only the ways where (an OGR SQL condition, e.g. highway <> 'service')",
                "",
                optional=True,
            )
        )
        self.addParameter(
            QgsProcessingParameterCrs(
                self.CRS, "Coordinate system of the analysis (empty: the UTM zone of the data)", optional=True
            )
        )

    def input_arguments(self, parameters, context, folder, feedback):
        path = self.parameterAsFile(parameters, self.FILE, context)
        arguments = [path, "--network", self.NETWORKS[self.parameterAsEnum(parameters, self.NETWORK, context)]]
        where = self.parameterAsString(parameters, self.WHERE, context).strip()
        if where:
            arguments += ["--where", where]
        crs = self.parameterAsCrs(parameters, self.CRS, context)
        if crs.isValid():
            if not crs.authid().upper().startswith("EPSG:") or crs.isGeographic():
                raise QgsProcessingException(
                    f"{crs.userFriendlyIdentifier()}: choose a projected system with an EPSG code, "
                    "or none for the UTM zone of the data"
                )
            arguments += ["--crs", crs.authid()]
        return arguments, path, path

    def add_analysis_parameters(self):
        self.addParameter(
            QgsProcessingParameterEnum(
                self.RADIUS_TYPE,
                "Radius type",
                ["metric (route length in metres)", "angular (total turn in right angles)", "steps (segments)"],
                defaultValue=0,
            )
        )

    def analysis_arguments(self, parameters, context):
        return [
            "--segment",
            "--radius-type",
            self.RADIUS_TYPES[self.parameterAsEnum(parameters, self.RADIUS_TYPE, context)],
        ]
