/*
 * Generates one shared string constant for each entry of a macro list, so a text's name and
 * wording are written side by side and only once. The list itself declares nothing: it applies
 * whatever macro it is given to each name and text pair. Below, it is expanded into the members of
 * a struct. The list macro stays defined afterwards, so another file can expand the same entries
 * in its own way without repeating them.
 */
#pragma once

// The texts that more than one place shows, each written once here. C++ reads
// StringConfig::name; QML reads the singleton StringConfig.name (string_config_qml.h).
// A text only one screen shows stays in that screen.

#include <QString>

// To add a text, add an X(name, "text") line. The name becomes a C++ member, so it must be a valid
// identifier and unique in the list; a duplicate fails to compile, while two names may share a
// wording. Every line but the last must end in a backslash with nothing after it. Use block
// comments only: lines are joined before comments are removed, so a double-slash comment would
// swallow all the entries below it. A comma inside the quotes does not split the arguments, and \n
// in a text becomes a real line break.
#define ZADIRAV_TEXTS(X)                                                                           \
    /* Sign-in and setup */                                                                        \
    X(emailOrUsername, "Email hoặc tên người dùng")                                                \
    X(password, "Mật khẩu")                                                                        \
    X(login, "Đăng nhập")                                                                          \
    X(forgotPassword, "Quên mật khẩu?")                                                            \
    X(contactSupport, "Vui lòng liên hệ bộ phận kỹ thuật để được hỗ trợ")                          \
    X(authCode, "Mã xác thực")                                                                     \
    X(enterAuthCode, "Nhập mã xác thực")                                                           \
    X(verify, "Xác minh")                                                                          \
    X(wrongAuthCode, "Mã xác thực không chính xác")                                                \
    X(authenticating, "Đang xác thực")                                                             \
    X(accept, "Chấp nhận")                                                                         \
    X(setup, "Thiết lập")                                                                          \
    X(deviceInfo, "Thông tin thiết bị")                                                            \
    /* Dialogs and their buttons */                                                                \
    X(notification, "Thông báo")                                                                   \
    X(confirm, "Xác nhận")                                                                         \
    X(agree, "Đồng ý")                                                                             \
    X(cancel, "Huỷ")                                                                               \
    X(close, "Đóng")                                                                               \
    X(back, "Quay lại")                                                                            \
    X(processing, "Đang xử lý")                                                                    \
    X(loading, "Đang tải dữ liệu")                                                                 \
    X(retry, "Thử lại")                                                                            \
    X(somethingWentWrong, "Có lỗi xảy ra, vui lòng thử lại")                                       \
    X(noData, "Không có dữ liệu")                                                                  \
    X(noInformation, "Không có thông tin")                                                         \
    X(unknown, "Không xác định")                                                                   \
    X(note, "Ghi chú")                                                                             \
    X(add, "Thêm")                                                                                 \
    X(decrease, "Bớt")                                                                             \
    X(remove, "Xoá")                                                                               \
    /* More */                                                                                     \
    X(logout, "Đăng xuất")                                                                         \
    X(confirmLogout, "Xác nhận rằng bạn muốn đăng xuất?")                                          \
    X(clearCache, "Xoá bộ nhớ đệm")                                                                \
    /* Orders, menu and cart */                                                                    \
    X(restaurant, "Nhà hàng")                                                                      \
    X(noTableOrderSelected, "Chưa chọn đơn bàn")                                                   \
    X(noOrderSelected, "Chưa chọn đơn hàng")                                                       \
    X(cannotLoadTables, "Không thể tải danh sách bàn")                                             \
    X(cart, "Giỏ hàng")                                                                            \
    X(sendOrder, "Gọi món")                                                                        \
    X(cancelDish, "Huỷ món")                                                                       \
    X(noProducts, "Không có sản phẩm nào")                                                         \
    X(requestHistory, "Lịch sử yêu cầu")                                                           \
    X(noRequests, "Chưa có yêu cầu nào")                                                           \
    X(printerNotSetUp, "Máy in chưa được thiếp lập")                                               \
    X(printerUnreachable, "Không kết nối được máy in\nVui lòng kiểm tra lại!")                     \
    /* Checkout */                                                                                 \
    X(payment, "Thanh toán")                                                                       \
    X(invoiceTotal, "Tổng hoá đơn")                                                                \
    X(apply, "Áp dụng")                                                                            \
    X(couponCode, "Mã giảm giá")                                                                   \
    X(appliedProducts, "Sản phẩm áp dụng")                                                         \
    X(createCustomer, "Tạo khách hàng mới")                                                        \
    X(findCustomer, "Tìm kiếm khách hàng")                                                         \
    X(removeCoupon, "Xoá mã giảm giá")

// The names live inside the struct, so short ones such as close or remove do not clash with the C
// library functions of the same name. The members are static, so no object is needed to read them,
// and const, so a text cannot be replaced while the app runs.
struct StringConfig {
// Turns one entry into one member: X(login, "Đăng nhập") becomes static inline const QString login
// = QStringLiteral("Đăng nhập"). The text has to be a literal, because QStringLiteral builds its
// UTF-16 data at compile time; a variable would not work. Being inline, the member can be defined
// in a header that many files include.
#define ZADIRAV_TEXT_FIELD(name, text) static inline const QString name = QStringLiteral(text);
    // Expands the whole list here. The helper macro is undefined right after, so its name does not
    // leak into the files that include this header.
    ZADIRAV_TEXTS(ZADIRAV_TEXT_FIELD)
#undef ZADIRAV_TEXT_FIELD
};
