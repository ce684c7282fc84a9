/*
 * Checks find_image_end against synthetic ELF and MZ files built by the fixture. Each test walks a
 * table of cases: accepted files must give the expected end and kind, while rejected ones must
 * throw a FatalError whose whole text is compared. The name given to MemoryBytes is what the error
 * messages start with.
 */
#include "archive/executable_image.h"

#include <gtest/gtest.h>

#include "archive/elf_fixture.h"
#include "common/fatal_error.h"

namespace vx::archive {
namespace {

std::uint64_t image_end_of(const std::vector<std::uint8_t>& file, std::size_t appended = 0) {
    std::vector<std::uint8_t> with_data = file;
    with_data.insert(with_data.end(), appended, 0xAB);
    return find_image_end(MemoryBytes("X", with_data)).end;
}

TEST(ImageEnd, AnElfImageEndsAtTheFurthestOfItsTablesSegmentsAndSections) {
    struct Case {
        const char* name;
        test::ElfShape shape;
        std::uint64_t end;
    };
    // Each row lets a different part win: the table ends at 512 + 3 x 64 = 704, the section at 300
    // + 1000 = 1300, the segment at 5000. The fixture's NOBITS section claims 1 << 30 bytes, so
    // counting it would break every row.
    const Case cases[] = {
        {"section header table last", {200, 64, 100, 512}, 512 + 192},
        {"a section past the table", {200, 300, 1000, 400}, 1300},
        {"a segment past everything", {5000, 64, 100, 512}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto elf = test::make_elf64(c.shape);
        EXPECT_EQ(image_end_of(elf), c.end);
        EXPECT_EQ(image_end_of(elf, 777), c.end);  // data behind the image is not part of it
        EXPECT_EQ(find_image_end(MemoryBytes("X", elf)).kind, ImageKind::elf);
    }
}

TEST(ImageEnd, AnMzImageIsItsPagesLessTheUnusedPartOfTheLastOne) {
    struct Case {
        std::uint16_t pages;
        std::uint16_t last_page_bytes;
        std::uint64_t end;
    };
    // Three pages with 100 bytes used in the last give 2 x 512 + 100 = 1124; a last-page count of
    // 0 means a full page, so 3 x 512 = 1536.
    for (const Case& c : {Case{3, 0, 1536}, Case{3, 100, 1124}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.end);
        const auto mz = test::make_mz(c.pages, c.last_page_bytes, 2000);
        EXPECT_EQ(find_image_end(MemoryBytes("X", mz)).end, c.end);
        EXPECT_EQ(find_image_end(MemoryBytes("X", mz)).kind, ImageKind::mz);
    }
}

TEST(ImageEnd, HeadersThatPointPastTheFileOrNoExecutableAreErrorsNamingTheFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* message;
    };
    auto elf = test::make_elf64({});
    // The default image is 704 bytes long, so losing one byte leaves the section table, bytes 512
    // to 703, incomplete.
    auto cut_elf = std::vector<std::uint8_t>(elf.begin(), elf.end() - 1);
    const Case cases[] = {
        {"section table cut off", cut_elf, "X.EXE: ELF section header table at byte 512 reaches past the end of the file"},
        {"MZ image longer than the file", test::make_mz(10, 0, 2000), "X.EXE: MZ image of 5120 bytes is longer than the file"},
        {"MZ without pages", test::make_mz(0, 0, 2000), "X.EXE: MZ header gives no valid image size"},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "X.EXE: not an executable (neither ELF nor MZ)"},
        {"empty", {}, "X.EXE: not an executable (neither ELF nor MZ)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            find_image_end(MemoryBytes("X.EXE", c.file));
            // Reached only when nothing was thrown; without it an accepted file would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace vx::archive
