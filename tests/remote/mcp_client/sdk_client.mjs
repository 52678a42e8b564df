// Connects the official MCP TypeScript SDK client to `kelvane --tune-mcp` (the program is the first
// argument), lists the tools and calls catch_get and catch_set. Prints one JSON line per step for
// the test that runs it; exits 1 on any failure.
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [program] = process.argv.slice(2);
const transport = new StdioClientTransport({
  command: program,
  args: ["--tune-mcp"],
  env: { ...process.env },
  stderr: "ignore",
});
const client = new Client({ name: "kelvane-sdk-test", version: "1.0.0" });

try {
  await client.connect(transport);
  const info = client.getServerVersion();
  console.log(JSON.stringify({ server: info }));
  const { tools } = await client.listTools();
  console.log(JSON.stringify({ tools: tools.map((tool) => tool.name) }));
  const got = await client.callTool({ name: "catch_get", arguments: { only: "catch" } });
  console.log(JSON.stringify({ catch_get: got }));
  const set = await client.callTool({ name: "catch_set", arguments: { set: "zone=30" } });
  console.log(JSON.stringify({ catch_set: set }));
  await client.close();
} catch (error) {
  console.error(String(error));
  process.exit(1);
}
