#include "row_json.h"

namespace demo {

Json textOrNull(const Row& row, std::size_t i) {
    return row.isNull(i) ? Json() : Json(row.text(i));
}

Json integerOrNull(const Row& row, std::size_t i) {
    return row.isNull(i) ? Json() : Json(row.integer(i));
}

} // namespace demo
