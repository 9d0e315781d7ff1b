-- wrk script: the game's version-check POST (form body with one myObject field).
wrk.method = "POST"
wrk.path = "/minigame/game_action6.php?ran=0.5"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "myObject=" ..
  "%7B%22info%22%3A%7B%22gid%22%3A%22M0087%22%2C%22flag%22%3A%22verchk%22%2C%22pub%22%3A%22ORU%22%7D" ..
  "%2C%22value%22%3A%7B%22adid%22%3A%22bench-adid%22%7D%7D"
