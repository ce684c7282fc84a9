// Unpacking the three modules into files and the intro picture into the WorkBuffer, with or without
// music.
#include <string>

#include "archive/archive.h"
#include "data/messages.h"
#include "music/music.h"
#include "shell/reader.h"

namespace vx::music {

namespace {

std::uint32_t archive_offset(const Reader& r, std::size_t blob) {
    return static_cast<std::uint32_t>(r.issue.blob_table[blob]);
}

}  // namespace

void unpack_music(Reader& r) {
    r.platform.set_text_mode();
    // Row 12, from column 19: centred in the 80 columns.
    r.platform.dos_print(std::string(12, '\n') + "\r" + std::string(19, ' ') +
                         std::string(data::unpacking_message.view()) + "$");
    archive::extract_to_file(r.archive, archive_offset(r, data::blob_intro_module), intro_module_file);
    archive::extract_to_file(r.archive, archive_offset(r, data::blob_module_1), module_1_file);
    archive::extract_to_file(r.archive, archive_offset(r, data::blob_module_2), module_2_file);
    archive::extract_to_buffer(r.archive, archive_offset(r, data::blob_intro_picture));
}

}  // namespace vx::music
