#include "menu_answer_decoder.h"

#include <simdjson.h>

#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

namespace od = simdjson::ondemand;

// Anything the quick reader does not take as rec::decode would: the answer is read again the
// usual way, which either takes it after all or fails with its usual text.
struct Unreadable {};

template <class T> T take(simdjson::simdjson_result<T>&& result) {
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS)
        throw Unreadable{};
    return value;
}

class Reader {
public:
    template <class T> void read(od::value value, T& out);
    template <class T> void readRecord(od::object object, T& out);
    // Every value is read whole, kept or not: rec::parse refuses a malformed one anywhere.
    rec::Json json(od::value value);

private:
    // rec::parse's nesting limit, counted the same way.
    class Level {
    public:
        explicit Level(int& depth)
            : depth_(depth) {
            if (++depth_ > rec::maxNestingDepth)
                throw Unreadable{};
        }
        ~Level() { --depth_; }

    private:
        int& depth_;
    };

    template <class T, class F> void assign(const F& field, od::value value, T& out);
    QString string(od::value value);
    rec::Json number(od::value value);

    int depth_ = 0;
    // A menu repeats its short texts (prices, units, currency codes) on every dish: each is
    // converted once and shared. The views point into the parser's buffer, alive while reading.
    std::unordered_map<std::string_view, QString> shortTexts_;
};

template <class T> void Reader::read(od::value value, T& out) {
    if constexpr (std::is_same_v<T, rec::Json>) {
        out = json(value);
    } else if constexpr (rec::IsOptional<T>::value) {
        if (take(value.is_null()))
            out.reset();
        else
            read(value, out.emplace());
    } else if constexpr (std::is_same_v<T, int>) {
        const std::int64_t number = take(value.get_int64());
        if (!std::in_range<int>(number))
            throw Unreadable{};
        out = static_cast<int>(number);
    } else if constexpr (std::is_same_v<T, QString>) {
        out = string(value);
    } else if constexpr (rec::IsVector<T>::value) {
        od::array array = take(value.get_array());
        const Level level(depth_);
        out.clear();
        // Counting first is cheaper than moving a growing list of dishes.
        out.reserve(take(array.count_elements()));
        for (auto item : array)
            read(take(std::move(item)), out.emplace_back());
    } else if constexpr (rec::Record<T>) {
        readRecord(take(value.get_object()), out);
    } else {
        static_assert(sizeof(T) == 0, "the menu answers hold no such field");
    }
}

// A record's keys, once per record type.
template <class T> const auto& keysOf() {
    static const auto keys = std::apply(
        [](const auto&... f) {
            return std::array<std::string_view, sizeof...(f)>{std::string_view(f.key)...};
        },
        T::fields());
    return keys;
}

template <class T> void Reader::readRecord(od::object object, T& out) {
    const Level level(depth_);
    static const auto fields = T::fields();
    const auto& keys = keysOf<T>();
    constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
    std::bitset<count> seen;
    std::size_t next = 0; // the server sends the keys in the same order, mostly
    for (auto entry : object) {
        od::field field = take(std::move(entry));
        // The keys hold no escapes: a key is compared as it stands in the answer, and unescaped
        // only when it matches none that way.
        const auto find = [&](const auto& matches) {
            std::size_t step = 0;
            while (step < count && !matches(keys[(next + step) % count]))
                ++step;
            return step;
        };
        const od::raw_json_string raw = field.key();
        std::size_t step = find([&](std::string_view key) { return raw.unsafe_is_equal(key); });
        if (step == count) {
            const std::string_view unescaped = take(field.unescaped_key());
            step = find([&](std::string_view key) { return key == unescaped; });
        }
        if (step == count) {
            json(field.value());
            continue;
        }
        const std::size_t index = (next + step) % count;
        next = index + 1;
        // A repeated key: the last one counts, as in rec::parse.
        seen.set(index);
        std::apply(
            [&](const auto&... f) {
                std::size_t at = 0;
                ((at++ == index ? assign(f, field.value(), out) : void()), ...);
            },
            fields);
    }
    std::apply(
        [&](const auto&... f) {
            std::size_t index = 0;
            (([&] {
                 using M = std::remove_cvref_t<decltype(out.*(f.member))>;
                 if (!seen[index++] && !f.keepsDefault && !rec::IsOptional<M>::value &&
                     !std::is_same_v<M, rec::Json>)
                     throw Unreadable{};
             }()),
             ...);
        },
        fields);
}

