"""The Vendral Processing provider: space-syntax analysis of street networks by vendral-analyse."""


def classFactory(iface):  # noqa: N802 (the name QGIS looks for)
    from .plugin import VendralPlugin

    return VendralPlugin(iface)
