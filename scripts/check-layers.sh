#!/usr/bin/env bash
# Fails when an include under src/ points up or sideways in the layering:
#   engine     includes nothing of ours outside src/engine
#   ui         engine, present and profile only (never core, progress, shell or a game)
#   core, progress, shell, profile, present, services: never a game folder
#   core       never shell
#   a game     never another game (hex may use grid)
# Prints each offending include as file:line and the rule, and exits 1 if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' src |
awk -F: -v dirs="$(ls src) grid hex falling pop slide jigsaw" '
BEGIN {
  split(dirs, d, /[[:space:]]+/); for (i in d) ours[d[i]] = 1
  split("grid hex falling pop slide jigsaw", g, " "); for (i in g) game[g[i]] = 1
  split("engine present profile", u, " "); for (i in u) uiBase[u[i]] = 1
  split("core progress shell profile present services", s, " "); for (i in s) service[s[i]] = 1
}
function report(rule) { printf "%s:%s: includes \"%s\": %s\n", file, line, target, rule; bad++ }
{
  file = $1; line = $2
  text = substr($0, length($1) + length($2) + 3)
  match(text, /"[^"]+"/); target = substr(text, RSTART + 1, RLENGTH - 2)
  split(file, f, "/"); from = f[2]
  split(target, t, "/"); to = t[1]
  if (from == to || !(to in ours)) next
  if (from == "engine") report("the engine knows nothing above it")
  else if (from == "ui" && !(to in uiBase)) report("ui sits on engine, present and profile only")
  else if ((from in service) && (to in game)) report(from " never includes a game folder")
  else if (from == "core" && to == "shell") report("core never includes shell")
  else if ((from in game) && (to in game) && !(from == "hex" && to == "grid"))
    report("a game never includes another game (hex may use grid)")
}
END {
  if (bad) { printf "check-layers: %d include(s) break the layering\n", bad > "/dev/stderr"; exit 1 }
  print "check-layers: ok"
}'
