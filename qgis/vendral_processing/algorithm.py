"""What every Vendral algorithm does: the input layer written to a temporary GeoPackage,
vendral-analyse run on it, and its GeoPackage of results added to the project with its own style."""

import os
import shlex
import shutil
import tempfile

from qgis.core import (
    QgsFeature,
    QgsFeatureSink,
    QgsField,
    QgsFields,
    QgsProcessing,
    QgsProcessingAlgorithm,
    QgsProcessingContext,
    QgsProcessingException,
    QgsProcessingLayerPostProcessorInterface,
    QgsProcessingOutputVectorLayer,
    QgsProcessingParameterEnum,
    QgsProcessingParameterFeatureSource,
    QgsProcessingParameterFileDestination,
    QgsProcessingParameterNumber,
    QgsProcessingParameterString,
    QgsProcessingUtils,
    QgsVectorFileWriter,
)
from qgis.PyQt.QtCore import QVariant
from processing.core.ProcessingConfig import ProcessingConfig

from .runner import PROGRAM_SETTING, RunCancelled, RunFailed, find_program, run

INPUT_LAYER = "streets"


class DefaultStyle(QgsProcessingLayerPostProcessorInterface):
    """Gives a result layer the style its GeoPackage holds: Processing loads layers without their
    default style."""

    def postProcessLayer(self, layer, context, feedback):  # noqa: N802 (QGIS's name)
        message, loaded = layer.loadDefaultStyle()
        if loaded:
            layer.triggerRepaint()
        elif feedback is not None:
            feedback.pushInfo(f"{layer.name()}: no style of its own ({message})")

    # QGIS takes each post-processor over and deletes it with its layer's details; the Python side
    # of each is kept here, or it could be collected while QGIS still calls it.
    _kept = []

    @classmethod
    def create(cls):
        processor = cls()
        cls._kept.append(processor)
        return processor


