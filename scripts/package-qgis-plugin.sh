#!/usr/bin/env bash
# Packs the QGIS Processing provider into build/vendral_processing.zip (or the path given), the
# form QGIS's Plugins > Manage and Install Plugins > Install from ZIP takes: one folder at the top.
set -euo pipefail
archive=$(realpath -m "${1:-$(dirname "$0")/../build/vendral_processing.zip}")
cd "$(dirname "$0")/.."
mkdir -p "$(dirname "$archive")"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp -r qgis/vendral_processing "$staging/"
find "$staging" \( -name __pycache__ -o -name '*.pyc' \) -prune -exec rm -rf {} +
rm -f "$archive.part"
(cd "$staging" && python3 -m zipfile -c "$archive.part" vendral_processing)
mv "$archive.part" "$archive"
echo "$archive"
