"""The Processing provider: its algorithms and the one setting, where vendral-analyse is."""

from qgis.core import QgsProcessingProvider
from processing.core.ProcessingConfig import ProcessingConfig, Setting

from .algorithms import AxialAnalysis, OpenStreetMapAnalysis, SegmentAnalysis
from .runner import PROGRAM_SETTING


class VendralProvider(QgsProcessingProvider):
    def load(self):
        ProcessingConfig.settingIcons[self.name()] = self.icon()
        ProcessingConfig.addSetting(
            Setting(
                self.name(),
                PROGRAM_SETTING,
                self.tr("vendral-analyse program (empty: the one on the PATH)"),
                "",
                valuetype=Setting.FILE,
            )
        )
        ProcessingConfig.readSettings()
        self.refreshAlgorithms()
        return True

    def unload(self):
        ProcessingConfig.removeSetting(PROGRAM_SETTING)

    def loadAlgorithms(self):  # noqa: N802 (QGIS's name)
        for algorithm in (AxialAnalysis(), SegmentAnalysis(), OpenStreetMapAnalysis()):
            self.addAlgorithm(algorithm)

    def id(self):
        return "vendral"

    def name(self):
        return "Vendral"

    def longName(self):  # noqa: N802 (QGIS's name)
        return "Vendral space-syntax analysis"
