-- wrk script: ad-log POSTs with a fresh uid each, for as long as wrk runs.
local counter = 0
function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
end
local n = 0
local function encode(s)
  return (s:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", c:byte()) end))
end
function request()
  n = n + 1
  local json = string.format(
    '{"info":{"flag":"adoru_view","uid":"bench-%d-%d","appid":"air.com.oru.PomiKitchen","adid":"bench",' ..
    '"gcode":"M0087","reward_type":1,"reward_code":1,"reward_app":"air.com.oru.PomiBakery"}}', id, n)
  return wrk.format("POST", "/minigame/adoru_action.php?ran=0.1",
    { ["Content-Type"] = "application/x-www-form-urlencoded" }, "myObject=" .. encode(json))
end
