#!/usr/bin/env bash
# The SDK client test: runs only where ./dev test installed the SDK into the build folder.
# Arguments: the SDK folder, the client script, the velk binary, the project file.
set -euo pipefail
sdk=$1
if [ ! -d "$sdk/node_modules/@modelcontextprotocol/sdk" ] || ! command -v node >/dev/null; then
  echo "the MCP SDK is not installed in $sdk: skipped"
  exit 77
fi
# Node resolves the SDK from the script's own folder.
cp "$2" "$sdk/client_test.mjs"
exec node "$sdk/client_test.mjs" "$3" "$4"
