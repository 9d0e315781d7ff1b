-- wrk script: ad-log POSTs, each thread stopping after its share of POMI_LOGS (default 100000) answers.
local per_thread = 0
local done = 0
local counter = 0

function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
end

function init(args)
  local total = tonumber(os.getenv("POMI_LOGS") or "100000")
  local threads = tonumber(os.getenv("POMI_THREADS") or "2")
  per_thread = math.ceil(total / threads)
end

local flags = { "adoru_view", "install_click", "run_reward", "install_reward" }

function request()
  local flag = flags[(done % 4) + 1]
  local json = string.format(
    '{"info":{"flag":"%s","uid":"bench-%d-%d","appid":"air.com.oru.PomiKitchen","adid":"bench",' ..
    '"gcode":"M0087","reward_type":1,"reward_code":1,"reward_app":"air.com.oru.PomiBakery"}}', flag, id, done)
  local body = "myObject=" .. json:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", c:byte()) end)
  return wrk.format("POST", "/minigame/adoru_action.php?ran=0.1",
    { ["Content-Type"] = "application/x-www-form-urlencoded" }, body)
end

function response(status, headers, body)
  done = done + 1
  if done >= per_thread then wrk.thread:stop() end
end
