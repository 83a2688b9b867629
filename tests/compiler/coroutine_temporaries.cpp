// g++ 12 (GCC bugs 99576, 100611, 101367, 101976): a member initialised inside the operand of
// a co_await (a lambda's by-copy or init-capture, a member of a braced aggregate) is built in a
// slot of its own, bit-copied into its object, and both are destroyed. A std::string member is
// then freed twice, a QString copy gives its shared text back twice. Built as a named local
// first and moved in, the object is destroyed exactly once: the README's rule.
//   g++ -std=c++20 tests/compiler/coroutine_temporaries.cpp -o /tmp/ct && /tmp/ct
// Prints each shape's counts; exits 1 only if a named local is miscounted.
#include <coroutine>
#include <cstdio>
#include <functional>
#include <utility>

struct Task {
    struct promise_type {
        Task get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

int made = 0, destroyed = 0;
struct Counted {
    Counted() { ++made; }
    Counted(const Counted&) { ++made; }
    Counted(Counted&&) noexcept { ++made; }
    ~Counted() { ++destroyed; }
};
struct Aggregate {
    Counted member;
};

// Keeps its argument across the suspension, as a request keeps its callback.
template <class T> struct Keep : std::suspend_always { T kept; };
template <class T> Keep<T> keep(T argument) {
    return {{}, std::move(argument)};
}
using Function = std::function<void()>;

Task copyCapture() {
    Counted c;
    co_await keep<Function>([c] { (void)c; });
}
Task initCapture() {
    Counted c;
    co_await keep<Function>([c = std::move(c)] { (void)c; });
}
Task braced() {
    co_await keep(Aggregate{Counted()});
}
Task namedLambda() {
    Counted c;
    auto f = [c] { (void)c; };
    co_await keep<Function>(std::move(f));
}
Task namedAggregate() {
    Aggregate a{Counted()};
    co_await keep(std::move(a));
}
bool check(const char* shape, Task (*caller)(), bool mustBeExact) {
    made = destroyed = 0;
    caller().h.resume(); // the call runs to the co_await, the resumption to the end
    std::printf("%-46s constructed %d, destroyed %d%s\n", shape, made, destroyed,
                made == destroyed ? "" : "  <- one destroyed twice");
    return !mustBeExact || made == destroyed;
}

int main() {
    bool ok = check("co_await f([c] {...})", copyCapture, false);
    ok &= check("co_await f([c = std::move(c)] {...})", initCapture, false);
    ok &= check("co_await f(Aggregate{Counted()})", braced, false);
    ok &= check("auto l = [c] {...}; co_await f(std::move(l))", namedLambda, true);
    ok &= check("Aggregate a{...}; co_await f(std::move(a))", namedAggregate, true);
    return ok ? 0 : 1;
}