template <class T, class F> void Reader::assign(const F& field, od::value value, T& out) {
    if (field.keepsDefault && take(value.is_null()))
        out.*(field.member) = T{}.*(field.member);
    else
        read(value, out.*(field.member));
}

QString Reader::string(od::value value) {
    const std::string_view text = take(value.get_string());
    const auto convert = [text] {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    if (text.size() > 8)
        return convert();
    const auto [known, added] = shortTexts_.try_emplace(text);
    if (added)
        known->second = convert();
    return known->second;
}

rec::Json Reader::number(od::value value) {
    // rec::parse keeps an integer without a sign unsigned, one with a sign ("-0" too) signed.
    const bool negative = value.is_negative();
    const od::number number = take(value.get_number());
    switch (number.get_number_type()) {
    case od::number_type::signed_integer:
        if (negative)
            return number.get_int64();
        return static_cast<std::uint64_t>(number.get_int64());
    case od::number_type::unsigned_integer:
        return number.get_uint64();
    case od::number_type::floating_point_number:
        return number.get_double();
    }
    throw Unreadable{};
}

rec::Json Reader::json(od::value value) {
    switch (take(value.type())) {
    case od::json_type::null:
        if (!take(value.is_null()))
            throw Unreadable{};
        return nullptr;
    case od::json_type::boolean:
        return take(value.get_bool());
    case od::json_type::number:
        return number(value);
    case od::json_type::string:
        return std::string(take(value.get_string()));
    case od::json_type::array: {
        od::array array = take(value.get_array());
        const Level level(depth_);
        rec::Json out = rec::Json::array();
        for (auto item : array)
            out.push_back(json(take(std::move(item))));
        return out;
    }
    case od::json_type::object: {
        od::object object = take(value.get_object());
        const Level level(depth_);
        rec::Json out = rec::Json::object();
        for (auto entry : object) {
            od::field field = take(std::move(entry));
            const std::string key(take(field.unescaped_key()));
            out[key] = json(field.value());
        }
        return out;
    }
    }
    throw Unreadable{};
}

template <class T> std::optional<T> quickDecode(const QByteArray& body) {
    try {
        const simdjson::padded_string padded(body.constData(),
                                             static_cast<std::size_t>(body.size()));
        od::parser parser;
        od::document document = take(parser.iterate(padded));
        T out{};
        Reader().readRecord(take(document.get_object()), out);
        // Nothing may follow the answer: past its end there is no location left.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            return std::nullopt;
        return out;
    } catch (const Unreadable&) {
        return std::nullopt;
    }
}

template <class T> T decodeAnswer(const QByteArray& body) {
    if (std::optional<T> quick = quickDecode<T>(body))
        return std::move(*quick);
    return rec::fromJson<T>(rec::parse(body));
}

} // namespace

namespace menu_answer {

CategoryRepository decodeCategories(const QByteArray& body) {
    return decodeAnswer<CategoryRepository>(body);
}

ProductRepository decodeProducts(const QByteArray& body) {
    return decodeAnswer<ProductRepository>(body);
}

std::optional<CategoryRepository> quickCategories(const QByteArray& body) {
    return quickDecode<CategoryRepository>(body);
}

std::optional<ProductRepository> quickProducts(const QByteArray& body) {
    return quickDecode<ProductRepository>(body);
}

} // namespace menu_answer
