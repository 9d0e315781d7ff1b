-- wrk script: rank uploads from 10,000 players of one game, whole-number scores below 10,000.
local counter = 0
function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
end
function init(args)
  math.randomseed(1000 + id)
end
local function encode(s)
  return (s:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", c:byte()) end))
end
function request()
  local json = string.format('{"info":{"gid":"M0087","flag":"set"},"value":{"uid":"p%d","nick":"bench","score":%d}}',
    math.random(10000), math.random(0, 9999))
  return wrk.format("POST", "/minigame/rankV2.php?ran=0.1",
    { ["Content-Type"] = "application/x-www-form-urlencoded" }, "myObject=" .. encode(json))
end
