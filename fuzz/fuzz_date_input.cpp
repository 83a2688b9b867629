// The birthday field and the ISO-8601 reader of stored times. Input: "<mode>\n<payload>":
//   check   the payload is a typed date: checkInputDate, and for a date it accepts, the date
//           sent to the server must be a real date;
//   typing  the payload is a sequence of edits of the field through its input mask, which
//           keeps the text within dd/MM/yyyy and the cursor inside the text;
//   iso     the payload is a stored time: what LocalDateTime reads, it writes back the same.

#include "fuzz_input.h"

#include "base/json/local_date_time.h"
#include "configs/app_config.h"
#include "utils/date_input.h"

#include <QDate>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int maskLength = 10; // dd/MM/yyyy

[[noreturn]] void fault(const char* what, const QString& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

QString textOf(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void check(std::string_view payload) {
    const QString text = textOf(payload);
    const std::optional<QString> message = checkInputDate(text);
    if (DateText2Formatter::check(text) != message.value_or(QString()))
        fault("the QML check differs from checkInputDate", text);
    if (message)
        return;
    const QString sent = serverDateFromInput(text);
    if (!QDate::fromString(sent, AppConfig::dateFormatServer).isValid())
        fault("an accepted date is sent as no date", text + QStringLiteral(" -> ") + sent);
}

// Each edit is one byte of kind and, for the kinds that type, the bytes typed: 0 types one
// character, 1 deletes the last one, 2 pastes up to 8 characters, 3 replaces the whole text.
void typing(std::string_view payload) {
    QString field;
    std::size_t at = 0;
    while (at < payload.size()) {
        const unsigned kind = static_cast<unsigned char>(payload[at++]) % 4;
        QString edited = field;
        if (kind == 1) {
            edited.chop(1);
        } else {
            const std::size_t count = kind == 0 ? 1 : std::min<std::size_t>(8, payload.size() - at);
            const QString typed = textOf(payload.substr(at, count));
            at += count;
            edited = kind == 3 ? typed : field + typed;
        }
        const DateText2Formatter::Edit edit =
            DateText2Formatter::formatEdit(field, edited, int(edited.size()));
        if (edit.text.size() > maskLength)
            fault("the mask let the text grow past dd/MM/yyyy", edit.text);
        if (edit.cursor < 0 || edit.cursor > edit.text.size())
            fault("the mask put the cursor outside the text", edit.text);
        field = edit.text;
    }
}

void iso(std::string_view payload) {
    const QString text = textOf(payload);
    const std::optional<LocalDateTime> read = LocalDateTime::fromIsoString(text);
    if (!read)
        return;
    const QString written = read->toIsoString();
    const std::optional<LocalDateTime> again = LocalDateTime::fromIsoString(written);
    if (!again || *again != *read)
        fault("a time read is not read back the same", text + QStringLiteral(" -> ") + written);
}

struct Mode {
    const char* name;
    void (*run)(std::string_view);
};

const Mode modes[] = {{"check", &check}, {"typing", &typing}, {"iso", &iso}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::splitInput(data, size);
    modes[fuzz::pick(modes, input.mode)].run(input.payload);
    return 0;
}
