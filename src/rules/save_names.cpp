#include "rules/save_names.h"

#include "data/issue_tables.h"

namespace vx::rules {

namespace {

std::string three_digits(std::size_t number) {
    return {static_cast<char>('0' + number / 100 % 10), static_cast<char>('0' + number / 10 % 10),
            static_cast<char>('0' + number % 10)};
}

}  // namespace

std::optional<std::string> save_file_name(std::uint8_t kind, std::size_t number) {
    if (kind == data::kind_article) return "VX44TEXT." + three_digits(number);
    if (kind == data::kind_picture) return "VX44G" + three_digits(number) + ".PCX";
    return std::nullopt;
}

}  // namespace vx::rules
