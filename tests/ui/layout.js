.pragma library

// Geometry helpers of the layout tests: rectangles in window coordinates, the sizes and styles
// every screen is drawn at, and saving what was drawn for a developer to look at.

function rect(item) {
    const p = item.mapToItem(null, 0, 0)
    return { x: p.x, y: p.y, width: item.width, height: item.height,
             right: p.x + item.width, bottom: p.y + item.height }
}

function inside(inner, outer) {
    const a = rect(inner)
    const b = rect(outer)
    return a.x >= b.x - 0.5 && a.y >= b.y - 0.5 && a.right <= b.right + 0.5 && a.bottom <= b.bottom + 0.5
}

function overlap(first, second) {
    const a = rect(first)
    const b = rect(second)
    return a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom
}

function describe(item) {
    const r = rect(item)
    return (item.objectName || String(item)) + " at " + Math.round(r.x) + "," + Math.round(r.y)
           + " " + Math.round(r.width) + "x" + Math.round(r.height)
}

// Two terminal screens in both restaurant styles (1: Mirelo, 2: Kaviro).
function screens() {
    return [
        { tag: "1280x800 Mirelo", width: 1280, height: 800, style: 1 },
        { tag: "1024x768 Mirelo", width: 1024, height: 768, style: 1 },
        { tag: "1280x800 Kaviro", width: 1280, height: 800, style: 2 },
        { tag: "1024x768 Kaviro", width: 1024, height: 768, style: 2 }
    ]
}

// Saved only when the developer names a folder (ZADIRAV_SCREENSHOTS).
function save(testCase, item, folder, name, data) {
    if (folder.length === 0)
        return
    const file = folder + "/" + name + "_" + data.tag.replace(/ /g, "_").toLowerCase() + ".png"
    testCase.grabImage(item).save(file)
}

// Visible controls and texts of a dialog that stick out of its frame, and texts cut short.
function faultsIn(frame) {
    const faults = []
    const walk = item => {
        if (!item.visible || item.opacity === 0)
            return
        const drawn = item.width > 0 && item.height > 0
        if (drawn && (item.clicked !== undefined || item.truncated !== undefined) && !inside(item, frame))
            faults.push("outside: " + describe(item))
        if (item.truncated === true)
            faults.push("cut: " + item.text)
        for (let i = 0; i < item.children.length; ++i)
            walk(item.children[i])
    }
    walk(frame)
    return faults
}

// Visible controls a finger can tap that are under 44 px in either direction.
function smallTargets(frame) {
    const faults = []
    const walk = item => {
        if (!item.visible || item.opacity === 0)
            return
        if (item.clicked !== undefined && item.enabled !== false && item.width > 0 && item.height > 0
                && (item.width < 44 || item.height < 44))
            faults.push("small: " + describe(item))
        for (let i = 0; i < item.children.length; ++i)
            walk(item.children[i])
    }
    walk(frame)
    return faults
}

// Every visible item under `item` with the object name, in the order they are drawn.
function named(item, name) {
    const found = []
    const walk = child => {
        if (!child.visible)
            return
        if (child.objectName === name)
            found.push(child)
        for (let i = 0; i < child.children.length; ++i)
            walk(child.children[i])
    }
    walk(item)
    return found
}

// Whether any item under `item` still waits for its layout pass: a test reads geometry only
// once this is false (tryVerify(() => !Layout.polishPending(this, page))).
function polishPending(testCase, item) {
    if (testCase.isPolishScheduled(item))
        return true
    for (let i = 0; i < item.children.length; ++i) {
        if (polishPending(testCase, item.children[i]))
            return true
    }
    return false
}
