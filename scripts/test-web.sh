#!/usr/bin/env bash
# The browser test: builds the web version (the libraries from the cache when present), serves it on
# localhost and plays it in headless Chromium through puppeteer-core. Screenshots: build-web/test-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
CACHE=${TENFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tenfold-web}
PUPPETEER_VERSION=24.43.1

./scripts/web-build.sh
if ! command -v chromium >/dev/null 2>&1 && [ -z "${TENFOLD_CHROMIUM:-}" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium
fi
# puppeteer-core drives the installed browser and downloads none.
NODE_DIR=$CACHE/node
if [ ! -f "$NODE_DIR/node_modules/puppeteer-core/package.json" ] ||
   ! grep -q "\"version\": \"$PUPPETEER_VERSION\"" "$NODE_DIR/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$NODE_DIR"
  [ -f "$NODE_DIR/package.json" ] || echo '{"private":true}' >"$NODE_DIR/package.json"
  (cd "$NODE_DIR" && npm install --no-audit --no-fund --silent "puppeteer-core@$PUPPETEER_VERSION")
fi

log=$(mktemp)
node scripts/web-serve.mjs build-web 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q http "$log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$log")
rm -rf build-web/test-shots
TENFOLD_NODE_MODULES=$NODE_DIR/node_modules timeout 900 node tests/web/web-e2e.mjs "$url" build-web/test-shots
