#include "core/maker/email_address.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace bw {
namespace {

// The classes are ASCII on purpose: letters outside them (accented, other scripts) are
// rejected, as the maker's mail handling expects.
constexpr char kPattern[] =
    "^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9-.]*[a-zA-Z0-9]+$";

struct CodeDeleter
{
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};

const pcre2_code *compiledPattern()
{
    // Compiled once; a compiled pattern may be shared by threads, match data may not.
    static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        return std::unique_ptr<pcre2_code, CodeDeleter>(
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                          PCRE2_UTF, &errorCode, &errorOffset, nullptr));
    }();
    return code.get();
}

} // namespace

bool IsValidEmail(const QString &address)
{
    const pcre2_code *code = compiledPattern();
    if (!code)
        return false;
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code, nullptr));
    // "$" would also match before a final line break; the address must end where it ends.
    const QByteArray text = address.toUtf8();
    const auto length = static_cast<PCRE2_SIZE>(text.size());
    const int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.constData()), length,
                                   0, 0, data.get(), nullptr);
    if (result < 0)
        return false;
    const PCRE2_SIZE *vector = pcre2_get_ovector_pointer(data.get());
    return vector[0] == 0 && vector[1] == length;
}

} // namespace bw
