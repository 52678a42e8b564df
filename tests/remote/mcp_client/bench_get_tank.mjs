// Times get_tank round trips through `kelvane --mcp` (the program is the first argument, the count the
// second, 200 by default, paced under the game's 30 a second) against a game already running with its link on, found through the
// environment; prints the median and the 90th percentile in milliseconds.
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [program, countText] = process.argv.slice(2);
const count = Number(countText ?? 200);
const client = new Client({ name: "kelvane-bench", version: "1.0.0" });
await client.connect(new StdioClientTransport({ command: program, args: ["--mcp"], env: { ...process.env }, stderr: "ignore" }));
await client.callTool({ name: "get_tank", arguments: {} });
const times = [];
for (let i = 0; i < count; i += 1) {
  // The game answers at most 30 requests a second on a connection; the pause is not timed.
  await new Promise((resolve) => setTimeout(resolve, 40));
  const start = process.hrtime.bigint();
  const result = await client.callTool({ name: "get_tank", arguments: {} });
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
  if (result.isError) throw new Error(result.content[0].text);
}
times.sort((a, b) => a - b);
console.log(JSON.stringify({ calls: count, median_ms: times[Math.floor(count / 2)], p90_ms: times[Math.floor(count * 0.9)] }));
await client.close();
