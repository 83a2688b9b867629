// The menu's quick reader (simdjson) against the record decoder on the same bytes.
// Input: "<CategoryRepository|ProductRepository>\n<answer>". Both must give the same record, or
// the menu's decoder must fail with the record decoder's own error: a difference is a dish shown
// with other values than the server sent, or an answer refused by one and taken by the other.

#include "fuzz_input.h"

#include "core/network/menu_answer_decoder.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

[[noreturn]] void differ(const char* what, const std::string& detail) {
    std::fprintf(stderr, "the menu decoders differ: %s\n%s\n", what, detail.c_str());
    std::abort();
}

template <class T>
void compare(const QByteArray& body, T (*decode)(const QByteArray&),
             std::optional<T> (*quickRead)(const QByteArray&)) {
    std::optional<T> expected;
    std::string failure;
    try {
        expected = rec::fromJson<T>(rec::parse(body));
    } catch (const rec::DecodeError& e) {
        failure = e.what();
    }

    if (const std::optional<T> quick = quickRead(body)) {
        if (!expected)
            differ("the quick reader took an answer the record decoder refuses", failure);
        if (!(*quick == *expected))
            differ("the quick reader read other values", quick->toString().toStdString());
    }

    try {
        const T decoded = decode(body);
        if (!expected)
            differ("a refused answer was decoded", failure);
        if (!(decoded == *expected))
            differ("the decoder read other values", decoded.toString().toStdString());
    } catch (const rec::DecodeError& e) {
        if (expected)
            differ("a readable answer was refused", e.what());
        if (failure != e.what())
            differ("another error", std::string(e.what()) + "\ninstead of\n" + failure);
    }
}

struct Decoder {
    const char* name;
    void (*run)(const QByteArray&);
};

const Decoder decoders[] = {
    {"CategoryRepository",
     [](const QByteArray& body) {
         compare(body, &menu_answer::decodeCategories, &menu_answer::quickCategories);
     }},
    {"ProductRepository",
     [](const QByteArray& body) {
         compare(body, &menu_answer::decodeProducts, &menu_answer::quickProducts);
     }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::splitInput(data, size);
    const Decoder& decoder = decoders[fuzz::pick(decoders, input.mode)];
    decoder.run(QByteArray(input.payload.data(), qsizetype(input.payload.size())));
    return 0;
}
