#!/usr/bin/env bash
# The page's tests: node's test runner over tests/web/*.test.mjs, in Debian's chromium, headless,
# against the site in build-web/site (./web.sh builds it) served on 127.0.0.1.
#   tests/web/run.sh [NODE_TEST_ARGS...]
# puppeteer-core comes from npm once, into the cache beside the web libraries.
set -euo pipefail
cd "$(dirname "$0")/../.."
CACHE=${TESSERA_WEB_CACHE:-$HOME/.cache/tessera-web}
NPM=$CACHE/npm
PUPPETEER_VERSION=24.43.1
if [ "$(cat "$NPM/.version" 2>/dev/null)" != "$PUPPETEER_VERSION" ]; then
  rm -rf "$NPM"
  mkdir -p "$NPM"
  npm install --prefix "$NPM" --no-audit --no-fund --loglevel=error "puppeteer-core@$PUPPETEER_VERSION" >&2
  echo "$PUPPETEER_VERSION" >"$NPM/.version"
fi
[ -f build-web/site/index.html ] || { echo "tests/web: no site in build-web/site; run ./web.sh first" >&2; exit 1; }
for tool in build/tessera-lab build/tests/screenshots/tessera_shotcheck; do
  [ -x "$tool" ] || { echo "tests/web: $tool is missing; run ./test.sh first" >&2; exit 1; }
done
export TESSERA_NPM=$NPM/node_modules
exec node --test --test-concurrency=1 "$@" tests/web/
