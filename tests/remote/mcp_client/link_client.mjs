// Connects the official MCP TypeScript SDK client to `kelvane --mcp` (the program is the first
// argument; the running game's folder is found through the environment handed on), reads and calls
// the game's tools, then stops the game (its pid from mcp.json, the second argument) and starts it
// again with the remaining arguments, watching the tool list change. Prints one JSON line per step
// for the test that runs it; exits 1 on any failure.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import { ToolListChangedNotificationSchema } from "@modelcontextprotocol/sdk/types.js";

const [program, linkFile, ...gameArgs] = process.argv.slice(2);
const say = (value) => console.log(JSON.stringify(value));
const text = (result) => ({ text: result.content[0].text, isError: result.isError === true });

const transport = new StdioClientTransport({
  command: program,
  args: ["--mcp"],
  env: { ...process.env },
  stderr: "ignore",
});
const client = new Client({ name: "kelvane-link-test", version: "1.0.0" });
let changes = 0;
let changed = () => {};
client.setNotificationHandler(ToolListChangedNotificationSchema, () => {
  changes += 1;
  changed();
});
const nextChange = (ms) =>
  new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("no tools/list_changed within " + ms + " ms")), ms);
    changed = () => {
      clearTimeout(timer);
      resolve();
    };
  });
const names = async () => (await client.listTools()).tools.map((tool) => tool.name);
const call = async (name, args = {}) => text(await client.callTool({ name, arguments: args }, undefined, { timeout: 90000 }));

let game;
try {
  await client.connect(transport);
  say({ server: client.getServerVersion() });
  say({ tools: await names() });
  say({ kelvane_status: await call("kelvane_status") });
  const tank = await call("get_tank");
  say({ get_tank: JSON.parse(tank.text) });
  say({ list_fish: !(await call("list_fish")).isError });
  say({ count_fish: !(await call("count_fish")).isError });
  say({ get_settings: !(await call("get_settings")).isError });
  say({ arrange_fish: (await call("arrange_fish", { text: "HI" })).text.length > 0 });
  // A few frames on: a loaded machine draws the headless game slowly.
  const frame = JSON.parse(tank.text).frame + 20;
  const waiting = call("wait_for", { event: "frame", frame, timeout: 30 });
  const beside = await call("get_tank");
  const waited = await waiting;
  say({ beside: !beside.isError, waited: JSON.parse(waited.text).event, frame_reached: JSON.parse(waited.text).frame >= frame });

  const pid = JSON.parse(readFileSync(linkFile, "utf8")).pid;
  const gone = nextChange(10000);
  process.kill(pid, "SIGTERM");
  await gone;
  say({ after_stop: await names(), changes });
  say({ get_tank_stopped: await call("get_tank") });

  // The game's lock on its folder goes with its process.
  const stateOf = () => {
    try {
      return readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1][0];
    } catch {
      return "gone";
    }
  };
  while (!["Z", "gone"].includes(stateOf())) await new Promise((resolve) => setTimeout(resolve, 50));
  const back = nextChange(30000);
  game = spawn(program, gameArgs, { env: { ...process.env }, stdio: "ignore" });
  await back;
  say({ after_start: (await names()).length, changes });
  await client.close();
  const ended = new Promise((resolve) => game.on("exit", resolve));
  game.kill("SIGTERM");
  await ended;
} catch (error) {
  console.error(String(error));
  if (game) game.kill("SIGKILL");
  process.exit(1);
}
