-- The first world's plot. Each of its three callbacks speaks once.

local KEY_DOWN = 51

local greeted, keyHeard = false, false
local seconds = 0

function onAct(dt)
    if not greeted then
        greeted = true
        print("Welcome to the " .. nodeGetName(nodeGetParent(this)) .. ". W, A, S and D walk.")
    end
    seconds = seconds + dt
end

function onEvent(sender, event, arg)
    if event == KEY_DOWN and not keyHeard then
        keyHeard = true
        print("F5 saves the world, and F6 brings it back.")
    end
end

function onRelease()
    print(nodeGetName(this) .. " ends after " .. math.floor(seconds) .. " s.")
end
