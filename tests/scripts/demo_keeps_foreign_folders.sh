#!/usr/bin/env bash
# scripts/demo empties parts of its output folder: it must refuse a folder it did not make
# (a simulator's own, say) and textures or a mesh inside its folder, before touching anything.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
expect_refusal() {
  local what=$1; shift
  if "$root/scripts/demo" "$@" >"$work/log" 2>&1; then
    echo "FAIL: $what: the demo ran"; failed=1
  elif ! grep -q '^demo: ' "$work/log"; then
    echo "FAIL: $what: no reason given"; cat "$work/log"; failed=1
  fi
}

mkdir -p "$work/sim/Meshes" "$work/sim/Textures/DG"
echo mesh >"$work/sim/Meshes/dg.msh"
echo texture >"$work/sim/Textures/DG/x.dds"
expect_refusal "a simulator's folder" --mesh "$work/sim/Meshes/dg.msh" --textures "$work/sim/Textures" "$work/sim"
[ -f "$work/sim/Textures/DG/x.dds" ] && [ -f "$work/sim/Meshes/dg.msh" ] || { echo "FAIL: files of the folder gone"; failed=1; }

mkdir -p "$work/demo/Textures"
touch "$work/demo/.tessoran-demo"
expect_refusal "textures inside the folder" --mesh "$work/sim/Meshes/dg.msh" --textures "$work/demo/Textures" "$work/demo"
expect_refusal "a mesh inside the folder" --mesh "$work/demo/Textures" "$work/demo"
[ -d "$work/demo/Textures" ] || { echo "FAIL: the textures folder gone"; failed=1; }
exit $failed
