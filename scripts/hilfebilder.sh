#!/bin/bash
# Takes the pictures of the help pages again: builds the picture tool and the
# element pictures, opens every window offscreen and saves it into
# data/Hilfe/bilder/. Run it after a window changed and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
cmake --build "$build" -j"$(nproc)" --target hilfebilder vestrum_data vestrum_hilfe
"$build"/tools/hilfebilder "$build"/bin data/Hilfe/bilder
echo "Bilder in data/Hilfe/bilder:"
ls data/Hilfe/bilder
