.pragma library

// A bill and the discount choices stored for its order, as the checkout tests load them.

function line(id, name, quantity, total) {
    return { id: id, quantity: quantity, unit_price: "60000.00", name: name, unit: "Tô",
             tax: 0, total_ordered: total, quantity_cancel: 0, printer_type: 2 }
}

function bill(lines) {
    return JSON.stringify({ status: 200, data: [{ id: 41, order_item: lines }] })
}

function entry(id, name, type, amount) {
    return { id: id, name: name, type: type, amount: amount }
}

// A gold customer with two policies and two coupons, the first for a dish not on the bill;
// `moreCoupons` adds whole-bill coupons after them.
function storedChoices(moreCoupons) {
    const coupons = [
        { id: "c1", name: "MONKHAC", type: 1, discount: [entry("99", "Gà", 1, 10)] },
        { id: "c2", name: "BILL10", type: 1, discount: [entry(null, null, 1, 10)] }]
    for (let i = 0; i < (moreCoupons || 0); ++i)
        coupons.push({ id: "m" + i, name: "KHAITRUONG" + i, type: 1,
                       discount: [entry(null, null, 2, 5000 + i)] })
    return JSON.stringify([{
        order_id: 41,
        customer: { id: 55, name: "Lê Thu", phoneNumber: "0901234567", dob: "2001-02-03",
                    point: 120, level: "Vàng", exchange: 1000 },
        customer_policies: [
            { id: "p1", name: "Thành viên Vàng", type: 3, discount: [entry(null, null, 1, 5)] },
            { id: "p2", name: "Sinh nhật", type: 3, discount: [entry("10", "Phở bò", 2, 20000)] }],
        customer_policy_selects: [],
        coupons: coupons,
        vouchers: null, create_vouchers: [], total_discount: 0, point_use: 0 }])
}
