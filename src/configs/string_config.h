#pragma once

// The app's fixed texts. C++ reads StringConfig::name; QML reads the singleton StringConfig.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct StringConfig {
    static inline const QString emailOrUsername = QStringLiteral("Email hoặc tên người dùng");
    static inline const QString password = QStringLiteral("Mật khẩu");
    static inline const QString login = QStringLiteral("Đăng nhập");
    static inline const QString forgotPassword = QStringLiteral("Quên mật khẩu?");
    static inline const QString contactSupport =
        QStringLiteral("Vui lòng liên hệ bộ phận kỹ thuật để được hỗ trợ");
    static inline const QString authCode = QStringLiteral("Mã xác thực");
    static inline const QString enterAuthCode = QStringLiteral("Nhập mã xác thực");
    static inline const QString verify = QStringLiteral("Xác minh");
    static inline const QString wrongAuthCode = QStringLiteral("Mã xác thực không chính xác");
    static inline const QString accept = QStringLiteral("Chấp nhận");
    static inline const QString setup = QStringLiteral("Thiết lập");
    static inline const QString cancel = QStringLiteral("Huỷ");
    static inline const QString agree = QStringLiteral("Đồng ý");
    static inline const QString confirm = QStringLiteral("Xác nhận");
    static inline const QString close = QStringLiteral("Đóng");
    static inline const QString notification = QStringLiteral("Thông báo");
    static inline const QString processing = QStringLiteral("Đang xử lý");
    static inline const QString retry = QStringLiteral("Thử lại");
    static inline const QString logout = QStringLiteral("Đăng xuất");
    static inline const QString confirmLogout = QStringLiteral("Xác nhận rằng bạn muốn đăng xuất?");
    static inline const QString noProducts = QStringLiteral("Không có sản phẩm nào");
    static inline const QString createCustomer = QStringLiteral("Tạo khách hàng mới");
    static inline const QString phoneNumber = QStringLiteral("Số điện thoại");
    static inline const QString lastName = QStringLiteral("Họ");
    static inline const QString firstName = QStringLiteral("Tên");
    static inline const QString birthday = QStringLiteral("Sinh nhật");
    static inline const QString invalidData = QStringLiteral("Dữ liệu chưa chính xác");
    static inline const QString selectTable = QStringLiteral("Chọn bàn");
    static inline const QString noTablesLeft = QStringLiteral("Hết bàn");
    static inline const QString cannotLoadTables = QStringLiteral("Không thể tải danh sách bàn");
    static inline const QString noTableSelected = QStringLiteral("Không có bàn nào được chọn");
    static inline const QString newOrderCreated = QStringLiteral("Đã tạo đơn mới");
    static inline const QString restaurant = QStringLiteral("Nhà hàng");
    static inline const QString tableOrder = QStringLiteral("Đơn bàn");
    static inline const QString moveOrder = QStringLiteral("Chuyển đơn");
    static inline const QString noTableOrders = QStringLiteral("Chưa có đơn bàn nào");
    static inline const QString selectTableOrder = QStringLiteral("Chọn đơn bàn");
    static inline const QString createTableOrder = QStringLiteral("Tạo đơn bàn mới");
    static inline const QString updateTableOrder = QStringLiteral("Cập nhật đơn bàn hiện tại");
    static inline const QString selectTableOrderFirst =
        QStringLiteral("Vui lòng chọn đơn bàn trước!");
    static inline const QString cancelCurrentTableOrder = QStringLiteral("Huỷ đơn bàn hiện tại");
    static inline const QString cancelTableOrder = QStringLiteral("Huỷ đơn bàn");
    static inline const QString cancelTableOrderWarning =
        QStringLiteral("Sau khi huỷ sẽ không thể khôi phục lại được\nChỉ thực hiện khi tạo nhầm "
                       "đơn hoặc khách huỷ đơn không dùng nữa");
    static inline const QString cancelTableOrderDone = QStringLiteral("Huỷ đơn bàn thành công!");
    static inline const QString orderTypeHint =
        QStringLiteral("Có thể thay đổi hình thức hoạt động trong menu tuỳ chọn của nhà hàng.");
    static inline const QString updateSelectTable = QStringLiteral("Cập nhật - Chọn bàn");
    static inline const QString updateDone = QStringLiteral("Cập nhật thành công!");
    static inline const QString serve = QStringLiteral("Phục vụ");
    static inline const QString details = QStringLiteral("Chi tiết");
    static inline const QString noInformation = QStringLiteral("Không có thông tin");
    static inline const QString requestHistory = QStringLiteral("Lịch sử yêu cầu");
    static inline const QString noRequests = QStringLiteral("Chưa có yêu cầu nào");
    static inline const QString orderMore = QStringLiteral("Gọi thêm");
    static inline const QString cancelRequest = QStringLiteral("Yêu cầu huỷ");
    static inline const QString cart = QStringLiteral("Giỏ hàng");
    static inline const QString selectingDishes = QStringLiteral("Món đang chọn");
    static inline const QString orderedDishes = QStringLiteral("Món đã gọi");
    static inline const QString totalSelecting = QStringLiteral("Tổng tiền đang chọn");
    static inline const QString totalOrdered = QStringLiteral("Tổng tiền đã gọi");
    static inline const QString totalPayment = QStringLiteral("Tổng tiền thanh toán");
    static inline const QString confirmSendOrder = QStringLiteral("Xác nhận gọi món?");
    static inline const QString note = QStringLiteral("Ghi chú");
    static inline const QString sendOrderDone = QStringLiteral("Gọi món thành công!");
    static inline const QString sendOrder = QStringLiteral("Gọi món");
    static inline const QString callToOrder = QStringLiteral("Hãy Gọi Món");
    static inline const QString cancelling = QStringLiteral("Đang huỷ");
    static inline const QString payNow = QStringLiteral("Thanh toán ngay");
    static inline const QString callWaiterToPay =
        QStringLiteral("Vui lòng gọi phục vụ để thực hiện thanh toán");
    static inline const QString endOfPage = QStringLiteral("Đã tới cuối trang");
    static inline const QString ordered = QStringLiteral("Đã gọi");
    static inline const QString searchDishes = QStringLiteral("Tìm kiếm món ăn");
    static inline const QString cancelReason = QStringLiteral("Lý do huỷ món");
    static inline const QString appliedProducts = QStringLiteral("Sản phẩm áp dụng");
    static inline const QString apply = QStringLiteral("Áp dụng");
    static inline const QString couponCode = QStringLiteral("Mã giảm giá");
    static inline const QString enterCode = QStringLiteral("Nhập mã");
    static inline const QString totalBill = QStringLiteral("Tổng bill");
    static inline const QString noDiscountedProducts =
        QStringLiteral("Không có sản phẩm đã gọi nào nằm trong danh sách được giảm giá");
    static inline const QString noBirthday = QStringLiteral("Chưa có ngày sinh");
    static inline const QString rank = QStringLiteral("Hạng");
    static inline const QString notYet = QStringLiteral("Chưa có");
    static inline const QString loyaltyPoints = QStringLiteral("Điểm tích luỹ");
    static inline const QString points = QStringLiteral("Điểm");
    static inline const QString pointsValue = QStringLiteral("Ứng với số tiền");
    static inline const QString use = QStringLiteral("Sử dụng");
    static inline const QString discount = QStringLiteral("Giảm");
    static inline const QString quantityShort = QStringLiteral("SL");
    static inline const QString customerPolicy = QStringLiteral("Chính sách khách hàng");
    static inline const QString findCustomer = QStringLiteral("Tìm kiếm khách hàng");
    static inline const QString check = QStringLiteral("Kiểm tra");
    static inline const QString enter = QStringLiteral("Nhập");
    static inline const QString removeCustomerConfirm =
        QStringLiteral("Xoá bỏ khách hàng trong hoá đơn?");
    static inline const QString removeCoupon = QStringLiteral("Xoá mã giảm giá");
    static inline const QString noCouponApplied =
        QStringLiteral("Không có mã giảm giá được áp dụng");
    static inline const QString applyDiscountsConfirm =
        QStringLiteral("Áp dụng các chính sách và mã giảm giá đã chọn?");
    static inline const QString congratulations = QStringLiteral("Xin chúc mừng!");
    static inline const QString applyDiscountsDone = QStringLiteral(
        "Áp dụng chính sách & mã giảm giá thành công!\nXem giá được giảm trong hoá đơn");
    static inline const QString invoiceTotal = QStringLiteral("Tổng hoá đơn");
    static inline const QString discountAmount = QStringLiteral("Giảm giá");
    static inline const QString amountToPay = QStringLiteral("Tiền thanh toán");
    static inline const QString payment = QStringLiteral("Thanh toán");
    static inline const QString fetchingInfo = QStringLiteral("Đang lấy thông tin");
    static inline const QString checking = QStringLiteral("Đang kiểm tra");
    static inline const QString orderedProducts = QStringLiteral("Sản phẩm đã gọi");
    static inline const QString cancelDish = QStringLiteral("Huỷ món");
    static inline const QString confirmCancelDish = QStringLiteral("Xác nhận huỷ món");
    static inline const QString invoice = QStringLiteral("Hoá đơn");
    static inline const QString offers = QStringLiteral("Ưu đãi");
};

class StringConfigQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StringConfig)
    QML_SINGLETON
    Q_PROPERTY(QString emailOrUsername READ emailOrUsername CONSTANT)
    Q_PROPERTY(QString password READ password CONSTANT)
    Q_PROPERTY(QString login READ login CONSTANT)
    Q_PROPERTY(QString forgotPassword READ forgotPassword CONSTANT)
    Q_PROPERTY(QString contactSupport READ contactSupport CONSTANT)
    Q_PROPERTY(QString authCode READ authCode CONSTANT)
    Q_PROPERTY(QString enterAuthCode READ enterAuthCode CONSTANT)
    Q_PROPERTY(QString verify READ verify CONSTANT)
    Q_PROPERTY(QString wrongAuthCode READ wrongAuthCode CONSTANT)
    Q_PROPERTY(QString accept READ accept CONSTANT)
    Q_PROPERTY(QString setup READ setup CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString agree READ agree CONSTANT)
    Q_PROPERTY(QString confirm READ confirm CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString notification READ notification CONSTANT)
    Q_PROPERTY(QString processing READ processing CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString logout READ logout CONSTANT)
    Q_PROPERTY(QString confirmLogout READ confirmLogout CONSTANT)
    Q_PROPERTY(QString noProducts READ noProducts CONSTANT)
    Q_PROPERTY(QString createCustomer READ createCustomer CONSTANT)
    Q_PROPERTY(QString phoneNumber READ phoneNumber CONSTANT)
    Q_PROPERTY(QString lastName READ lastName CONSTANT)
    Q_PROPERTY(QString firstName READ firstName CONSTANT)
    Q_PROPERTY(QString birthday READ birthday CONSTANT)
    Q_PROPERTY(QString invalidData READ invalidData CONSTANT)
    Q_PROPERTY(QString selectTable READ selectTable CONSTANT)
    Q_PROPERTY(QString noTablesLeft READ noTablesLeft CONSTANT)
    Q_PROPERTY(QString cannotLoadTables READ cannotLoadTables CONSTANT)
    Q_PROPERTY(QString noTableSelected READ noTableSelected CONSTANT)
    Q_PROPERTY(QString newOrderCreated READ newOrderCreated CONSTANT)
    Q_PROPERTY(QString restaurant READ restaurant CONSTANT)
    Q_PROPERTY(QString tableOrder READ tableOrder CONSTANT)
    Q_PROPERTY(QString moveOrder READ moveOrder CONSTANT)
    Q_PROPERTY(QString noTableOrders READ noTableOrders CONSTANT)
    Q_PROPERTY(QString selectTableOrder READ selectTableOrder CONSTANT)
    Q_PROPERTY(QString createTableOrder READ createTableOrder CONSTANT)
    Q_PROPERTY(QString updateTableOrder READ updateTableOrder CONSTANT)
    Q_PROPERTY(QString selectTableOrderFirst READ selectTableOrderFirst CONSTANT)
    Q_PROPERTY(QString cancelCurrentTableOrder READ cancelCurrentTableOrder CONSTANT)
    Q_PROPERTY(QString cancelTableOrder READ cancelTableOrder CONSTANT)
    Q_PROPERTY(QString cancelTableOrderWarning READ cancelTableOrderWarning CONSTANT)
    Q_PROPERTY(QString cancelTableOrderDone READ cancelTableOrderDone CONSTANT)
    Q_PROPERTY(QString orderTypeHint READ orderTypeHint CONSTANT)
    Q_PROPERTY(QString updateSelectTable READ updateSelectTable CONSTANT)
    Q_PROPERTY(QString updateDone READ updateDone CONSTANT)
    Q_PROPERTY(QString serve READ serve CONSTANT)
    Q_PROPERTY(QString details READ details CONSTANT)
    Q_PROPERTY(QString noInformation READ noInformation CONSTANT)
    Q_PROPERTY(QString requestHistory READ requestHistory CONSTANT)
    Q_PROPERTY(QString noRequests READ noRequests CONSTANT)
    Q_PROPERTY(QString orderMore READ orderMore CONSTANT)
    Q_PROPERTY(QString cancelRequest READ cancelRequest CONSTANT)
    Q_PROPERTY(QString cart READ cart CONSTANT)
    Q_PROPERTY(QString selectingDishes READ selectingDishes CONSTANT)
    Q_PROPERTY(QString orderedDishes READ orderedDishes CONSTANT)
    Q_PROPERTY(QString totalSelecting READ totalSelecting CONSTANT)
    Q_PROPERTY(QString totalOrdered READ totalOrdered CONSTANT)
    Q_PROPERTY(QString totalPayment READ totalPayment CONSTANT)
    Q_PROPERTY(QString confirmSendOrder READ confirmSendOrder CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString sendOrderDone READ sendOrderDone CONSTANT)
    Q_PROPERTY(QString sendOrder READ sendOrder CONSTANT)
    Q_PROPERTY(QString callToOrder READ callToOrder CONSTANT)
    Q_PROPERTY(QString cancelling READ cancelling CONSTANT)
    Q_PROPERTY(QString payNow READ payNow CONSTANT)
    Q_PROPERTY(QString callWaiterToPay READ callWaiterToPay CONSTANT)
    Q_PROPERTY(QString endOfPage READ endOfPage CONSTANT)
    Q_PROPERTY(QString ordered READ ordered CONSTANT)
    Q_PROPERTY(QString searchDishes READ searchDishes CONSTANT)
    Q_PROPERTY(QString cancelReason READ cancelReason CONSTANT)
    Q_PROPERTY(QString appliedProducts READ appliedProducts CONSTANT)
    Q_PROPERTY(QString apply READ apply CONSTANT)
    Q_PROPERTY(QString couponCode READ couponCode CONSTANT)
    Q_PROPERTY(QString enterCode READ enterCode CONSTANT)
    Q_PROPERTY(QString totalBill READ totalBill CONSTANT)
    Q_PROPERTY(QString noDiscountedProducts READ noDiscountedProducts CONSTANT)
    Q_PROPERTY(QString noBirthday READ noBirthday CONSTANT)
    Q_PROPERTY(QString rank READ rank CONSTANT)
    Q_PROPERTY(QString notYet READ notYet CONSTANT)
    Q_PROPERTY(QString loyaltyPoints READ loyaltyPoints CONSTANT)
    Q_PROPERTY(QString points READ points CONSTANT)
    Q_PROPERTY(QString pointsValue READ pointsValue CONSTANT)
    Q_PROPERTY(QString use READ use CONSTANT)
    Q_PROPERTY(QString discount READ discount CONSTANT)
    Q_PROPERTY(QString quantityShort READ quantityShort CONSTANT)
    Q_PROPERTY(QString customerPolicy READ customerPolicy CONSTANT)
    Q_PROPERTY(QString findCustomer READ findCustomer CONSTANT)
    Q_PROPERTY(QString check READ check CONSTANT)
    Q_PROPERTY(QString enter READ enter CONSTANT)
    Q_PROPERTY(QString removeCustomerConfirm READ removeCustomerConfirm CONSTANT)
    Q_PROPERTY(QString removeCoupon READ removeCoupon CONSTANT)
    Q_PROPERTY(QString noCouponApplied READ noCouponApplied CONSTANT)
    Q_PROPERTY(QString applyDiscountsConfirm READ applyDiscountsConfirm CONSTANT)
    Q_PROPERTY(QString congratulations READ congratulations CONSTANT)
    Q_PROPERTY(QString applyDiscountsDone READ applyDiscountsDone CONSTANT)
    Q_PROPERTY(QString invoiceTotal READ invoiceTotal CONSTANT)
    Q_PROPERTY(QString discountAmount READ discountAmount CONSTANT)
    Q_PROPERTY(QString amountToPay READ amountToPay CONSTANT)
    Q_PROPERTY(QString payment READ payment CONSTANT)
    Q_PROPERTY(QString fetchingInfo READ fetchingInfo CONSTANT)
    Q_PROPERTY(QString checking READ checking CONSTANT)
    Q_PROPERTY(QString orderedProducts READ orderedProducts CONSTANT)
    Q_PROPERTY(QString cancelDish READ cancelDish CONSTANT)
    Q_PROPERTY(QString confirmCancelDish READ confirmCancelDish CONSTANT)
    Q_PROPERTY(QString invoice READ invoice CONSTANT)
    Q_PROPERTY(QString offers READ offers CONSTANT)

