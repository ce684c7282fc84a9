#include "rules/save_names.h"

#include "data/issue_tables.h"

namespace vx::rules {

std::string entry_digits(std::size_t number) {
    return {static_cast<char>('0' + number / 100 % 10), static_cast<char>('0' + number / 10 % 10),
            static_cast<char>('0' + number % 10)};
}

std::optional<std::string> save_file_name(std::uint8_t kind, std::size_t number) {
    if (kind == data::kind_article) return "VX44TEXT." + entry_digits(number);
    if (kind == data::kind_picture) return "VX44G" + entry_digits(number) + ".PCX";
    return std::nullopt;
}

}  // namespace vx::rules
