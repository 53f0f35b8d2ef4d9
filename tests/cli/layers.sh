#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each layer in its own room: the engine includes nothing of ours outside it, the game's
# components and the platform's services never the executables' wiring, and that wiring
# never the windowing library itself.
#   layers.sh SOURCE_DIR
set -u
root=$1
status=0
refuse() {  # WHAT PATTERN FOLDER
    local found
    if found=$(grep -rnE --include='*.h' --include='*.cpp' "$2" "$root/$3"); then
        echo "FAIL: $1:"
        echo "$found"
        status=1
    fi
}
refuse "engine/ includes the game, the platform or app/" '#include "(Scripts|platform|app)/' engine
refuse "Scripts/ includes the platform or app/" '#include "(platform|app)/' Scripts
refuse "platform/ includes the game or app/" '#include "(Scripts|app)/' platform
refuse "app/ includes SDL" '#include <SDL' app
[ $status -eq 0 ] && echo "layers: ok"
exit $status
