// The language of an article, Hungarian or English, for the pages' lang attribute (a screen reader
// picks its voice by it). The words of the title and the text are counted against two short lists of
// each language's commonest words ("az", "és", "hogy", "nem"... against "the", "and", "of", "to",
// "in"...; none that both write, as "a"), and every letter that only Hungarian uses (á é í ó ö ő ú ü ű) counts for Hungarian
// too; the larger count wins, a tie is Hungarian, the issue's own language.
#pragma once

#include <string>
#include <string_view>

namespace vx::tool::exporting {

// "hu" or "en".
std::string language_of(std::string_view utf8_text);

}  // namespace vx::tool::exporting