public:
    using QObject::QObject;
    static QString emailOrUsername() { return StringConfig::emailOrUsername; }
    static QString password() { return StringConfig::password; }
    static QString login() { return StringConfig::login; }
    static QString forgotPassword() { return StringConfig::forgotPassword; }
    static QString contactSupport() { return StringConfig::contactSupport; }
    static QString authCode() { return StringConfig::authCode; }
    static QString enterAuthCode() { return StringConfig::enterAuthCode; }
    static QString verify() { return StringConfig::verify; }
    static QString wrongAuthCode() { return StringConfig::wrongAuthCode; }
    static QString accept() { return StringConfig::accept; }
    static QString setup() { return StringConfig::setup; }
    static QString cancel() { return StringConfig::cancel; }
    static QString agree() { return StringConfig::agree; }
    static QString confirm() { return StringConfig::confirm; }
    static QString close() { return StringConfig::close; }
    static QString notification() { return StringConfig::notification; }
    static QString processing() { return StringConfig::processing; }
    static QString retry() { return StringConfig::retry; }
    static QString logout() { return StringConfig::logout; }
    static QString confirmLogout() { return StringConfig::confirmLogout; }
    static QString noProducts() { return StringConfig::noProducts; }
    static QString createCustomer() { return StringConfig::createCustomer; }
    static QString phoneNumber() { return StringConfig::phoneNumber; }
    static QString lastName() { return StringConfig::lastName; }
    static QString firstName() { return StringConfig::firstName; }
    static QString birthday() { return StringConfig::birthday; }
    static QString invalidData() { return StringConfig::invalidData; }
    static QString selectTable() { return StringConfig::selectTable; }
    static QString noTablesLeft() { return StringConfig::noTablesLeft; }
    static QString cannotLoadTables() { return StringConfig::cannotLoadTables; }
    static QString noTableSelected() { return StringConfig::noTableSelected; }
    static QString newOrderCreated() { return StringConfig::newOrderCreated; }
    static QString restaurant() { return StringConfig::restaurant; }
    static QString tableOrder() { return StringConfig::tableOrder; }
    static QString moveOrder() { return StringConfig::moveOrder; }
    static QString noTableOrders() { return StringConfig::noTableOrders; }
    static QString selectTableOrder() { return StringConfig::selectTableOrder; }
    static QString createTableOrder() { return StringConfig::createTableOrder; }
    static QString updateTableOrder() { return StringConfig::updateTableOrder; }
    static QString selectTableOrderFirst() { return StringConfig::selectTableOrderFirst; }
    static QString cancelCurrentTableOrder() { return StringConfig::cancelCurrentTableOrder; }
    static QString cancelTableOrder() { return StringConfig::cancelTableOrder; }
    static QString cancelTableOrderWarning() { return StringConfig::cancelTableOrderWarning; }
    static QString cancelTableOrderDone() { return StringConfig::cancelTableOrderDone; }
    static QString orderTypeHint() { return StringConfig::orderTypeHint; }
    static QString updateSelectTable() { return StringConfig::updateSelectTable; }
    static QString updateDone() { return StringConfig::updateDone; }
    static QString serve() { return StringConfig::serve; }
    static QString details() { return StringConfig::details; }
    static QString noInformation() { return StringConfig::noInformation; }
    static QString requestHistory() { return StringConfig::requestHistory; }
    static QString noRequests() { return StringConfig::noRequests; }
    static QString orderMore() { return StringConfig::orderMore; }
    static QString cancelRequest() { return StringConfig::cancelRequest; }
    static QString cart() { return StringConfig::cart; }
    static QString selectingDishes() { return StringConfig::selectingDishes; }
    static QString orderedDishes() { return StringConfig::orderedDishes; }
    static QString totalSelecting() { return StringConfig::totalSelecting; }
    static QString totalOrdered() { return StringConfig::totalOrdered; }
    static QString totalPayment() { return StringConfig::totalPayment; }
    static QString confirmSendOrder() { return StringConfig::confirmSendOrder; }
    static QString note() { return StringConfig::note; }
    static QString sendOrderDone() { return StringConfig::sendOrderDone; }
    static QString sendOrder() { return StringConfig::sendOrder; }
    static QString callToOrder() { return StringConfig::callToOrder; }
    static QString cancelling() { return StringConfig::cancelling; }
    static QString payNow() { return StringConfig::payNow; }
    static QString callWaiterToPay() { return StringConfig::callWaiterToPay; }
    static QString endOfPage() { return StringConfig::endOfPage; }
    static QString ordered() { return StringConfig::ordered; }
    static QString searchDishes() { return StringConfig::searchDishes; }
    static QString cancelReason() { return StringConfig::cancelReason; }
    static QString appliedProducts() { return StringConfig::appliedProducts; }
    static QString apply() { return StringConfig::apply; }
    static QString couponCode() { return StringConfig::couponCode; }
    static QString enterCode() { return StringConfig::enterCode; }
    static QString totalBill() { return StringConfig::totalBill; }
    static QString noDiscountedProducts() { return StringConfig::noDiscountedProducts; }
    static QString noBirthday() { return StringConfig::noBirthday; }
    static QString rank() { return StringConfig::rank; }
    static QString notYet() { return StringConfig::notYet; }
    static QString loyaltyPoints() { return StringConfig::loyaltyPoints; }
    static QString points() { return StringConfig::points; }
    static QString pointsValue() { return StringConfig::pointsValue; }
    static QString use() { return StringConfig::use; }
    static QString discount() { return StringConfig::discount; }
    static QString quantityShort() { return StringConfig::quantityShort; }
    static QString customerPolicy() { return StringConfig::customerPolicy; }
    static QString findCustomer() { return StringConfig::findCustomer; }
    static QString check() { return StringConfig::check; }
    static QString enter() { return StringConfig::enter; }
    static QString removeCustomerConfirm() { return StringConfig::removeCustomerConfirm; }
    static QString removeCoupon() { return StringConfig::removeCoupon; }
    static QString noCouponApplied() { return StringConfig::noCouponApplied; }
    static QString applyDiscountsConfirm() { return StringConfig::applyDiscountsConfirm; }
    static QString congratulations() { return StringConfig::congratulations; }
    static QString applyDiscountsDone() { return StringConfig::applyDiscountsDone; }
    static QString invoiceTotal() { return StringConfig::invoiceTotal; }
    static QString discountAmount() { return StringConfig::discountAmount; }
    static QString amountToPay() { return StringConfig::amountToPay; }
    static QString payment() { return StringConfig::payment; }
    static QString fetchingInfo() { return StringConfig::fetchingInfo; }
    static QString checking() { return StringConfig::checking; }
    static QString orderedProducts() { return StringConfig::orderedProducts; }
    static QString cancelDish() { return StringConfig::cancelDish; }
    static QString confirmCancelDish() { return StringConfig::confirmCancelDish; }
    static QString invoice() { return StringConfig::invoice; }
    static QString offers() { return StringConfig::offers; }
};