class VendralAlgorithm(QgsProcessingAlgorithm):
    """The shared part. A subclass gives its name, its own parameters, their command-line
    arguments and the layers of its results."""

    INPUT = "INPUT"
    RADII = "RADII"
    TOLERANCE = "TOLERANCE"
    THREADS = "THREADS"
    COLOUR_BY = "COLOUR_BY"
    CLASSES = "CLASSES"
    OUTPUT = "OUTPUT"

    CLASS_METHODS = ["quantile", "equal", "jenks"]

    default_radii = "n"
    radii_help = ""
    default_colour = ""

    def createInstance(self):  # noqa: N802 (QGIS's name)
        return type(self)()

    def initAlgorithm(self, config=None):  # noqa: N802 (QGIS's name)
        self.add_input_parameters()
        self.addParameter(QgsProcessingParameterString(self.RADII, self.radii_help, self.default_radii))
        self.add_analysis_parameters()
        self.addParameter(
            QgsProcessingParameterNumber(
                self.TOLERANCE,
                "Tolerance: join ends this close to another line (map units)",
                QgsProcessingParameterNumber.Double,
                0.0,
                minValue=0.0,
            )
        )
        self.addParameter(
            QgsProcessingParameterString(
                self.COLOUR_BY,
                f"Colour by the column (empty: {self.default_colour})",
                "",
                optional=True,
            )
        )
        self.addParameter(
            QgsProcessingParameterEnum(
                self.CLASSES,
                "Colour classes",
                ["equal counts (quantile)", "equal widths", "natural breaks (Jenks)"],
                defaultValue=0,
            )
        )
        threads = QgsProcessingParameterNumber(
            self.THREADS, "Threads (0: every core)", QgsProcessingParameterNumber.Integer, 0, minValue=0
        )
        threads.setFlags(threads.flags() | threads.FlagAdvanced)
        self.addParameter(threads)
        self.addParameter(
            QgsProcessingParameterFileDestination(self.OUTPUT, "Results", "GeoPackage (*.gpkg)")
        )
        for key, _, title in self.result_layers():
            self.addOutput(QgsProcessingOutputVectorLayer(key, title))

    def add_input_parameters(self):
        self.addParameter(
            QgsProcessingParameterFeatureSource(self.INPUT, "Street lines", [QgsProcessing.TypeVectorLine])
        )

    def input_arguments(self, parameters, context, folder, feedback):
        """The command line's input arguments, and the input's path and name (for its messages):
        the input layer copied into a GeoPackage in the folder. None when cancelled."""
        source = self.parameterAsSource(parameters, self.INPUT, context)
        if source is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, self.INPUT))
        path = os.path.join(folder, "input.gpkg")
        if not self._write_input(source, path, context, feedback):
            return None
        return [path, "--layer", INPUT_LAYER], path, source.sourceName()

    def add_analysis_parameters(self):
        raise NotImplementedError

    def analysis_arguments(self, parameters, context):
        raise NotImplementedError

    def result_layers(self, parameters=None, context=None):
        """(output key, layer of the GeoPackage, title) of each result layer."""
        raise NotImplementedError

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802 (QGIS's name)
        output = self.parameterAsFileOutput(parameters, self.OUTPUT, context)
        try:
            program = find_program(ProcessingConfig.getSetting(PROGRAM_SETTING))
        except RunFailed as error:
            raise QgsProcessingException(str(error)) from error

        folder = tempfile.mkdtemp(prefix="vendral-", dir=QgsProcessingUtils.tempFolder())
        try:
            prepared = self.input_arguments(parameters, context, folder, feedback)
            if prepared is None:
                return {}
            input_arguments, input_path, input_name = prepared
            arguments = [program, *input_arguments, "-o", output, "--progress-lines"]
            arguments += ["--radius", self.parameterAsString(parameters, self.RADII, context).replace(" ", "")]
            tolerance = self.parameterAsDouble(parameters, self.TOLERANCE, context)
            if tolerance > 0:
                arguments += ["--tolerance", repr(tolerance)]
            colour = self.parameterAsString(parameters, self.COLOUR_BY, context).strip()
            if colour:
                arguments += ["--colour-by", colour]
            arguments += ["--classes", self.CLASS_METHODS[self.parameterAsEnum(parameters, self.CLASSES, context)]]
            threads = self.parameterAsInt(parameters, self.THREADS, context)
            if threads > 0:
                arguments += ["--threads", str(threads)]
            arguments += self.analysis_arguments(parameters, context)
            feedback.pushCommandInfo(" ".join(shlex.quote(a) for a in arguments))
            try:
                summary = run(arguments, feedback)
            except RunCancelled:
                return {}
            except RunFailed as error:
                # A temporary copy means nothing to the user: name the layer instead.
                raise QgsProcessingException(str(error).replace(input_path, input_name)) from error
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        # The summary in the log's fixed-width font, where its columns stay in line.
        feedback.pushConsoleInfo(summary.replace(input_path, input_name).rstrip())
        return self._results(parameters, context, output)

    def _write_input(self, source, path, context, feedback):
        """The features of the source (its selection, when only that is asked for) in a GeoPackage,
        each under its own feature id, so that the results' source_id names the user's features."""
        # A field named fid becomes the GeoPackage's feature id; a GeoPackage source has one already.
        own_fid = source.fields().lookupField("fid") < 0
        fields = QgsFields()
        if own_fid:
            fields.append(QgsField("fid", QVariant.LongLong))
        for field in source.fields():
            fields.append(field)
        options = QgsVectorFileWriter.SaveVectorOptions()
        options.driverName = "GPKG"
        options.layerName = INPUT_LAYER
        options.fileEncoding = "UTF-8"
        writer = QgsVectorFileWriter.create(
            path, fields, source.wkbType(), source.sourceCrs(), context.transformContext(), options
        )
        if writer.hasError() != QgsVectorFileWriter.NoError:
            raise QgsProcessingException(f"{path}: {writer.errorMessage()}")
        total = max(source.featureCount(), 1)
        feedback.setProgressText("Copying the lines for vendral-analyse")
        for count, feature in enumerate(source.getFeatures()):
            if feedback.isCanceled():
                return False
            if own_fid:
                copy = QgsFeature(fields, feature.id())
                copy.setGeometry(feature.geometry())
                copy.setAttributes([feature.id(), *feature.attributes()])
                feature = copy
            if not writer.addFeature(feature, QgsFeatureSink.FastInsert):
                raise QgsProcessingException(f"{path}: {writer.errorMessage()}")
            feedback.setProgress(100 * count / total)
        del writer
        return True

    def _results(self, parameters, context, output):
        results = {self.OUTPUT: output}
        # The result layers go into the project each by its own name and style (when run from the
        # dialog or runAndLoadResults; processing.run only returns them), not the GeoPackage as one.
        layers = context.layersToLoadOnCompletion()
        layers.pop(output, None)
        context.setLayersToLoadOnCompletion(layers)
        project = context.project()
        for key, layer, title in self.result_layers(parameters, context):
            uri = f"{output}|layername={layer}"
            results[key] = uri
            if project is not None:
                details = QgsProcessingContext.LayerDetails(title, project, key)
                details.setPostProcessor(DefaultStyle.create())
                context.addLayerToLoadOnCompletion(uri, details)
        return results
