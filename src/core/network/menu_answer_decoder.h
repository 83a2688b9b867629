#pragma once

// The menu's two answers are the largest the app reads: they are decoded with simdjson straight
// into the records, by the records' own field tables and the rules of rec::decode. An answer the
// quick reader does not take is read again with rec::parse and rec::fromJson, so every answer
// decodes, or fails with its DecodeError, as the record decoder alone would have it.

#include "core/network/repository/category_repository.h"
#include "core/network/repository/product_repository.h"

#include <QByteArray>
#include <optional>

namespace menu_answer {
CategoryRepository decodeCategories(const QByteArray& body);
ProductRepository decodeProducts(const QByteArray& body);

// The quick reader alone: nothing when it does not take the answer.
std::optional<CategoryRepository> quickCategories(const QByteArray& body);
std::optional<ProductRepository> quickProducts(const QByteArray& body);
} // namespace menu_answer
