// Drives the built `velk mcp` with the MCP TypeScript SDK's own client over stdio.
// Arguments: the velk binary, the one-panel project file.
import assert from "node:assert/strict";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [velk, project] = process.argv.slice(2);
const transport = new StdioClientTransport({ command: velk, args: ["mcp"], env: { ...process.env, VELK_LANG: "en" } });
const client = new Client({ name: "velk-end-to-end", version: "1.0.0" });
await client.connect(transport);

assert.equal(client.getServerVersion().name, "velk");
assert.equal(client.getServerVersion().version, "0.5.0");
assert.ok(client.getInstructions().startsWith("Kitchen furniture design for a furniture company:"));

const { tools } = await client.listTools();
assert.equal(tools.length, 15);
assert.equal(tools[0].name, "window_connect");
assert.equal(tools[14].name, "render_front");

const text = (result) => {
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, "text");
  return result.content[0].text;
};

let r = await client.callTool({ name: "parts", arguments: {} });
assert.equal(text(r), "No. | name | material | length × width × thickness | edge banding L1/L2/W1/W2\n");
r = await client.callTool({ name: "cut", arguments: {} });
assert.equal(text(r), "No parts.");
r = await client.callTool({ name: "render_front", arguments: {} });
assert.equal(r.isError, true);
assert.equal(text(r), "the project has no parts");

r = await client.callTool({ name: "project_open", arguments: { path: project } });
assert.equal(text(r), `Opened ${project}: parts 1`);
r = await client.callTool({ name: "command", arguments: { command: "material.add", params: { name: "LDSP", thickness: 18 } } });
assert.equal(r.isError ?? false, false);
assert.equal(text(r), "ok");
r = await client.callTool({ name: "parts", arguments: {} });
assert.equal(text(r).split("\n")[1], "1 | Side | B16 | 720.0 × 600.0 × 16 | ----");
r = await client.callTool({ name: "cut", arguments: { sheet: [3000, 2000] } });
assert.equal(text(r), "B16 (sheet 2800×2070): sheets 1, usage 7%\n");

r = await client.callTool({ name: "render_front", arguments: { width: 800 } });
assert.equal(r.content[0].type, "image");
assert.equal(r.content[0].mimeType, "image/png");
const png = Buffer.from(r.content[0].data, "base64");
assert.equal(png.subarray(1, 4).toString(), "PNG");
assert.equal(png.readUInt32BE(16), 800);
assert.equal(png.readUInt32BE(20), 952);
assert.equal(png[25], 6);  // colour type: RGBA

await client.close();
console.log("velk mcp: the SDK client's checks passed");
